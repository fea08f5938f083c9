"""Small SVG toolkit for the picture templates.

A Canvas collects gradient and filter definitions and drawing elements, and writes one SVG
document of an exact pixel size. The house style lives here: a soft vertical gradient on every
filled shape, a darker outline, a gentle drop shadow and a glossy highlight. Templates call
`Canvas.fancy` for that look and the plain helpers for details.
"""

import math


def clamp(v, lo, hi):
    return lo if v < lo else hi if v > hi else v


def rgb(c):
    """'ff9b00' or (255, 155, 0) -> (r, g, b)."""
    if isinstance(c, str):
        c = c.lstrip('#')
        return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
    return tuple(int(x) for x in c)


def hexc(c):
    r, g, b = rgb(c)
    return '#%02x%02x%02x' % (r, g, b)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hexc(tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3)))


def lighter(c, t=0.35):
    return mix(c, (255, 255, 255), t)


def darker(c, t=0.35):
    return mix(c, (0, 0, 0), t)


def fmt(v):
    if isinstance(v, float):
        s = '%.2f' % v
        s = s.rstrip('0').rstrip('.')
        return s if s not in ('', '-0') else '0'
    return str(v)


def esc(text):
    return (str(text).replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')
            .replace('"', '&quot;'))


def el(tag, body=None, **attrs):
    parts = [tag]
    for k, v in attrs.items():
        if v is None:
            continue
        k = k.rstrip('_').replace('__', ':').replace('_', '-')
        parts.append('%s="%s"' % (k, esc(fmt(v)) if not isinstance(v, str) else esc(v)))
    if body is None:
        return '<%s/>' % ' '.join(parts)
    return '<%s>%s</%s>' % (' '.join(parts), body, tag)


def pts(points):
    return ' '.join('%s,%s' % (fmt(float(x)), fmt(float(y))) for x, y in points)


def rounded_polygon_path(points, r):
    """Closed path through the points with corners rounded by radius r (quadratic corners)."""
    n = len(points)
    if n < 3:
        return ''
    d = []
    for i in range(n):
        p0 = points[i - 1]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1) or 1
        l2 = math.hypot(*v2) or 1
        rr = min(r, l1 / 2.2, l2 / 2.2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        d.append(('M' if i == 0 else 'L') + '%s,%s' % (fmt(float(a[0])), fmt(float(a[1]))))
        d.append('Q%s,%s %s,%s' % (fmt(float(p1[0])), fmt(float(p1[1])),
                                   fmt(float(b[0])), fmt(float(b[1]))))
    return ''.join(d) + 'Z'


def smooth_closed_path(points, tension=0.5):
    """Closed Catmull-Rom spline through the points, as cubic Bezier segments."""
    n = len(points)
    d = ['M%s,%s' % (fmt(float(points[0][0])), fmt(float(points[0][1])))]
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d.append('C%s,%s %s,%s %s,%s' % tuple(fmt(float(v)) for v in (*c1, *c2, *p2)))
    return ''.join(d) + 'Z'


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def regular_polygon(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)),
             cy + r * math.sin(math.radians(rot + i * 360 / n))) for i in range(n)]


def heart_path(cx, cy, s):
    """Heart of width ~2s centred at (cx, cy)."""
    return ('M{0},{1} C{2},{3} {4},{5} {0},{6} C{7},{5} {8},{3} {0},{1}Z'.format(
        fmt(cx), fmt(cy - s * 0.45), fmt(cx - s * 0.55), fmt(cy - s * 1.05),
        fmt(cx - s * 1.15), fmt(cy - s * 0.1), fmt(cy + s * 0.95),
        fmt(cx + s * 1.15), fmt(cx + s * 0.55)))


class Canvas:
    """One SVG picture of w x h pixels."""

    def __init__(self, w, h):
        self.w, self.h = int(w), int(h)
        self.defs = []
        self.body = []
        self._ids = 0
        self._grads = {}
        self._filters = {}
        self.unit = max(2.0, min(self.w, self.h) / 60.0)  # outline width scale

    # -- definitions -----------------------------------------------------------------------
    def new_id(self, prefix='d'):
        self._ids += 1
        return '%s%d' % (prefix, self._ids)

    def grad(self, c1, c2, vertical=True, c3=None):
        key = (hexc(c1), hexc(c2), vertical, hexc(c3) if c3 else None)
        if key in self._grads:
            return 'url(#%s)' % self._grads[key]
        gid = self.new_id('g')
        x2, y2 = ('0', '1') if vertical else ('1', '0')
        stops = [el('stop', offset='0', stop_color=hexc(c1))]
        if c3:
            stops.append(el('stop', offset='0.55', stop_color=hexc(c2)))
            stops.append(el('stop', offset='1', stop_color=hexc(c3)))
        else:
            stops.append(el('stop', offset='1', stop_color=hexc(c2)))
        self.defs.append(el('linearGradient', ''.join(stops), id=gid, x1='0', y1='0', x2=x2, y2=y2))
        self._grads[key] = gid
        return 'url(#%s)' % gid

    def radial(self, c_in, c_out, fx=0.35, fy=0.3, o_in=1.0, o_out=1.0):
        gid = self.new_id('r')
        self.defs.append(el('radialGradient',
                            el('stop', offset='0', stop_color=hexc(c_in), stop_opacity=o_in) +
                            el('stop', offset='1', stop_color=hexc(c_out), stop_opacity=o_out),
                            id=gid, cx='0.5', cy='0.5', r='0.5', fx=fmt(fx), fy=fmt(fy)))
        return 'url(#%s)' % gid

    def shadow_filter(self, blur=None, box=None):
        """A soft blur. With the blurred shape's box (x, y, w, h in the user space of the element
        that uses it) the filter's region covers three blur radii around it, so the shadow fades
        out following the shape instead of stopping at a rectangle; without it, the region is a
        margin of the element's own box, enough only for blurs small beside the shape."""
        blur = blur if blur is not None else self.unit * 1.2
        key = (round(blur, 1), tuple(round(float(v), 1) for v in box) if box else None)
        if key in self._filters:
            return 'url(#%s)' % self._filters[key]
        fid = self.new_id('f')
        if box:
            pad = blur * 3 + self.unit * 2
            region = dict(filterUnits='userSpaceOnUse', x=fmt(float(box[0] - pad)), y=fmt(float(box[1] - pad)),
                          width=fmt(float(box[2] + 2 * pad)), height=fmt(float(box[3] + 2 * pad)))
        else:
            region = dict(x='-30%', y='-30%', width='160%', height='160%')
        self.defs.append(el('filter', el('feGaussianBlur', stdDeviation=fmt(blur)), id=fid, **region))
        self._filters[key] = fid
        return 'url(#%s)' % fid

    def user_grad(self, c1, c2, box, c3=None):
        """A vertical gradient over `box` in user space: one gradient across several shapes."""
        gid = self.new_id('g')
        stops = [el('stop', offset='0', stop_color=hexc(c1))]
        if c3:
            stops.append(el('stop', offset='0.55', stop_color=hexc(c2)))
            stops.append(el('stop', offset='1', stop_color=hexc(c3)))
        else:
            stops.append(el('stop', offset='1', stop_color=hexc(c2)))
        x, y, w, h = box
        self.defs.append(el('linearGradient', ''.join(stops), id=gid, gradientUnits='userSpaceOnUse',
                            x1=fmt(float(x)), y1=fmt(float(y)), x2=fmt(float(x)), y2=fmt(float(y + h))))
        return 'url(#%s)' % gid

    def add(self, s):
        self.body.append(s)

    # -- drawing ---------------------------------------------------------------------------
    def fancy(self, shape, color, outline=True, shadow=True, gloss=True, gradient=True,
              stroke_w=None, opacity=None, gloss_box=None):
        """Draws one shape in the house style. `shape` is (tag, attrs)."""
        tag, attrs = shape
        sw = stroke_w if stroke_w is not None else self.unit
        if shadow:
            off = sw * 0.9
            self.add(el('g', el(tag, **attrs, fill='#000000', opacity='0.22'),
                        transform='translate(%s,%s)' % (fmt(off * 0.4), fmt(off)),
                        filter=self.shadow_filter(box=gloss_box)))
        fill = self.grad(lighter(color, 0.3), color, True, darker(color, 0.12)) if gradient else hexc(color)
        self.add(el(tag, **attrs, fill=fill, stroke=hexc(darker(color, 0.45)) if outline else None,
                    stroke_width=fmt(sw) if outline else None, stroke_linejoin='round',
                    opacity=opacity))
        if gloss and gloss_box:
            # the highlight stays on the shape (and out of any hole in it)
            x, y, w, h = gloss_box
            cid = self.new_id('gl')
            clip_attrs = {('clip_rule' if k == 'fill_rule' else k): v for k, v in attrs.items()}
            self.defs.append(el('clipPath', el(tag, **clip_attrs), id=cid))
            self.add(el('g', el('ellipse', cx=x + w * 0.38, cy=y + h * 0.26, rx=w * 0.22, ry=h * 0.12,
                                fill='#ffffff', opacity='0.35',
                                transform='rotate(-25 %s %s)' % (fmt(x + w * 0.38), fmt(y + h * 0.26))),
                        clip_path='url(#%s)' % cid))

    def circle(self, cx, cy, r, color, **kw):
        self.fancy(('circle', dict(cx=cx, cy=cy, r=r)), color, gloss_box=(cx - r, cy - r, 2 * r, 2 * r), **kw)

    def ellipse(self, cx, cy, rx, ry, color, **kw):
        self.fancy(('ellipse', dict(cx=cx, cy=cy, rx=rx, ry=ry)), color,
                   gloss_box=(cx - rx, cy - ry, 2 * rx, 2 * ry), **kw)

    def rect(self, x, y, w, h, color, r=None, **kw):
        r = min(w, h) * 0.18 if r is None else r
        self.fancy(('rect', dict(x=x, y=y, width=w, height=h, rx=r, ry=r)), color,
                   gloss_box=(x, y, w, h), **kw)

    def path(self, d, color, box=None, **kw):
        self.fancy(('path', dict(d=d)), color, gloss_box=box, **kw)

    def poly(self, points, color, r=None, **kw):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        box = (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys))
        rr = r if r is not None else min(box[2], box[3]) * 0.12
        self.path(rounded_polygon_path(points, rr), color, box=box, **kw)

    def union(self, shapes, color, box, outline=True, shadow=True, gloss=False, stroke_w=None,
              outline_color=None, fill=None, drop=None):
        """Several shapes drawn as one: one shadow under all of them, one gradient over their
        common `box`, and an outline only around the outside (each outline is drawn first and
        covered by the fills). `drop` is how far the shadow falls (default: by the outline's width)."""
        sw = stroke_w if stroke_w is not None else self.unit
        if shadow:
            off = sw * 0.9 if drop is None else drop
            black = ''.join(el(tag, **attrs, fill='#000000') for tag, attrs in shapes)
            self.add(el('g', black, opacity='0.22', transform='translate(%s,%s)' % (fmt(off * 0.4), fmt(off)),
                        filter=self.shadow_filter(box=box)))
        if outline:
            edge = hexc(outline_color or darker(color, 0.45))
            self.add(el('g', ''.join(el(tag, **attrs, fill=edge, stroke=edge, stroke_width=fmt(sw * 2),
                                        stroke_linejoin='round') for tag, attrs in shapes)))
        fill = fill or self.user_grad(lighter(color, 0.3), color, box, darker(color, 0.12))
        self.add(el('g', ''.join(el(tag, **attrs) for tag, attrs in shapes), fill=fill))
        if gloss:
            # masked, not clipped: a clip path's pieces join by winding and would leave holes
            x, y, w, h = box
            mid = self.new_id('gl')
            self.defs.append(el('mask', ''.join(el(tag, **attrs, fill='#ffffff') for tag, attrs in shapes),
                                id=mid, maskUnits='userSpaceOnUse', x=fmt(float(x)), y=fmt(float(y)),
                                width=fmt(float(w)), height=fmt(float(h))))
            self.add(el('g', el('ellipse', cx=x + w * 0.38, cy=y + h * 0.26, rx=w * 0.22, ry=h * 0.12,
                                fill='#ffffff', opacity='0.35',
                                transform='rotate(-25 %s %s)' % (fmt(x + w * 0.38), fmt(y + h * 0.26))),
                        mask='url(#%s)' % mid))

    def plain(self, tag, **attrs):
        self.add(el(tag, **attrs))

    def line(self, x1, y1, x2, y2, color, w, cap='round', opacity=None):
        self.add(el('line', x1=x1, y1=y1, x2=x2, y2=y2, stroke=hexc(color), stroke_width=w,
                    stroke_linecap=cap, opacity=opacity))

    def polyline(self, points, color, w, opacity=None, fill='none'):
        self.add(el('polyline', points=pts(points), stroke=hexc(color), stroke_width=w, fill=fill,
                    stroke_linecap='round', stroke_linejoin='round', opacity=opacity))

    def text(self, x, y, s, size, color='#ffffff', font='Andika', weight='bold', outline=None,
             anchor='middle', opacity=None):
        """Text centred on (x, y) (baseline adjusted). An outline colour gives bubble lettering."""
        yy = y + size * 0.35
        if outline:
            self.add(el('text', esc(s), x=x, y=yy, font_family=font, font_size=size,
                        font_weight=weight, text_anchor=anchor, fill=hexc(outline),
                        stroke=hexc(outline), stroke_width=fmt(size * 0.16), stroke_linejoin='round',
                        opacity=opacity))
        self.add(el('text', esc(s), x=x, y=yy, font_family=font, font_size=size, font_weight=weight,
                    text_anchor=anchor, fill=hexc(color), opacity=opacity))

    def label(self, s, y=None, size=None, color='#ffffff', outline='#333333', maxw=None):
        """A short caption near the bottom, fitted to the width."""
        maxw = maxw or self.w * 0.92
        size = size or min(self.h * 0.16, maxw / max(1, len(s)) * 1.7)
        size = min(size, maxw / max(1, len(s)) * 1.75)
        y = y if y is not None else self.h - size * 0.75
        self.text(self.w / 2, y, s, size, color=color, outline=outline)

    def group(self, inner, transform=None, opacity=None, filter_=None, clip=None, mask=None):
        self.add(el('g', ''.join(inner) if isinstance(inner, list) else inner, transform=transform,
                    opacity=opacity, filter=filter_, clip_path=clip, mask=mask))

    def sub(self):
        """A child canvas sharing this canvas's definitions; its body is wrapped by `end_sub`."""
        saved = self.body
        self.body = []
        return saved

    def end_sub(self, saved):
        inner = self.body
        self.body = saved
        return ''.join(inner)

    def to_svg(self, background=None, view=None):
        """The document; `view` = (x, y, w, h) shows only that part of the drawing (a crop)."""
        vx, vy, vw, vh = view or (0, 0, self.w, self.h)
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">'
                % (vw, vh, fmt(vx), fmt(vy), fmt(vw), fmt(vh)))
        bg = el('rect', x=0, y=0, width=self.w, height=self.h, fill=hexc(background)) if background else ''
        return head + '<defs>' + ''.join(self.defs) + '</defs>' + bg + ''.join(self.body) + '</svg>'
