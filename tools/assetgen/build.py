"""Plans and runs a generation: works out which assets are out of date, renders them in a
process pool and records what was built, so that the next run only redoes what changed.

An asset's build key hashes its name, template, parameters and the source files of its
template; the state file in the pack folder maps each asset to its key and files.
"""

import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import traceback
import zlib
from concurrent.futures import ProcessPoolExecutor, as_completed

import manifest as mf
import registry
import sizes_index
from registry import TEMPLATES, Params

GENERATOR_VERSION = '2'  # 2: pictures at each content scale
STATE_FILE = '.assetgen-state.json'

_hash_cache = {}


def helpers_hash(path):
    h = _hash_cache.get(path)
    if h is None:
        h = hashlib.sha256(registry.module_helpers(path).encode()).hexdigest()
        _hash_cache[path] = h
    return h


def build_key(asset):
    """Changes when the asset's line, its template's code or the helpers that code uses change."""
    t = TEMPLATES[asset.template]
    h = hashlib.sha256()
    h.update(GENERATOR_VERSION.encode())
    h.update(asset.name.encode())
    h.update(asset.template.encode())
    h.update(json.dumps(asset.params, sort_keys=True).encode())
    h.update(t.source.encode())
    if t.kind in ('file', 'font'):  # copied files: their contents count too
        src = asset.params.get('src', '')
        if not os.path.isabs(src):
            src = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', src)
        try:
            with open(src, 'rb') as f:
                h.update(hashlib.sha256(f.read()).digest())
        except OSError:
            h.update(b'missing')
    for f in [t.module] + t.deps:
        h.update(helpers_hash(f).encode())
    return h.hexdigest()[:32]


def _rsvg(svg_text, w, h, out_path, tmp):
    src = os.path.join(tmp, 'pic.svg')
    with open(src, 'w', encoding='utf-8') as f:
        f.write(svg_text)
    subprocess.run(['rsvg-convert', '-w', str(w), '-h', str(h), '-f', 'png', '-o', out_path, src],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def _png_color_type(path):
    with open(path, 'rb') as f:
        head = f.read(26)
    return head[25] if len(head) == 26 else -1


def render_svg(svg_text, w, h, out_path, tmp, opaque=False):
    """Renders to an RGBA PNG; True when the picture is opaque. The rasteriser writes RGB for a
    fully opaque picture, so such a picture is drawn again with its top-left pixel a shade short
    of opaque (at once when `opaque` says so already, as another size of it found)."""
    if not opaque:
        _rsvg(svg_text, w, h, out_path, tmp)
        if _png_color_type(out_path) == 6:
            return False
    head, sep, body = svg_text.partition('</defs>')
    if not sep:
        head, body = svg_text[:svg_text.index('>') + 1], svg_text[svg_text.index('>') + 1:]
        head += '<defs>'
        sep = '</defs>'
    vb = head[head.index('viewBox="') + 9:].split('"')[0].split()
    x, y, vw, vh = (float(v) for v in vb)
    mask = ('<mask id="qb-rgba" maskUnits="userSpaceOnUse" x="%g" y="%g" width="%g" height="%g">'
            '<rect x="%g" y="%g" width="%g" height="%g" fill="#ffffff"/>'
            '<rect x="%g" y="%g" width="%g" height="%g" fill="#000000" fill-opacity="0.01"/></mask>'
            % (x, y, vw, vh, x, y, vw, vh, x, y, vw / w, vh / h))
    body = body[:body.rindex('</svg>')]
    _rsvg(head + mask + sep + '<g mask="url(#qb-rgba)">' + body + '</g></svg>', w, h, out_path, tmp)
    return True


# A picture template ends its SVG with this comment when the picture covers the whole screen and
# must be wholly opaque, so that the game can draw it without blending and skip what it hides.
OPAQUE_MARK = '<!-- opaque -->'


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def rgb_to_rgba(path):
    """Rewrites an 8-bit RGB PNG as RGBA with every alpha 255."""
    with open(path, 'rb') as f:
        data = f.read()
    pos, idat, ihdr = 8, [], None
    while pos < len(data):
        n = struct.unpack('>I', data[pos:pos + 4])[0]
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            ihdr = body
        elif kind == b'IDAT':
            idat.append(body)
        pos += 12 + n
    w, h, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', ihdr)
    if depth != 8 or ctype != 2 or interlace != 0:
        raise ValueError('%s: not an 8-bit RGB PNG' % path)
    raw = zlib.decompress(b''.join(idat))
    stride = w * 3
    prev = bytearray(stride)
    out = bytearray()
    for y in range(h):
        ft = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if ft == 1:
            for i in range(3, stride):
                row[i] = (row[i] + row[i - 3]) & 255
        elif ft == 2:
            row = bytearray((a + b) & 255 for a, b in zip(row, prev))
        elif ft == 3:
            for i in range(stride):
                row[i] = (row[i] + ((row[i - 3] if i >= 3 else 0) + prev[i]) // 2) & 255
        elif ft == 4:
            for i in range(stride):
                a = row[i - 3] if i >= 3 else 0
                c = prev[i - 3] if i >= 3 else 0
                row[i] = (row[i] + _paeth(a, prev[i], c)) & 255
        rgba = bytearray(w * 4)
        rgba[0::4], rgba[1::4], rgba[2::4] = row[0::3], row[1::3], row[2::3]
        rgba[3::4] = b'\xff' * w
        out += b'\x00' + rgba
        prev = row

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
           chunk(b'IDAT', zlib.compress(bytes(out), 6)) + chunk(b'IEND', b''))
    with open(path, 'wb') as f:
        f.write(png)


def render_opaque_svg(svg_text, w, h, out_path, tmp):
    """Renders a picture meant to be opaque to an RGBA PNG whose every alpha is 255."""
    _rsvg(svg_text, w, h, out_path, tmp)
    if _png_color_type(out_path) == 2:
        rgb_to_rgba(out_path)
    elif _png_color_type(out_path) != 6:
        render_svg(svg_text, w, h, out_path, tmp)


def _job(name, template, params, out_dir, keep_svg):
    """Runs in a worker: builds one asset into a scratch folder and moves its files in place."""
    tmp = tempfile.mkdtemp(prefix='job-', dir=os.path.join(out_dir, '.tmp'))
    try:
        t = TEMPLATES[template]
        p = Params(name, params)
        if t.kind == 'picture':
            svg = t.func(p)  # drawn in design units, rendered at the pixels of each variant
            files = {}
            opaque = False
            whole = svg.rstrip().endswith(OPAQUE_MARK)
            for i, (prefix, (w, h)) in enumerate(registry.picture_variants(params)):
                staged = os.path.join(tmp, 'out%d.png' % i)
                if whole:
                    render_opaque_svg(svg, w, h, staged, tmp)
                else:
                    opaque = render_svg(svg, w, h, staged, tmp, opaque)
                files[prefix + name] = staged
            if keep_svg:
                with open(os.path.join(keep_svg, name[:-4] + '.svg'), 'w', encoding='utf-8') as f:
                    f.write(svg)
        else:
            files = t.func(p, tmp)  # {file name in pack: staged path}
        for fname, staged in files.items():
            os.replace(staged, os.path.join(out_dir, fname))
        return name, sorted(files), None
    except subprocess.CalledProcessError as e:
        return name, [], '%s: %s' % (' '.join(e.cmd[:1]), (e.stderr or b'').decode(errors='replace')[-400:])
    except Exception:
        return name, [], traceback.format_exc()
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def _cost(asset):
    """Rough relative cost, so the slowest jobs start first."""
    t = TEMPLATES[asset.template]
    if t.kind == 'sound':
        return 5e6 if asset.template == 'music' else 3e5
    if t.kind in ('skeleton', 'particle'):
        return 2e5
    if t.kind == 'picture':
        try:
            return sum(w * h for _, (w, h) in registry.picture_variants(asset.params))
        except Exception:
            return 1e5
    return 1e4


def load_state(out_dir):
    try:
        with open(os.path.join(out_dir, STATE_FILE), encoding='utf-8') as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def save_state(out_dir, state):
    tmp = os.path.join(out_dir, STATE_FILE + '.tmp')
    with open(tmp, 'w', encoding='utf-8') as f:
        json.dump(state, f, indent=0, sort_keys=True)
    os.replace(tmp, os.path.join(out_dir, STATE_FILE))


def generate(manifest_path, out_dir, jobs=0, only=None, force=False, quiet=False, keep_svg=None):
    t0 = time.monotonic()
    registry.load_all()
    assets = mf.read(manifest_path)
    for a in assets:
        registry.outputs(a)  # validates the template name
    os.makedirs(out_dir, exist_ok=True)
    for scale in registry.SCALES:
        os.makedirs(os.path.join(out_dir, '%dx' % scale), exist_ok=True)
    state = load_state(out_dir)
    wanted = {a.name for a in assets}

    # Files of assets that left the manifest go too (only files this generator made).
    removed = 0
    for name in sorted(set(state) - wanted):
        for f in state[name].get('files', []):
            try:
                os.remove(os.path.join(out_dir, f))
            except OSError:
                pass
        del state[name]
        removed += 1

    todo = []
    for a in assets:
        if only and not any(a.name.startswith(pfx) for pfx in only):
            continue
        key = build_key(a)
        rec = state.get(a.name)
        if (not force and rec and rec.get('key') == key and
                all(os.path.exists(os.path.join(out_dir, f)) for f in registry.outputs(a))):
            continue
        todo.append((a, key))

    if not todo:
        if removed:
            save_state(out_dir, state)
        sizes_index.write(assets, out_dir)
        if not quiet:
            print('assetgen: %d assets up to date (%.2f s)' % (len(assets), time.monotonic() - t0))
        return 0

    if keep_svg:
        os.makedirs(keep_svg, exist_ok=True)
    os.makedirs(os.path.join(out_dir, '.tmp'), exist_ok=True)
    todo.sort(key=lambda ak: -_cost(ak[0]))
    jobs = jobs or len(os.sched_getaffinity(0))
    print('assetgen: building %d of %d assets with %d jobs' % (len(todo), len(assets), jobs))
    failures = []
    keys = {a.name: k for a, k in todo}
    done = 0
    try:
        with ProcessPoolExecutor(max_workers=jobs) as pool:
            futs = [pool.submit(_job, a.name, a.template, a.params, out_dir, keep_svg) for a, _ in todo]
            for fut in as_completed(futs):
                name, files, err = fut.result()
                done += 1
                if err:
                    failures.append((name, err))
                    state.pop(name, None)
                else:
                    # A variant the picture no longer needs (its density changed) goes.
                    for f in set(state.get(name, {}).get('files', [])) - set(files):
                        try:
                            os.remove(os.path.join(out_dir, f))
                        except OSError:
                            pass
                    state[name] = {'key': keys[name], 'files': files}
                if done % 200 == 0:
                    save_state(out_dir, state)
    finally:
        save_state(out_dir, state)
        shutil.rmtree(os.path.join(out_dir, '.tmp'), ignore_errors=True)
    sizes_index.write(assets, out_dir)
    for name, err in failures:
        print('assetgen: FAILED %s\n%s' % (name, err.rstrip()), file=sys.stderr)
    print('assetgen: built %d assets in %.1f s%s' % (len(todo) - len(failures), time.monotonic() - t0,
                                                    ', %d failed' % len(failures) if failures else ''))
    return 1 if failures else 0
