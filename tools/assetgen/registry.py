"""Template registry: every manifest TEMPLATE names one function registered here.

A picture template returns the SVG text of its picture; a producer writes its files itself.
Each template records the source files it depends on, so that editing a template rebuilds
exactly the assets drawn by it (the build key hashes those files).
"""

import inspect
import math
import os

from manifest import size_of, ManifestError

TEMPLATES = {}
HERE = os.path.dirname(os.path.abspath(__file__))


class Params:
    """Typed access to one asset's manifest parameters."""

    def __init__(self, name, params):
        self.name = name
        self.p = dict(params)

    def __contains__(self, k):
        return k in self.p

    def get(self, k, d=None):
        return self.p.get(k, d)

    def str(self, k, d=''):
        return self.p.get(k, d)

    def float(self, k, d=0.0):
        v = self.p.get(k)
        return float(v) if v not in (None, '') else float(d)

    def int(self, k, d=0):
        v = self.p.get(k)
        return int(float(v)) if v not in (None, '') else int(d)

    def bool(self, k, d=False):
        v = self.p.get(k)
        if v is None:
            return d
        return v.lower() in ('1', 'yes', 'true', 'on')

    def color(self, k, d='888888'):
        return self.p.get(k, d).lstrip('#')

    def list(self, k, d=None, sep=','):
        v = self.p.get(k)
        if v is None or v == '':
            return list(d or [])
        return [x for x in v.split(sep)]

    def floats(self, k, d=None):
        return [float(x) for x in self.list(k, d)]

    @property
    def size(self):
        return size_of(self.p)

    @property
    def i(self):
        return int(self.p.get('_i', '0'))

    @property
    def j(self):
        return int(self.p.get('_j', '0'))


class Template:
    def __init__(self, name, kind, func, deps):
        self.name, self.kind, self.func = name, kind, func
        self.module = os.path.abspath(inspect.getsourcefile(func))
        self.source = inspect.getsource(func)
        self.deps = sorted({os.path.abspath(os.path.join(HERE, d)) for d in deps} - {self.module})


PICTURE_DEPS = ('svg.py', 'pictures/lib.py', 'pictures/faces.py', 'pictures/icons.py', 'pictures/common.py')


def picture(name, deps=()):
    """Registers a picture template: func(Params) -> SVG text of exactly the manifest size."""
    def wrap(func):
        TEMPLATES[name] = Template(name, 'picture', func, tuple(deps) + PICTURE_DEPS)
        return func
    return wrap


def producer(name, kind, deps=()):
    """Registers a template that writes files: func(Params, tmp_dir) -> {pack file name: staged path}."""
    def wrap(func):
        TEMPLATES[name] = Template(name, kind, func, deps)
        return func
    return wrap


def module_helpers(path):
    """A module's text without the templates defined in it: what all of them share."""
    with open(path, encoding='utf-8') as f:
        text = f.read()
    for t in TEMPLATES.values():
        if t.module == path:
            text = text.replace(t.source, '')
    return text


# Content scales the pack serves (engine/media/texture.h): at content scale S the engine loads
# `Sx/NAME` where the pack has it, else NAME. NAME is the picture at its design size, one pixel a
# design unit; `Sx/NAME` is made where a picture needs other pixels at that scale: its design size
# times its density (`density=`, pixels per design unit at scale 1, 1 by default) times S.
SCALES = (1, 2)
MOST_PICTURE_SIDE = 4096  # engine/media/picture_header.h


def density_of(params):
    d = float(params.get('density', '1'))
    if not 0.1 <= d <= 4:
        raise ManifestError('density %s out of 0.1..4' % params.get('density'))
    return d


def picture_variants(params):
    """[(file prefix, (width, height) in pixels)]: the picture itself, then each scale's variant
    whose pixels differ from it."""
    w, h = size_of(params)
    out = [('', (w, h))]
    for scale in SCALES:
        k = density_of(params) * scale
        px = (max(1, math.floor(w * k + 0.5)), max(1, math.floor(h * k + 0.5)))  # halves up
        if max(px) > MOST_PICTURE_SIDE:
            raise ManifestError('%dx%d at content scale %d is above the %d pixels the engine decodes'
                                % (px[0], px[1], scale, MOST_PICTURE_SIDE))
        if px != (w, h):
            out.append(('%dx/' % scale, px))
    return out


def outputs(asset):
    """Files an asset produces, relative to the pack folder."""
    t = TEMPLATES.get(asset.template)
    if t is None:
        raise ManifestError('line %d: unknown template %r' % (asset.line, asset.template))
    if t.kind == 'skeleton':
        stem = asset.name[:-len('.json')]
        return [asset.name, stem + '.atlas', stem + '.png']
    if t.kind == 'font':
        stem = os.path.splitext(asset.name)[0]
        return [asset.name, stem + '.LICENSE.txt']
    if t.kind == 'picture':
        return [prefix + asset.name for prefix, _ in picture_variants(asset.params)]
    return [asset.name]


def load_all():
    """Imports every template module (they register themselves)."""
    import pictures  # noqa: F401  (package import registers the picture templates)
    import sounds  # noqa: F401
    import particles  # noqa: F401
    import skeletons  # noqa: F401
    import outlines  # noqa: F401
    import fonts  # noqa: F401
