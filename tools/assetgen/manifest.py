"""Reader of assets/manifest: one asset, or one numbered family of assets, per line.

    NAME  TEMPLATE  key=value ...

NAME may hold one or two "%d"; the ranges come from i=A..B (first) and j=A..B (second).
A value may name {i} and {j}; a value with "|" is a list, picked by the family index: a list as
long as the whole family is picked by position (i outer, j inner), else one as long as the i
range is picked by i. Double quotes group words ("cheer sound.ogg", label="Well done").
Lines starting with "#" are comments. The test suite reads the same format (tests/assets).
"""

import re


class ManifestError(Exception):
    pass


class Asset:
    __slots__ = ('name', 'template', 'params', 'line')

    def __init__(self, name, template, params, line):
        self.name, self.template, self.params, self.line = name, template, params, line

    def __repr__(self):
        return 'Asset(%r, %r)' % (self.name, self.template)


def tokenize(line):
    out, cur, quoted, have = [], [], False, False
    for ch in line:
        if ch == '"':
            quoted = not quoted
            have = True
        elif ch in ' \t' and not quoted:
            if have or cur:
                out.append(''.join(cur))
            cur, have = [], False
        else:
            cur.append(ch)
    if quoted:
        raise ManifestError('unclosed quote')
    if have or cur:
        out.append(''.join(cur))
    return out


_RANGE = re.compile(r'^(-?\d+)\.\.(-?\d+)$')


def _range(v, lineno):
    m = _RANGE.match(v)
    if not m:
        raise ManifestError('line %d: bad range %r' % (lineno, v))
    a, b = int(m.group(1)), int(m.group(2))
    if b < a:
        raise ManifestError('line %d: empty range %r' % (lineno, v))
    return list(range(a, b + 1))


def expand_line(tokens, lineno):
    if len(tokens) < 2:
        raise ManifestError('line %d: need NAME and TEMPLATE' % lineno)
    name, template = tokens[0], tokens[1]
    raw = {}
    for t in tokens[2:]:
        if '=' not in t:
            raise ManifestError('line %d: expected key=value, got %r' % (lineno, t))
        k, v = t.split('=', 1)
        if k in raw:
            raise ManifestError('line %d: key %r twice' % (lineno, k))
        raw[k] = v
    holes = name.count('%d')
    ri = _range(raw.pop('i'), lineno) if 'i' in raw else None
    rj = _range(raw.pop('j'), lineno) if 'j' in raw else None
    want = (ri is not None) + (rj is not None)
    if holes != want or (rj is not None and ri is None):
        raise ManifestError('line %d: %d "%%d" in the name but %d ranges' % (lineno, holes, want))
    combos = [(None, None)]
    if ri is not None:
        combos = [(i, None) for i in ri] if rj is None else [(i, j) for i in ri for j in rj]
    total = len(combos)
    out = []
    for flat, (i, j) in enumerate(combos):
        params = {}
        for k, v in raw.items():
            if '|' in v:
                items = v.split('|')
                if len(items) == total:
                    v = items[flat]
                elif ri is not None and len(items) == len(ri):
                    v = items[ri.index(i)]
                else:
                    raise ManifestError('line %d: list %r has %d items for a family of %d'
                                        % (lineno, k, len(items), total))
            if i is not None:
                v = v.replace('{i}', str(i))
            if j is not None:
                v = v.replace('{j}', str(j))
            params[k] = v
        n = name
        if i is not None:
            n = n.replace('%d', str(i), 1)
        if j is not None:
            n = n.replace('%d', str(j), 1)
        if i is not None:
            params['_i'] = str(i)
        if j is not None:
            params['_j'] = str(j)
        out.append(Asset(n, template, params, lineno))
    return out


def read(path):
    assets, seen = [], {}
    with open(path, encoding='utf-8') as f:
        for lineno, line in enumerate(f, 1):
            s = line.strip()
            if not s or s.startswith('#'):
                continue
            try:
                toks = tokenize(s)
            except ManifestError as e:
                raise ManifestError('line %d: %s' % (lineno, e))
            for a in expand_line(toks, lineno):
                if a.name in seen:
                    raise ManifestError('line %d: %r already listed on line %d'
                                        % (lineno, a.name, seen[a.name]))
                seen[a.name] = lineno
                assets.append(a)
    return assets


def size_of(params, default=None):
    s = params.get('size')
    if not s:
        if default is None:
            raise ManifestError('no size')
        return default
    w, h = s.lower().split('x')
    return int(w), int(h)
