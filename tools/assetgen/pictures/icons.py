"""Button icons, drawn in one colour inside a box of side s centred on (cx, cy)."""

import math

from svg import el, fmt, hexc, star_points, heart_path


def _p(points):
    return ' '.join('%s,%s' % (fmt(float(x)), fmt(float(y))) for x, y in points)


def icon(c, name, cx, cy, s, col='#ffffff'):
    col = hexc(col)
    w = s * 0.11
    S = dict(stroke=col, stroke_width=fmt(w), stroke_linecap='round', stroke_linejoin='round', fill='none')
    F = dict(fill=col)
    add = c.add
    if name in ('sound_on', 'sound_off'):
        add(el('path', d='M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z' % (
            fmt(cx - s * 0.38), fmt(cy - s * 0.12), fmt(cx - s * 0.2), fmt(cy - s * 0.12), fmt(cx + s * 0.02),
            fmt(cy - s * 0.34), fmt(cx + s * 0.02), fmt(cy + s * 0.34), fmt(cx - s * 0.2), fmt(cy + s * 0.12),
            fmt(cx - s * 0.38), fmt(cy + s * 0.12)), **F, stroke=col, stroke_width=fmt(w * 0.4),
            stroke_linejoin='round'))
        if name == 'sound_on':
            for r in (0.18, 0.32):
                add(el('path', d='M%s,%s A%s,%s 0 0 1 %s,%s' % (fmt(cx + s * 0.1), fmt(cy - s * r),
                                                               fmt(s * r), fmt(s * r), fmt(cx + s * 0.1),
                                                               fmt(cy + s * r)), **S))
        else:
            add(el('path', d='M%s,%s L%s,%s M%s,%s L%s,%s' % (
                fmt(cx + s * 0.12), fmt(cy - s * 0.15), fmt(cx + s * 0.4), fmt(cy + s * 0.15),
                fmt(cx + s * 0.4), fmt(cy - s * 0.15), fmt(cx + s * 0.12), fmt(cy + s * 0.15)), **S))
    elif name in ('music_on', 'music_off'):
        add(el('path', d='M%s,%s L%s,%s L%s,%s L%s,%s' % (
            fmt(cx - s * 0.12), fmt(cy + s * 0.22), fmt(cx - s * 0.12), fmt(cy - s * 0.3), fmt(cx + s * 0.28),
            fmt(cy - s * 0.38), fmt(cx + s * 0.28), fmt(cy + s * 0.14)), **S))
        add(el('ellipse', cx=cx - s * 0.2, cy=cy + s * 0.24, rx=s * 0.12, ry=s * 0.09, **F))
        add(el('ellipse', cx=cx + s * 0.2, cy=cy + s * 0.16, rx=s * 0.12, ry=s * 0.09, **F))
        if name == 'music_off':
            add(el('line', x1=cx - s * 0.4, y1=cy - s * 0.4, x2=cx + s * 0.4, y2=cy + s * 0.4, **S))
    elif name == 'home':
        add(el('path', d='M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z' % (
            fmt(cx - s * 0.38), fmt(cy - s * 0.02), fmt(cx), fmt(cy - s * 0.38), fmt(cx + s * 0.38),
            fmt(cy - s * 0.02), fmt(cx + s * 0.26), fmt(cy - s * 0.02), fmt(cx + s * 0.26), fmt(cy + s * 0.34),
            fmt(cx - s * 0.26), fmt(cy + s * 0.34), fmt(cx - s * 0.26), fmt(cy - s * 0.02)), **F))
        add(el('rect', x=cx - s * 0.08, y=cy + s * 0.1, width=s * 0.16, height=s * 0.24, fill='#000000',
               opacity='0.25'))
    elif name == 'settings':
        pts = []
        for k in range(16):
            a = k * math.pi / 8
            r = s * (0.4 if k % 2 == 0 else 0.3)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        add(el('polygon', points=_p(pts), **F, stroke=col, stroke_width=fmt(w * 0.5), stroke_linejoin='round'))
        add(el('circle', cx=cx, cy=cy, r=s * 0.13, fill='#000000', opacity='0.3'))
    elif name in ('replay', 'restart'):
        r = s * 0.28
        a0, a1 = math.radians(-60), math.radians(230)
        add(el('path', d='M%s,%s A%s,%s 0 1 1 %s,%s' % (fmt(cx + r * math.cos(a0)), fmt(cy + r * math.sin(a0)),
                                                       fmt(r), fmt(r), fmt(cx + r * math.cos(a1)),
                                                       fmt(cy + r * math.sin(a1))), **S))
        ex, ey = cx + r * math.cos(a0), cy + r * math.sin(a0)
        add(el('polygon', points=_p([(ex - s * 0.17, ey - s * 0.08), (ex + s * 0.12, ey - s * 0.12),
                                     (ex + s * 0.02, ey + s * 0.16)]), **F))
    elif name in ('next', 'play'):
        add(el('polygon', points=_p([(cx - s * 0.22, cy - s * 0.32), (cx + s * 0.32, cy), (cx - s * 0.22, cy + s * 0.32)]),
               **F, stroke=col, stroke_width=fmt(w * 0.6), stroke_linejoin='round'))
    elif name == 'prev':
        add(el('polygon', points=_p([(cx + s * 0.22, cy - s * 0.32), (cx - s * 0.32, cy), (cx + s * 0.22, cy + s * 0.32)]),
               **F, stroke=col, stroke_width=fmt(w * 0.6), stroke_linejoin='round'))
    elif name == 'level':
        for gx in range(2):
            for gy in range(2):
                add(el('rect', x=cx - s * 0.33 + gx * s * 0.36, y=cy - s * 0.33 + gy * s * 0.36, width=s * 0.3,
                       height=s * 0.3, rx=s * 0.06, **F))
    elif name in ('yes', 'done'):
        add(el('polyline', points=_p([(cx - s * 0.3, cy), (cx - s * 0.08, cy + s * 0.24), (cx + s * 0.34, cy - s * 0.26)]),
               **dict(S, stroke_width=fmt(w * 1.4))))
    elif name in ('no', 'close'):
        add(el('path', d='M%s,%s L%s,%s M%s,%s L%s,%s' % (
            fmt(cx - s * 0.26), fmt(cy - s * 0.26), fmt(cx + s * 0.26), fmt(cy + s * 0.26), fmt(cx + s * 0.26),
            fmt(cy - s * 0.26), fmt(cx - s * 0.26), fmt(cy + s * 0.26)), **dict(S, stroke_width=fmt(w * 1.4))))
    elif name == 'privacy':
        add(el('path', d='M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
            fmt(cx), fmt(cy - s * 0.4), fmt(cx + s * 0.32), fmt(cy - s * 0.28), fmt(cx + s * 0.32), fmt(cy),
            fmt(cx + s * 0.3), fmt(cy + s * 0.3), fmt(cx), fmt(cy + s * 0.42), fmt(cx - s * 0.3), fmt(cy + s * 0.3),
            fmt(cx - s * 0.32), fmt(cy)) + ' L%s,%s Z' % (fmt(cx - s * 0.32), fmt(cy - s * 0.28)), **F))
        add(el('polyline', points=_p([(cx - s * 0.14, cy), (cx - s * 0.02, cy + s * 0.12), (cx + s * 0.16, cy - s * 0.12)]),
               stroke='#000000', stroke_opacity='0.35', stroke_width=fmt(w * 0.8), fill='none',
               stroke_linecap='round'))
    elif name in ('call', 'hangup'):
        g = el('path', d='M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z' % (
            fmt(cx - s * 0.3), fmt(cy - s * 0.3), fmt(cx - s * 0.42), fmt(cy + s * 0.05), fmt(cx - s * 0.05),
            fmt(cy + s * 0.42), fmt(cx + s * 0.3), fmt(cy + s * 0.3), fmt(cx + s * 0.18), fmt(cy + s * 0.1),
            fmt(cx + s * 0.05), fmt(cy + s * 0.18), fmt(cx - s * 0.18), fmt(cy - s * 0.05), fmt(cx - s * 0.1),
            fmt(cy - s * 0.18)), **F)
        add(el('g', g, transform='rotate(%d %s %s)' % (135 if name == 'hangup' else 0, fmt(cx), fmt(cy))))
    elif name == 'message':
        add(el('path', d='M%s,%s h%s a%s,%s 0 0 1 %s,%s v%s a%s,%s 0 0 1 %s,%s h%s l%s,%s v%s a%s,%s 0 0 1 %s,%s v%s a%s,%s 0 0 1 %s,%s Z' % (
            fmt(cx - s * 0.28), fmt(cy - s * 0.32), fmt(s * 0.56), fmt(s * 0.1), fmt(s * 0.1), fmt(s * 0.1),
            fmt(s * 0.1), fmt(s * 0.32), fmt(s * 0.1), fmt(s * 0.1), fmt(-s * 0.1), fmt(s * 0.1), fmt(-s * 0.3),
            fmt(-s * 0.2), fmt(s * 0.16), fmt(-s * 0.16), fmt(s * 0.1), fmt(s * 0.1), fmt(-s * 0.1),
            fmt(-s * 0.1), fmt(-s * 0.32), fmt(s * 0.1), fmt(s * 0.1), fmt(s * 0.1), fmt(-s * 0.1)), **F))
    elif name == 'contacts':
        add(el('circle', cx=cx, cy=cy - s * 0.14, r=s * 0.16, **F))
        add(el('path', d='M%s,%s Q%s,%s %s,%s Z' % (fmt(cx - s * 0.32), fmt(cy + s * 0.36), fmt(cx), fmt(cy - s * 0.1),
                                                    fmt(cx + s * 0.32), fmt(cy + s * 0.36)), **F))
    elif name == 'arrow_up':
        add(el('polygon', points=_p([(cx, cy - s * 0.42), (cx + s * 0.34, cy), (cx + s * 0.13, cy),
                                     (cx + s * 0.13, cy + s * 0.42), (cx - s * 0.13, cy + s * 0.42),
                                     (cx - s * 0.13, cy), (cx - s * 0.34, cy)]), **F))
    elif name == 'star':
        add(el('polygon', points=_p(star_points(cx, cy + s * 0.03, s * 0.4, s * 0.18)), **F))
    elif name == 'heart':
        add(el('path', d=heart_path(cx, cy, s * 0.36), **F))
    elif name == 'shapes':
        add(el('circle', cx=cx - s * 0.18, cy=cy - s * 0.16, r=s * 0.15, **F))
        add(el('rect', x=cx + s * 0.04, y=cy - s * 0.3, width=s * 0.28, height=s * 0.28, rx=s * 0.04, **F))
        add(el('polygon', points=_p([(cx, cy + s * 0.04), (cx + s * 0.22, cy + s * 0.38), (cx - s * 0.22, cy + s * 0.38)]), **F))
    elif name == 'power':
        add(el('path', d='M%s,%s A%s,%s 0 1 0 %s,%s' % (fmt(cx - s * 0.2), fmt(cy - s * 0.22), fmt(s * 0.3),
                                                       fmt(s * 0.3), fmt(cx + s * 0.2), fmt(cy - s * 0.22)), **S))
        add(el('line', x1=cx, y1=cy - s * 0.38, x2=cx, y2=cy - s * 0.02, **S))
    elif name == 'ad':
        c.text(cx, cy, 'AD', s * 0.4, color=col)
    else:
        c.text(cx, cy, name[:3].upper(), s * 0.3, color=col)
