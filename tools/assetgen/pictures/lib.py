"""Library of small drawable things, each centred on (cx, cy) and about s pixels across.

`draw(c, kind, cx, cy, s, color=None)` draws any thing by name: fruit, bakery goods,
vegetables, animals (as friendly faces), vehicles, toys and household objects. Templates
compose pictures from these; the same drawing serves a thumbnail, a silhouette and a toy.
"""

import math

from svg import darker, lighter, hexc, el, fmt, star_points, heart_path, rounded_polygon_path, \
    smooth_closed_path
from pictures.faces import eyes, smile, cheeks, face, ANIMALS, animal_face, PEOPLE, person  # noqa: F401

PALETTE = ['ff5a5f', 'ffb400', '00a699', '3d9df2', 'a26bf5', 'ff7eb6', '7bd148', 'ff8c42']


# -- generic things ----------------------------------------------------------------------------
def _fruit(c, cx, cy, s, color, leaf=True):
    r = s * 0.4
    c.circle(cx, cy + s * 0.05, r, color)
    c.line(cx, cy - r * 0.8, cx + r * 0.1, cy - r * 1.2, '6b4226', r * 0.12)
    if leaf:
        c.ellipse(cx + r * 0.35, cy - r * 1.1, r * 0.3, r * 0.14, '5cb85c', gloss=False, shadow=False)


def draw(c, kind, cx, cy, s, color=None, face_=False):
    """Draws a thing by name; unknown names draw a labelled gift box. A thing small beside its
    picture (a flower on a background) gets outlines and shadows in proportion to its size."""
    k = kind.lower()
    col = color
    unit = c.unit
    c.unit = min(unit, max(1.5, s / 32.0))
    try:
        if k in ANIMALS:
            animal_face(c, k, cx, cy, s)
            return
        f = THINGS.get(k)
        if f is None:
            f = THINGS['gift']
        f(c, cx, cy, s, col)
        if face_:
            face(c, cx, cy, s * 0.8)
    finally:
        c.unit = unit


def _apple(c, cx, cy, s, col):
    _fruit(c, cx, cy, s, col or 'e8383d')


def _orange(c, cx, cy, s, col):
    _fruit(c, cx, cy, s, col or 'ff9f1c')
    for k in range(5):
        c.plain('circle', cx=cx - s * 0.15 + (k % 3) * s * 0.15, cy=cy + (k // 3) * s * 0.15, r=s * 0.012,
                fill='#c46a00', opacity='0.6')


def _pear(c, cx, cy, s, col):
    col = col or 'b5d33d'
    c.circle(cx, cy + s * 0.14, s * 0.3, col, shadow=True)
    c.circle(cx, cy - s * 0.12, s * 0.19, col, shadow=False)
    c.line(cx, cy - s * 0.28, cx + s * 0.04, cy - s * 0.42, '6b4226', s * 0.05)


def _banana(c, cx, cy, s, col):
    col = col or 'ffd43b'
    d = 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
        fmt(cx - s * 0.42), fmt(cy - s * 0.25), fmt(cx - s * 0.3), fmt(cy + s * 0.45), fmt(cx + s * 0.42),
        fmt(cy + s * 0.05), fmt(cx - s * 0.05), fmt(cy + s * 0.15), fmt(cx - s * 0.42), fmt(cy - s * 0.25))
    c.path(d, col, box=(cx - s * 0.42, cy - s * 0.25, s * 0.84, s * 0.5))
    c.plain('circle', cx=cx - s * 0.42, cy=cy - s * 0.25, r=s * 0.04, fill='#6b4226')


def _grapes(c, cx, cy, s, col):
    col = col or '8e44ad'
    r = s * 0.12
    rows = [3, 3, 2, 1]
    for ri, n in enumerate(rows):
        for k in range(n):
            c.circle(cx + (k - (n - 1) / 2) * r * 1.8, cy - s * 0.2 + ri * r * 1.6, r, col, shadow=ri == 0)
    c.ellipse(cx + s * 0.12, cy - s * 0.38, s * 0.12, s * 0.06, '5cb85c', gloss=False, shadow=False)
    c.line(cx, cy - s * 0.3, cx, cy - s * 0.44, '6b4226', s * 0.04)


def _strawberry(c, cx, cy, s, col):
    col = col or 'ff3b4e'
    c.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
        fmt(cx), fmt(cy + s * 0.42), fmt(cx - s * 0.5), fmt(cy), fmt(cx - s * 0.4), fmt(cy - s * 0.35),
        fmt(cx), fmt(cy - s * 0.3), fmt(cx + s * 0.4), fmt(cy - s * 0.35), fmt(cx + s * 0.5), fmt(cy),
        fmt(cx), fmt(cy + s * 0.42)), col, box=(cx - s * 0.4, cy - s * 0.35, s * 0.8, s * 0.77))
    for k in range(7):
        c.plain('ellipse', cx=cx - s * 0.18 + (k % 3) * s * 0.18, cy=cy - s * 0.1 + (k // 3) * s * 0.16,
                rx=s * 0.02, ry=s * 0.03, fill='#ffe680')
    c.poly(star_points(cx, cy - s * 0.32, s * 0.2, s * 0.08, 5), '3fae49', r=s * 0.01)


def _cherry(c, cx, cy, s, col):
    col = col or 'd7263d'
    c.add(el('path', d='M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s' % (
        fmt(cx - s * 0.2), fmt(cy + s * 0.1), fmt(cx - s * 0.05), fmt(cy - s * 0.3), fmt(cx + s * 0.1),
        fmt(cy - s * 0.4), fmt(cx + s * 0.1), fmt(cy - s * 0.2), fmt(cx + s * 0.2), fmt(cy + s * 0.15)),
        stroke='#6b4226', stroke_width=fmt(s * 0.03), fill='none'))
    c.circle(cx - s * 0.2, cy + s * 0.2, s * 0.18, col)
    c.circle(cx + s * 0.2, cy + s * 0.22, s * 0.18, col)


def _watermelon(c, cx, cy, s, col):
    c.path('M%s,%s A%s,%s 0 0 0 %s,%s Z' % (fmt(cx - s * 0.45), fmt(cy - s * 0.1), fmt(s * 0.45), fmt(s * 0.45),
                                            fmt(cx + s * 0.45), fmt(cy - s * 0.1)), '3fae49',
           box=(cx - s * 0.45, cy - s * 0.1, s * 0.9, s * 0.45))
    c.plain('path', d='M%s,%s A%s,%s 0 0 0 %s,%s Z' % (fmt(cx - s * 0.38), fmt(cy - s * 0.1), fmt(s * 0.38),
                                                       fmt(s * 0.38), fmt(cx + s * 0.38), fmt(cy - s * 0.1)),
            fill='#ff4f6a')
    for k in range(5):
        c.plain('ellipse', cx=cx - s * 0.2 + k * s * 0.1, cy=cy + s * 0.05 + (k % 2) * s * 0.06, rx=s * 0.015,
                ry=s * 0.03, fill='#333333')


def _carrot(c, cx, cy, s, col):
    c.poly([(cx - s * 0.16, cy - s * 0.25), (cx + s * 0.16, cy - s * 0.25), (cx, cy + s * 0.45)], col or 'ff8c1a',
           r=s * 0.06)
    for k in (-1, 0, 1):
        c.ellipse(cx + k * s * 0.08, cy - s * 0.34, s * 0.05, s * 0.14, '4caf50', gloss=False, shadow=False)


def _tomato(c, cx, cy, s, col):
    c.ellipse(cx, cy + s * 0.05, s * 0.42, s * 0.36, col or 'f03c2e')
    c.poly(star_points(cx, cy - s * 0.28, s * 0.18, s * 0.07, 5), '3fae49', r=s * 0.01)


def _broccoli(c, cx, cy, s, col):
    c.rect(cx - s * 0.1, cy, s * 0.2, s * 0.42, '9ccc65', r=s * 0.05)
    for dx, dy, r in ((-0.2, -0.05, 0.18), (0.2, -0.05, 0.18), (0, -0.22, 0.2), (-0.05, 0.05, 0.16)):
        c.circle(cx + dx * s, cy + dy * s, r * s, col or '2e9e44', gloss=False)


def _corn(c, cx, cy, s, col):
    c.ellipse(cx, cy, s * 0.17, s * 0.42, col or 'ffd23f')
    for k in range(6):
        c.line(cx - s * 0.12, cy - s * 0.3 + k * s * 0.12, cx + s * 0.12, cy - s * 0.3 + k * s * 0.12, 'e0a800',
               s * 0.015)
    for sx in (-1, 1):
        c.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
            fmt(cx), fmt(cy + s * 0.45), fmt(cx + sx * s * 0.35), fmt(cy + s * 0.2), fmt(cx + sx * s * 0.12),
            fmt(cy - s * 0.35), fmt(cx + sx * s * 0.12), fmt(cy + s * 0.15), fmt(cx), fmt(cy + s * 0.45)),
            '66bb6a', gloss=False, shadow=False)


def _eggplant(c, cx, cy, s, col):
    c.ellipse(cx + s * 0.05, cy + s * 0.08, s * 0.28, s * 0.38, col or '7b3fa0',
              )
    c.ellipse(cx - s * 0.02, cy - s * 0.32, s * 0.16, s * 0.08, '4caf50', gloss=False, shadow=False)
    c.line(cx - s * 0.02, cy - s * 0.35, cx - s * 0.05, cy - s * 0.46, '4caf50', s * 0.05)


def _pepper(c, cx, cy, s, col):
    c.path(smooth_closed_path([(cx - s * 0.3, cy - s * 0.2), (cx + s * 0.3, cy - s * 0.2), (cx + s * 0.28, cy + s * 0.2),
                               (cx, cy + s * 0.4), (cx - s * 0.28, cy + s * 0.2)]), col or 'e53935',
           box=(cx - s * 0.3, cy - s * 0.2, s * 0.6, s * 0.6))
    c.line(cx, cy - s * 0.22, cx + s * 0.05, cy - s * 0.38, '4caf50', s * 0.06)


def _bread(c, cx, cy, s, col):
    col = col or 'd9a05b'
    c.path('M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
        fmt(cx - s * 0.4), fmt(cy + s * 0.35), fmt(cx - s * 0.4), fmt(cy - s * 0.05), fmt(cx - s * 0.45),
        fmt(cy - s * 0.42), fmt(cx), fmt(cy - s * 0.4), fmt(cx + s * 0.45), fmt(cy - s * 0.42), fmt(cx + s * 0.4),
        fmt(cy - s * 0.05)) + ' L%s,%s Z' % (fmt(cx + s * 0.4), fmt(cy + s * 0.35)), col,
        box=(cx - s * 0.45, cy - s * 0.42, s * 0.9, s * 0.77))
    c.plain('rect', x=cx - s * 0.3, y=cy - s * 0.15, width=s * 0.6, height=s * 0.42, rx=s * 0.05,
            fill=lighter(col, 0.55))


def _croissant(c, cx, cy, s, col):
    col = col or 'e8a94f'
    for k, (dx, r) in enumerate(((-0.3, 0.14), (-0.15, 0.18), (0, 0.22), (0.15, 0.18), (0.3, 0.14))):
        c.ellipse(cx + dx * s, cy + abs(dx) * s * 0.5, r * s * 0.8, r * s, col, shadow=k == 2)


def _cake(c, cx, cy, s, col):
    col = col or 'ff8fb1'
    c.rect(cx - s * 0.4, cy - s * 0.05, s * 0.8, s * 0.4, 'f7d9a8', r=s * 0.06)
    c.rect(cx - s * 0.4, cy - s * 0.15, s * 0.8, s * 0.16, col, r=s * 0.06, shadow=False)
    c.rect(cx - s * 0.04, cy - s * 0.42, s * 0.08, s * 0.27, '66ccff', r=s * 0.03, shadow=False)
    c.ellipse(cx, cy - s * 0.46, s * 0.05, s * 0.08, 'ffcc00', gloss=False, shadow=False)


def _cookie(c, cx, cy, s, col):
    c.circle(cx, cy, s * 0.42, col or 'd9a05b')
    for dx, dy in ((-0.15, -0.12), (0.12, -0.18), (0.18, 0.1), (-0.1, 0.15), (0.02, 0.0)):
        c.plain('circle', cx=cx + dx * s, cy=cy + dy * s, r=s * 0.05, fill='#5a3316')


def _cupcake(c, cx, cy, s, col):
    c.poly([(cx - s * 0.3, cy), (cx + s * 0.3, cy), (cx + s * 0.22, cy + s * 0.42), (cx - s * 0.22, cy + s * 0.42)],
           '4fc3f7', r=s * 0.04)
    c.path(smooth_closed_path([(cx - s * 0.36, cy + s * 0.02), (cx - s * 0.3, cy - s * 0.25), (cx, cy - s * 0.42),
                               (cx + s * 0.3, cy - s * 0.25), (cx + s * 0.36, cy + s * 0.02)]), col or 'ff8fb1',
           box=(cx - s * 0.36, cy - s * 0.42, s * 0.72, s * 0.44))
    c.circle(cx, cy - s * 0.42, s * 0.07, 'e53935', gloss=False)


def donut(c, cx, cy, s, dough='e9b872', icing=None, sprinkles=True, fried=False):
    """A ring with optional icing and sprinkles, s across."""
    r = s * 0.47
    rin = s * 0.16
    d = ('M%s,%s a%s,%s 0 1,0 %s,0 a%s,%s 0 1,0 %s,0 Z M%s,%s a%s,%s 0 1,1 %s,0 a%s,%s 0 1,1 %s,0 Z' % (
        fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(2 * r), fmt(r), fmt(r), fmt(-2 * r),
        fmt(cx - rin), fmt(cy), fmt(rin), fmt(rin), fmt(2 * rin), fmt(rin), fmt(rin), fmt(-2 * rin)))
    c.fancy(('path', dict(d=d, fill_rule='evenodd')), dough, gloss_box=(cx - r, cy - r, 2 * r, 2 * r))
    if fried:
        c.add(el('path', d=d, fill_rule='evenodd', fill=c.radial('ffd28a', 'b86a1e', 0.5, 0.5, 0, 0.8)))
    if icing:
        ri = r * 0.88
        pts = []
        for k in range(20):
            a = k * math.pi * 2 / 20
            rr = ri * (0.93 if k % 2 else 1.0)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        outer = smooth_closed_path(pts)
        inner = 'M%s,%s a%s,%s 0 1,1 %s,0 a%s,%s 0 1,1 %s,0 Z' % (
            fmt(cx - rin * 1.25), fmt(cy), fmt(rin * 1.25), fmt(rin * 1.25), fmt(2.5 * rin), fmt(rin * 1.25),
            fmt(rin * 1.25), fmt(-2.5 * rin))
        c.fancy(('path', dict(d=outer + inner, fill_rule='evenodd')), icing, shadow=False,
                gloss_box=(cx - ri, cy - ri, 2 * ri, 2 * ri))
        if sprinkles:
            cols = ['ffffff', 'ffe14d', '3d9df2', '7bd148', 'ff5a5f']
            for k in range(16):
                a = k * math.pi * 2 / 16 + 0.2
                rr = (r * 0.35 + r * 0.45 * ((k * 7) % 5) / 5)
                x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
                c.add(el('rect', x=x - s * 0.025, y=y - s * 0.008, width=s * 0.05, height=s * 0.016,
                         rx=s * 0.008, fill=hexc(cols[k % 5]),
                         transform='rotate(%d %s %s)' % ((k * 47) % 180, fmt(x), fmt(y))))


def _donut(c, cx, cy, s, col):
    donut(c, cx, cy, s, icing=col or 'ff8fb1')


def _icecream(c, cx, cy, s, col):
    c.poly([(cx - s * 0.2, cy), (cx + s * 0.2, cy), (cx, cy + s * 0.48)], 'e0a35a', r=s * 0.03)
    c.circle(cx, cy - s * 0.12, s * 0.24, col or 'ffb3c6')
    c.circle(cx, cy - s * 0.4, s * 0.05, 'e53935', gloss=False)


def _candy(c, cx, cy, s, col):
    col = col or 'ff5a5f'
    for sx in (-1, 1):
        c.poly([(cx + sx * s * 0.18, cy), (cx + sx * s * 0.45, cy - s * 0.18), (cx + sx * s * 0.45, cy + s * 0.18)],
               col, r=s * 0.02)
    c.circle(cx, cy, s * 0.22, col)
    c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(cx - s * 0.15), fmt(cy - s * 0.1), fmt(cx), fmt(cy + s * 0.15),
                                                fmt(cx + s * 0.15), fmt(cy - s * 0.1)), stroke='#ffffff',
             stroke_width=fmt(s * 0.04), fill='none', opacity='0.8'))


def _pizza(c, cx, cy, s, col):
    c.poly([(cx - s * 0.4, cy - s * 0.3), (cx + s * 0.4, cy - s * 0.3), (cx, cy + s * 0.45)], 'ffcc4d', r=s * 0.05)
    c.rect(cx - s * 0.42, cy - s * 0.4, s * 0.84, s * 0.12, 'd9902f', r=s * 0.06, shadow=False)
    for dx, dy in ((-0.15, -0.12), (0.12, -0.1), (0, 0.1)):
        c.circle(cx + dx * s, cy + dy * s, s * 0.06, 'e53935', gloss=False, shadow=False)


def _car(c, cx, cy, s, col):
    col = col or 'ff5a5f'
    c.rect(cx - s * 0.45, cy - s * 0.08, s * 0.9, s * 0.28, col, r=s * 0.08)
    c.path(rounded_polygon_path([(cx - s * 0.25, cy - s * 0.06), (cx - s * 0.15, cy - s * 0.3),
                                 (cx + s * 0.18, cy - s * 0.3), (cx + s * 0.3, cy - s * 0.06)], s * 0.05), col,
           shadow=False, box=(cx - s * 0.25, cy - s * 0.3, s * 0.55, s * 0.24))
    c.plain('rect', x=cx - s * 0.13, y=cy - s * 0.25, width=s * 0.12, height=s * 0.14, rx=s * 0.02, fill='#bfe9ff')
    c.plain('rect', x=cx + s * 0.03, y=cy - s * 0.25, width=s * 0.13, height=s * 0.14, rx=s * 0.02, fill='#bfe9ff')
    for dx in (-0.25, 0.25):
        c.circle(cx + dx * s, cy + s * 0.22, s * 0.1, '333333', gloss=False)
        c.plain('circle', cx=cx + dx * s, cy=cy + s * 0.22, r=s * 0.04, fill='#cccccc')


def _bus(c, cx, cy, s, col):
    col = col or 'ffb400'
    c.rect(cx - s * 0.46, cy - s * 0.28, s * 0.92, s * 0.46, col, r=s * 0.08)
    for k in range(4):
        c.plain('rect', x=cx - s * 0.4 + k * s * 0.2, y=cy - s * 0.2, width=s * 0.15, height=s * 0.14,
                rx=s * 0.02, fill='#bfe9ff')
    for dx in (-0.28, 0.28):
        c.circle(cx + dx * s, cy + s * 0.2, s * 0.1, '333333', gloss=False)


def _truck(c, cx, cy, s, col):
    col = col or '3d9df2'
    c.rect(cx - s * 0.46, cy - s * 0.3, s * 0.58, s * 0.45, col, r=s * 0.05)
    c.rect(cx + s * 0.14, cy - s * 0.15, s * 0.32, s * 0.3, 'ff5a5f', r=s * 0.06)
    c.plain('rect', x=cx + s * 0.22, y=cy - s * 0.1, width=s * 0.16, height=s * 0.1, rx=s * 0.02, fill='#bfe9ff')
    for dx in (-0.3, 0.0, 0.3):
        c.circle(cx + dx * s, cy + s * 0.2, s * 0.09, '333333', gloss=False)


def _train(c, cx, cy, s, col):
    col = col or '2ecc71'
    c.rect(cx - s * 0.45, cy - s * 0.12, s * 0.62, s * 0.3, col, r=s * 0.05)
    c.rect(cx + s * 0.1, cy - s * 0.35, s * 0.34, s * 0.53, 'ff5a5f', r=s * 0.05)
    c.rect(cx - s * 0.35, cy - s * 0.3, s * 0.1, s * 0.18, '555555', r=s * 0.02)
    c.plain('rect', x=cx + s * 0.17, y=cy - s * 0.28, width=s * 0.2, height=s * 0.14, rx=s * 0.02, fill='#bfe9ff')
    for dx in (-0.3, -0.08, 0.28):
        c.circle(cx + dx * s, cy + s * 0.22, s * 0.1, '333333', gloss=False)


def _plane(c, cx, cy, s, col):
    col = col or '3d9df2'
    c.ellipse(cx, cy, s * 0.46, s * 0.12, col)
    c.poly([(cx - s * 0.05, cy), (cx + s * 0.15, cy), (cx - s * 0.12, cy + s * 0.38), (cx - s * 0.25, cy + s * 0.38)],
           darker(col, 0.15), r=s * 0.03)
    c.poly([(cx - s * 0.05, cy), (cx + s * 0.1, cy), (cx - s * 0.12, cy - s * 0.3), (cx - s * 0.22, cy - s * 0.3)],
           darker(col, 0.1), r=s * 0.03, shadow=False)
    c.poly([(cx - s * 0.45, cy), (cx - s * 0.32, cy), (cx - s * 0.42, cy - s * 0.25)], 'ff5a5f', r=s * 0.02)
    for k in range(3):
        c.plain('circle', cx=cx + s * 0.1 + k * s * 0.1, cy=cy - s * 0.02, r=s * 0.03, fill='#ffffff')


def _boat(c, cx, cy, s, col):
    c.poly([(cx - s * 0.45, cy + s * 0.05), (cx + s * 0.45, cy + s * 0.05), (cx + s * 0.3, cy + s * 0.35),
            (cx - s * 0.3, cy + s * 0.35)], col or 'ff5a5f', r=s * 0.04)
    c.line(cx, cy + s * 0.05, cx, cy - s * 0.42, '8d6e63', s * 0.04)
    c.poly([(cx + s * 0.03, cy - s * 0.4), (cx + s * 0.35, cy - s * 0.02), (cx + s * 0.03, cy - s * 0.02)],
           'ffffff', r=s * 0.02)


def _rocket(c, cx, cy, s, col):
    col = col or 'ff5a5f'
    c.poly([(cx - s * 0.14, cy + s * 0.3), (cx - s * 0.3, cy + s * 0.45), (cx - s * 0.14, cy)], 'ffb400', r=s * 0.02)
    c.poly([(cx + s * 0.14, cy + s * 0.3), (cx + s * 0.3, cy + s * 0.45), (cx + s * 0.14, cy)], 'ffb400', r=s * 0.02)
    c.path('M%s,%s C%s,%s %s,%s %s,%s L%s,%s Z' % (fmt(cx - s * 0.16), fmt(cy + s * 0.35), fmt(cx - s * 0.2),
                                                   fmt(cy - s * 0.1), fmt(cx), fmt(cy - s * 0.5), fmt(cx),
                                                   fmt(cy - s * 0.5), fmt(cx + s * 0.16), fmt(cy + s * 0.35))
           + 'M%s,%s C%s,%s %s,%s %s,%s Z' % (fmt(cx), fmt(cy - s * 0.5), fmt(cx), fmt(cy - s * 0.5),
                                              fmt(cx + s * 0.2), fmt(cy - s * 0.1), fmt(cx + s * 0.16),
                                              fmt(cy + s * 0.35)), 'eeeeee',
           box=(cx - s * 0.2, cy - s * 0.5, s * 0.4, s * 0.85))
    c.circle(cx, cy - s * 0.08, s * 0.08, '66ccff', shadow=False)
    c.plain('path', d='M%s,%s L%s,%s L%s,%s Z' % (fmt(cx - s * 0.1), fmt(cy - s * 0.3), fmt(cx), fmt(cy - s * 0.5),
                                                  fmt(cx + s * 0.1), fmt(cy - s * 0.3)), fill=hexc(col))


def _tractor(c, cx, cy, s, col):
    col = col or '7bd148'
    c.rect(cx - s * 0.35, cy - s * 0.1, s * 0.6, s * 0.25, col, r=s * 0.04)
    c.rect(cx - s * 0.3, cy - s * 0.38, s * 0.28, s * 0.3, col, r=s * 0.04)
    c.plain('rect', x=cx - s * 0.26, y=cy - s * 0.34, width=s * 0.2, height=s * 0.15, fill='#bfe9ff')
    c.circle(cx - s * 0.2, cy + s * 0.18, s * 0.2, '333333', gloss=False)
    c.circle(cx + s * 0.28, cy + s * 0.25, s * 0.12, '333333', gloss=False)


def _helicopter(c, cx, cy, s, col):
    col = col or 'ffb400'
    c.line(cx - s * 0.4, cy - s * 0.3, cx + s * 0.3, cy - s * 0.3, '555555', s * 0.04)
    c.rect(cx + s * 0.05, cy - s * 0.04, s * 0.4, s * 0.08, col, r=s * 0.04)
    c.ellipse(cx - s * 0.08, cy, s * 0.25, s * 0.2, col)
    c.plain('ellipse', cx=cx - s * 0.15, cy=cy - s * 0.04, rx=s * 0.1, ry=s * 0.08, fill='#bfe9ff')


def _bike(c, cx, cy, s, col):
    for dx in (-0.25, 0.25):
        c.add(el('circle', cx=cx + dx * s, cy=cy + s * 0.15, r=s * 0.18, fill='none', stroke='#333333',
                 stroke_width=fmt(s * 0.05)))
    c.polyline([(cx - s * 0.25, cy + s * 0.15), (cx, cy - s * 0.1), (cx + s * 0.25, cy + s * 0.15),
                (cx + s * 0.15, cy - s * 0.15)], col or 'ff5a5f', s * 0.06)


def _ball(c, cx, cy, s, col):
    col = col or 'ff5a5f'
    c.circle(cx, cy, s * 0.44, col)
    c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(cx - s * 0.44), fmt(cy), fmt(cx), fmt(cy + s * 0.3),
                                                fmt(cx + s * 0.44), fmt(cy)), stroke='#ffffff',
             stroke_width=fmt(s * 0.06), fill='none'))
    c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(cx), fmt(cy - s * 0.44), fmt(cx - s * 0.3), fmt(cy),
                                                fmt(cx), fmt(cy + s * 0.44)), stroke='#ffe14d',
             stroke_width=fmt(s * 0.06), fill='none'))


def _teddy(c, cx, cy, s, col):
    col = col or 'c8925a'
    c.circle(cx, cy + s * 0.2, s * 0.26, col)
    for sx in (-1, 1):
        c.circle(cx + sx * s * 0.2, cy - s * 0.3, s * 0.1, col, gloss=False)
    c.circle(cx, cy - s * 0.15, s * 0.22, col)
    c.ellipse(cx, cy - s * 0.08, s * 0.1, s * 0.07, 'f3dcc0', gloss=False, shadow=False)
    eyes(c, cx, cy - s * 0.2, s * 0.03, s * 0.08)
    c.plain('circle', cx=cx, cy=cy - s * 0.1, r=s * 0.03, fill='#3a2a20')


def _duck(c, cx, cy, s, col):
    col = col or 'ffe14d'
    c.ellipse(cx, cy + s * 0.15, s * 0.4, s * 0.25, col)
    c.circle(cx - s * 0.15, cy - s * 0.18, s * 0.2, col)
    c.poly([(cx - s * 0.33, cy - s * 0.2), (cx - s * 0.5, cy - s * 0.13), (cx - s * 0.33, cy - s * 0.08)], 'ff9a1f',
           r=s * 0.02)
    c.plain('circle', cx=cx - s * 0.2, cy=cy - s * 0.22, r=s * 0.035, fill='#2b1d14')


def _star(c, cx, cy, s, col):
    c.poly(star_points(cx, cy + s * 0.04, s * 0.48, s * 0.22, 5), col or 'ffd23f', r=s * 0.06)


def _heart(c, cx, cy, s, col):
    c.path(heart_path(cx, cy, s * 0.45), col or 'ff3b6b', box=(cx - s * 0.5, cy - s * 0.45, s, s))


def _flower(c, cx, cy, s, col):
    col = col or 'ff7eb6'
    c.line(cx, cy, cx, cy + s * 0.48, '4caf50', s * 0.06)
    for k in range(6):
        a = k * math.pi / 3
        c.circle(cx + s * 0.17 * math.cos(a), cy - s * 0.12 + s * 0.17 * math.sin(a), s * 0.13, col, gloss=False,
                 shadow=k == 0)
    c.circle(cx, cy - s * 0.12, s * 0.1, 'ffd23f', gloss=False, shadow=False)


def _tree(c, cx, cy, s, col):
    c.rect(cx - s * 0.07, cy + s * 0.05, s * 0.14, s * 0.42, '8d5a3b', r=s * 0.03)
    for dx, dy, r in ((-0.18, -0.05, 0.22), (0.18, -0.05, 0.22), (0, -0.25, 0.26)):
        c.circle(cx + dx * s, cy + dy * s, r * s, col or '4caf50', gloss=False)


def _house(c, cx, cy, s, col):
    col = col or 'ffcc80'
    c.rect(cx - s * 0.35, cy - s * 0.05, s * 0.7, s * 0.5, col, r=s * 0.03)
    c.poly([(cx - s * 0.45, cy - s * 0.02), (cx, cy - s * 0.45), (cx + s * 0.45, cy - s * 0.02)], 'e53935', r=s * 0.04)
    c.rect(cx - s * 0.08, cy + s * 0.2, s * 0.16, s * 0.25, '8d5a3b', r=s * 0.03, shadow=False)
    c.plain('rect', x=cx - s * 0.28, y=cy + s * 0.05, width=s * 0.14, height=s * 0.12, fill='#bfe9ff')
    c.plain('rect', x=cx + s * 0.14, y=cy + s * 0.05, width=s * 0.14, height=s * 0.12, fill='#bfe9ff')


def _sun(c, cx, cy, s, col):
    col = col or 'ffd23f'
    for k in range(12):
        a = k * math.pi / 6
        c.line(cx + s * 0.3 * math.cos(a), cy + s * 0.3 * math.sin(a), cx + s * 0.46 * math.cos(a),
               cy + s * 0.46 * math.sin(a), darker(col, 0.05), s * 0.05)
    # an outline in proportion to the sun, whatever the picture's size
    c.circle(cx, cy, s * 0.27, col, stroke_w=min(c.unit, s * 0.025))
    face(c, cx, cy, s * 0.3)


def _moon(c, cx, cy, s, col):
    # a crescent: the outer arc round the left, back along a flatter inner arc
    c.path('M%s,%s A%s,%s 0 1,0 %s,%s A%s,%s 0 0,1 %s,%s Z' % (
        fmt(cx + s * 0.1), fmt(cy - s * 0.41), fmt(s * 0.42), fmt(s * 0.42), fmt(cx + s * 0.1), fmt(cy + s * 0.41),
        fmt(s * 0.5), fmt(s * 0.5), fmt(cx + s * 0.1), fmt(cy - s * 0.41)), col or 'ffe680',
        box=(cx - s * 0.42, cy - s * 0.42, s * 0.52, s * 0.84), stroke_w=min(c.unit, s * 0.03))


def cloud_shapes(cx, cy, s):
    """A cloud of width ~s: puffs over a flat, rounded base; and its box."""
    shapes = [('circle', dict(cx=cx + dx * s, cy=cy + dy * s, r=r * s))
              for dx, dy, r in ((-0.27, 0.06, 0.16), (-0.08, -0.06, 0.23), (0.14, -0.02, 0.2), (0.3, 0.07, 0.14))]
    shapes.append(('rect', dict(x=cx - s * 0.42, y=cy + s * 0.02, width=s * 0.86, height=s * 0.2, rx=s * 0.1)))
    return shapes, (cx - s * 0.43, cy - s * 0.29, s * 0.87, s * 0.51)


def draw_cloud(c, shapes, box, col='ffffff'):
    """Puffs drawn as one cloud: one soft shadow that follows its outline, one gradient."""
    c.union(shapes, col, box, outline=False, fill=c.user_grad(col, lighter(darker(col, 0.04), 0), box, 'dde9f6'))


def _cloud(c, cx, cy, s, col):
    shapes, box = cloud_shapes(cx, cy, s)
    draw_cloud(c, shapes, box, col or 'ffffff')


def _balloon(c, cx, cy, s, col):
    col = col or 'ff5a5f'
    c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(cx), fmt(cy + s * 0.2), fmt(cx - s * 0.08), fmt(cy + s * 0.35),
                                                fmt(cx), fmt(cy + s * 0.5)),
             stroke='#777777', stroke_width=fmt(s * 0.02), fill='none'))
    c.ellipse(cx, cy - s * 0.1, s * 0.28, s * 0.34, col)
    c.poly([(cx - s * 0.05, cy + s * 0.27), (cx + s * 0.05, cy + s * 0.27), (cx, cy + s * 0.22)], col, r=0)


def _gift(c, cx, cy, s, col):
    col = col or '3d9df2'
    c.rect(cx - s * 0.38, cy - s * 0.12, s * 0.76, s * 0.55, col, r=s * 0.05)
    c.rect(cx - s * 0.43, cy - s * 0.25, s * 0.86, s * 0.16, lighter(col, 0.1), r=s * 0.04)
    c.plain('rect', x=cx - s * 0.06, y=cy - s * 0.25, width=s * 0.12, height=s * 0.68, fill='#ffe14d')
    for sx in (-1, 1):
        c.ellipse(cx + sx * s * 0.12, cy - s * 0.32, s * 0.12, s * 0.07, 'ffe14d', gloss=False, shadow=False)


def _bomb(c, cx, cy, s, col):
    c.circle(cx, cy + s * 0.06, s * 0.38, col or '3a3a4a')
    c.rect(cx - s * 0.1, cy - s * 0.4, s * 0.2, s * 0.12, '666677', r=s * 0.02, shadow=False)
    c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(cx), fmt(cy - s * 0.4), fmt(cx + s * 0.12), fmt(cy - s * 0.52),
                                                fmt(cx + s * 0.22), fmt(cy - s * 0.44)),
             stroke='#8d6e63', stroke_width=fmt(s * 0.04), fill='none'))
    c.poly(star_points(cx + s * 0.24, cy - s * 0.44, s * 0.09, s * 0.04, 6), 'ffb400', r=0, shadow=False)


def _crown(c, cx, cy, s, col):
    c.poly([(cx - s * 0.42, cy + s * 0.25), (cx - s * 0.42, cy - s * 0.25), (cx - s * 0.2, cy),
            (cx, cy - s * 0.35), (cx + s * 0.2, cy), (cx + s * 0.42, cy - s * 0.25), (cx + s * 0.42, cy + s * 0.25)],
           col or 'ffd23f', r=s * 0.04)
    for dx, cc in ((-0.2, 'ff3b6b'), (0, '3d9df2'), (0.2, '7bd148')):
        c.circle(cx + dx * s, cy + s * 0.1, s * 0.06, cc, gloss=False, shadow=False)


def _hat(c, cx, cy, s, col):
    col = col or 'a26bf5'
    c.ellipse(cx, cy + s * 0.22, s * 0.46, s * 0.12, col)
    c.rect(cx - s * 0.26, cy - s * 0.3, s * 0.52, s * 0.52, col, r=s * 0.08)
    c.plain('rect', x=cx - s * 0.26, y=cy + s * 0.06, width=s * 0.52, height=s * 0.08, fill='#ffe14d')


def _bag(c, cx, cy, s, col):
    col = col or 'ff7eb6'
    c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(cx - s * 0.2), fmt(cy - s * 0.05), fmt(cx), fmt(cy - s * 0.5),
                                                fmt(cx + s * 0.2), fmt(cy - s * 0.05)),
             stroke=hexc(darker(col, 0.3)), stroke_width=fmt(s * 0.05), fill='none'))
    c.poly([(cx - s * 0.38, cy - s * 0.05), (cx + s * 0.38, cy - s * 0.05), (cx + s * 0.3, cy + s * 0.42),
            (cx - s * 0.3, cy + s * 0.42)], col, r=s * 0.06)
    c.circle(cx, cy + s * 0.12, s * 0.06, 'ffe14d', gloss=False, shadow=False)


def _glasses(c, cx, cy, s, col):
    col = col or '333333'
    for sx in (-1, 1):
        c.add(el('circle', cx=cx + sx * s * 0.23, cy=cy, r=s * 0.19, fill='#bfe9ff', fill_opacity='0.5',
                 stroke=hexc(col), stroke_width=fmt(s * 0.06)))
    c.line(cx - s * 0.05, cy - s * 0.03, cx + s * 0.05, cy - s * 0.03, col, s * 0.05)


def _dress(c, cx, cy, s, col):
    """A party dress: puffed sleeves, a fitted top, a bow at the waist and a full, scalloped skirt."""
    col = col or 'ff7eb6'
    for sx in (-1, 1):
        c.circle(cx + sx * s * 0.17, cy - s * 0.33, s * 0.085, lighter(col, 0.15), gloss=False)
    top = [(cx - s * 0.15, cy - s * 0.42), (cx - s * 0.05, cy - s * 0.36), (cx + s * 0.05, cy - s * 0.36),
           (cx + s * 0.15, cy - s * 0.42), (cx + s * 0.12, cy - s * 0.08), (cx - s * 0.12, cy - s * 0.08)]
    hem = [(cx + s * 0.42, cy + s * 0.4)]
    for k in range(6, -1, -1):  # the hem's scallops, right to left
        x = cx - s * 0.42 + s * 0.84 * k / 6
        hem.append((x, cy + s * (0.44 if k % 2 else 0.4)))
    skirt = [(cx - s * 0.13, cy - s * 0.1), (cx + s * 0.13, cy - s * 0.1)] + hem
    c.poly(skirt, col, r=s * 0.06)
    c.poly(top, lighter(col, 0.1), r=s * 0.03)
    for k in range(7):
        x = cx - s * 0.26 + (k % 4) * s * 0.17 + (k // 4) * s * 0.085
        y = cy + s * (0.08 + (k // 4) * 0.16)
        c.plain('circle', cx=x, cy=y, r=s * 0.025, fill='#ffffff', opacity='0.75')
    c.plain('rect', x=cx - s * 0.14, y=cy - s * 0.13, width=s * 0.28, height=s * 0.06, rx=s * 0.02,
            fill=hexc(darker(col, 0.25)))
    for sx in (-1, 1):
        c.poly([(cx, cy - s * 0.1), (cx + sx * s * 0.11, cy - s * 0.17), (cx + sx * s * 0.11, cy - s * 0.03)],
               'ffd23f', r=s * 0.015, shadow=False, stroke_w=max(1.5, s * 0.012))
    c.circle(cx, cy - s * 0.1, s * 0.03, 'ffd23f', gloss=False, shadow=False, stroke_w=max(1.5, s * 0.012))


def _dress_up(c, cx, cy, s, col):
    """A dress on its hanger: dressing up, as a picture."""
    c.add(el('path', d='M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s' % (
        fmt(cx), fmt(cy - s * 0.34), fmt(cx), fmt(cy - s * 0.44), fmt(cx + s * 0.06), fmt(cy - s * 0.46),
        fmt(cx + s * 0.11), fmt(cy - s * 0.47), fmt(cx + s * 0.1), fmt(cy - s * 0.41)),
        stroke='#8a8a99', stroke_width=fmt(s * 0.03), fill='none', stroke_linecap='round'))
    c.add(el('path', d='M%s,%s L%s,%s L%s,%s' % (fmt(cx - s * 0.3), fmt(cy - s * 0.26), fmt(cx), fmt(cy - s * 0.35),
                                                fmt(cx + s * 0.3), fmt(cy - s * 0.26)),
             stroke='#b5835a', stroke_width=fmt(s * 0.035), fill='none', stroke_linecap='round',
             stroke_linejoin='round'))
    _dress(c, cx, cy + s * 0.1, s * 0.85, col)


def _necklace(c, cx, cy, s, col):
    col = col or 'ffd23f'
    c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(cx - s * 0.4), fmt(cy - s * 0.3), fmt(cx), fmt(cy + s * 0.45),
                                                fmt(cx + s * 0.4), fmt(cy - s * 0.3)),
             stroke=hexc(col), stroke_width=fmt(s * 0.05), fill='none'))
    c.path(heart_path(cx, cy + s * 0.18, s * 0.14), 'ff3b6b', box=(cx - s * 0.15, cy + s * 0.05, s * 0.3, s * 0.3))


def _bow(c, cx, cy, s, col):
    col = col or 'ff3b6b'
    for sx in (-1, 1):
        c.poly([(cx, cy), (cx + sx * s * 0.45, cy - s * 0.28), (cx + sx * s * 0.45, cy + s * 0.28)], col, r=s * 0.08)
    c.circle(cx, cy, s * 0.1, darker(col, 0.1), gloss=False)


def _shoe(c, cx, cy, s, col):
    c.path(rounded_polygon_path([(cx - s * 0.42, cy + s * 0.2), (cx - s * 0.4, cy - s * 0.2), (cx - s * 0.15, cy - s * 0.2),
                                 (cx + s * 0.05, cy), (cx + s * 0.42, cy + s * 0.05), (cx + s * 0.42, cy + s * 0.2)],
                                s * 0.06), col or '3d9df2', box=(cx - s * 0.42, cy - s * 0.2, s * 0.84, s * 0.4))


def _umbrella(c, cx, cy, s, col):
    c.line(cx, cy - s * 0.1, cx, cy + s * 0.38, '555555', s * 0.04)
    c.path('M%s,%s A%s,%s 0 0 1 %s,%s Z' % (fmt(cx - s * 0.45), fmt(cy), fmt(s * 0.45), fmt(s * 0.4),
                                            fmt(cx + s * 0.45), fmt(cy)), col or '3d9df2',
           box=(cx - s * 0.45, cy - s * 0.4, s * 0.9, s * 0.4))


def _kite(c, cx, cy, s, col):
    c.poly([(cx, cy - s * 0.45), (cx + s * 0.3, cy - s * 0.05), (cx, cy + s * 0.3), (cx - s * 0.3, cy - s * 0.05)],
           col or 'ff5a5f', r=s * 0.03)
    c.polyline([(cx, cy + s * 0.3), (cx - s * 0.1, cy + s * 0.38), (cx + s * 0.05, cy + s * 0.46)], '777777', s * 0.02)


def _drum(c, cx, cy, s, col):
    col = col or 'ff5a5f'
    c.rect(cx - s * 0.38, cy - s * 0.15, s * 0.76, s * 0.45, col, r=s * 0.06)
    c.ellipse(cx, cy - s * 0.15, s * 0.38, s * 0.12, 'fff5e6', gloss=False)
    for k in range(4):  # the cords, all within the shell
        c.line(cx - s * 0.33 + k * s * 0.2, cy - s * 0.05, cx - s * 0.23 + k * s * 0.2, cy + s * 0.25, 'ffd23f',
               s * 0.025)


def _guitar(c, cx, cy, s, col):
    col = col or 'e09a3e'
    c.rect(cx - s * 0.04, cy - s * 0.48, s * 0.08, s * 0.45, '8d5a3b', r=s * 0.02)
    c.circle(cx, cy + s * 0.2, s * 0.24, col)
    c.circle(cx, cy - s * 0.05, s * 0.17, col, shadow=False)
    c.plain('circle', cx=cx, cy=cy + s * 0.12, r=s * 0.07, fill='#5a3316')


def _bell(c, cx, cy, s, col):
    c.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (fmt(cx - s * 0.38), fmt(cy + s * 0.25), fmt(cx - s * 0.3),
                                                   fmt(cy - s * 0.55), fmt(cx), fmt(cy - s * 0.4), fmt(cx + s * 0.3),
                                                   fmt(cy - s * 0.55), fmt(cx + s * 0.38), fmt(cy + s * 0.25)),
           col or 'ffd23f', box=(cx - s * 0.38, cy - s * 0.45, s * 0.76, s * 0.7))
    c.circle(cx, cy + s * 0.3, s * 0.08, 'c98f00', gloss=False)


def _cup(c, cx, cy, s, col):
    col = col or '3d9df2'
    c.add(el('circle', cx=cx + s * 0.3, cy=cy, r=s * 0.12, fill='none', stroke=hexc(darker(col, 0.2)),
             stroke_width=fmt(s * 0.06)))
    c.poly([(cx - s * 0.32, cy - s * 0.3), (cx + s * 0.28, cy - s * 0.3), (cx + s * 0.22, cy + s * 0.35),
            (cx - s * 0.26, cy + s * 0.35)], col, r=s * 0.05)


def _book(c, cx, cy, s, col):
    c.rect(cx - s * 0.35, cy - s * 0.42, s * 0.7, s * 0.84, col or 'a26bf5', r=s * 0.05)
    c.plain('rect', x=cx - s * 0.22, y=cy - s * 0.25, width=s * 0.44, height=s * 0.12, fill='#ffffff', opacity='0.8')


def _pencil(c, cx, cy, s, col):
    c.group(el('rect', x=cx - s * 0.08, y=cy - s * 0.45, width=s * 0.16, height=s * 0.7, fill=hexc(col or 'ffb400'),
               stroke='#8a6200', stroke_width=fmt(s * 0.02)) +
            el('path', d='M%s,%s L%s,%s L%s,%s Z' % (fmt(cx - s * 0.08), fmt(cy + s * 0.25), fmt(cx),
                                                     fmt(cy + s * 0.45), fmt(cx + s * 0.08), fmt(cy + s * 0.25)),
               fill='#f3d2a2'), transform='rotate(35 %s %s)' % (fmt(cx), fmt(cy)))


def _butterfly(c, cx, cy, s, col):
    col = col or 'a26bf5'
    for sx in (-1, 1):
        c.ellipse(cx + sx * s * 0.22, cy - s * 0.12, s * 0.22, s * 0.2, col)
        c.ellipse(cx + sx * s * 0.18, cy + s * 0.18, s * 0.15, s * 0.14, lighter(col, 0.2))
    c.ellipse(cx, cy, s * 0.05, s * 0.3, '3a2a20', gloss=False)


def _mushroom(c, cx, cy, s, col):
    c.rect(cx - s * 0.12, cy, s * 0.24, s * 0.4, 'fff5e6', r=s * 0.08)
    c.path('M%s,%s A%s,%s 0 0 1 %s,%s Z' % (fmt(cx - s * 0.42), fmt(cy + s * 0.05), fmt(s * 0.42), fmt(s * 0.42),
                                            fmt(cx + s * 0.42), fmt(cy + s * 0.05)), col or 'e53935',
           box=(cx - s * 0.42, cy - s * 0.37, s * 0.84, s * 0.42))
    for dx, dy in ((-0.2, -0.1), (0.1, -0.22), (0.22, -0.05)):
        c.plain('circle', cx=cx + dx * s, cy=cy + dy * s, r=s * 0.06, fill='#ffffff')


def _leaf(c, cx, cy, s, col):
    c.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (fmt(cx - s * 0.4), fmt(cy + s * 0.3), fmt(cx - s * 0.4),
                                                   fmt(cy - s * 0.4), fmt(cx + s * 0.4), fmt(cy - s * 0.35),
                                                   fmt(cx + s * 0.3), fmt(cy + s * 0.3), fmt(cx - s * 0.4),
                                                   fmt(cy + s * 0.3)), col or '5cb85c',
           box=(cx - s * 0.4, cy - s * 0.4, s * 0.8, s * 0.7))


def _snowman(c, cx, cy, s, col):
    c.circle(cx, cy + s * 0.2, s * 0.26, 'ffffff')
    c.circle(cx, cy - s * 0.2, s * 0.18, 'ffffff')
    c.poly([(cx, cy - s * 0.2), (cx + s * 0.15, cy - s * 0.16), (cx, cy - s * 0.13)], 'ff8c1a', r=0, shadow=False)
    eyes(c, cx, cy - s * 0.26, s * 0.025, s * 0.07)


def _robot(c, cx, cy, s, col):
    col = col or '9fb3c8'
    w = max(1.5, s * 0.014)
    for sx in (-1, 1):
        c.rect(cx + sx * s * 0.33 - s * 0.06, cy, s * 0.12, s * 0.28, darker(col, 0.1), r=s * 0.05, stroke_w=w)
        c.circle(cx + sx * s * 0.33, cy + s * 0.31, s * 0.055, 'ffb400', gloss=False, shadow=False, stroke_w=w)
        c.rect(cx + sx * s * 0.13 - s * 0.08, cy + s * 0.36, s * 0.16, s * 0.08, darker(col, 0.2), r=s * 0.03,
               stroke_w=w, shadow=False)
    c.rect(cx - s * 0.26, cy - s * 0.05, s * 0.52, s * 0.42, col, r=s * 0.06, stroke_w=w)
    c.rect(cx - s * 0.15, cy + s * 0.03, s * 0.3, s * 0.16, '33415c', r=s * 0.03, stroke_w=w, shadow=False,
           gloss=False)
    for k, cc in enumerate(('ff5a5f', 'ffd23f', '7bd148')):
        c.plain('circle', cx=cx - s * 0.08 + k * s * 0.08, cy=cy + s * 0.11, r=s * 0.03, fill=hexc(cc))
    c.rect(cx - s * 0.22, cy - s * 0.42, s * 0.44, s * 0.34, col, r=s * 0.08, stroke_w=w)
    eyes(c, cx, cy - s * 0.27, s * 0.05, s * 0.1)
    smile(c, cx, cy - s * 0.17, s * 0.12)
    c.line(cx, cy - s * 0.42, cx, cy - s * 0.5, '555555', s * 0.03)
    c.circle(cx, cy - s * 0.5, s * 0.04, 'ff5a5f', gloss=False, stroke_w=w)


def _dinosaur(c, cx, cy, s, col):
    """A little dinosaur standing: a long neck and tail, spikes along its back, a big smile."""
    col = col or '7bd148'
    spikes = []
    for k in range(5):
        x, y = cx - s * 0.3 + k * s * 0.13, cy - s * 0.08 - math.sin(k / 4 * math.pi) * s * 0.1
        spikes.append([(x - s * 0.06, y + s * 0.04), (x, y - s * 0.09), (x + s * 0.06, y + s * 0.04)])
    for pts in spikes:
        c.poly(pts, 'ffb400', r=s * 0.015, shadow=False, stroke_w=max(1.5, s * 0.012))
    for dx in (-0.16, 0.1):
        c.rect(cx + dx * s, cy + s * 0.14, s * 0.12, s * 0.24, darker(col, 0.08), r=s * 0.05,
               stroke_w=max(1.5, s * 0.012))
    body = smooth_closed_path([(cx - s * 0.48, cy + s * 0.16), (cx - s * 0.3, cy + s * 0.02), (cx - s * 0.08, cy - s * 0.1),
                               (cx + s * 0.12, cy - s * 0.06), (cx + s * 0.22, cy - s * 0.22), (cx + s * 0.24, cy - s * 0.38),
                               (cx + s * 0.36, cy - s * 0.43), (cx + s * 0.47, cy - s * 0.36), (cx + s * 0.44, cy - s * 0.26),
                               (cx + s * 0.34, cy - s * 0.2), (cx + s * 0.3, cy + s * 0.02), (cx + s * 0.2, cy + s * 0.2),
                               (cx - s * 0.12, cy + s * 0.22), (cx - s * 0.3, cy + s * 0.18)], 0.5)
    c.path(body, col, box=(cx - s * 0.48, cy - s * 0.43, s * 0.95, s * 0.65), stroke_w=max(1.5, s * 0.014))
    c.plain('ellipse', cx=cx + s * 0.05, cy=cy + s * 0.07, rx=s * 0.16, ry=s * 0.1, fill=hexc(lighter(col, 0.45)))
    eyes(c, cx + s * 0.365, cy - s * 0.35, s * 0.04, 0.001)
    c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(cx + s * 0.36), fmt(cy - s * 0.28), fmt(cx + s * 0.41),
                                                fmt(cy - s * 0.24), fmt(cx + s * 0.45), fmt(cy - s * 0.3)),
             stroke='#3a2a20', stroke_width=fmt(s * 0.014), fill='none', stroke_linecap='round'))
    c.line(cx + s * 0.22, cy - s * 0.02, cx + s * 0.3, cy - s * 0.0, darker(col, 0.2), s * 0.035)


def _unicorn_toy(c, cx, cy, s, col):
    """A toy unicorn standing side on: white body, a golden horn, a rainbow mane and tail."""
    col = col or 'fbf3ff'
    w = max(1.5, s * 0.013)
    for k, cc in enumerate(('ff7eb6', 'c39bf5', '7fd8ff')):
        c.ellipse(cx - s * 0.36 - k * s * 0.03, cy - s * 0.02 + k * s * 0.07, s * 0.06, s * 0.13, cc, stroke_w=w,
                  shadow=False, gloss=False)
    for dx in (-0.25, -0.12, 0.1, 0.22):
        c.rect(cx + dx * s - s * 0.045, cy + s * 0.08, s * 0.09, s * 0.3, col, r=s * 0.03, stroke_w=w)
        c.rect(cx + dx * s - s * 0.05, cy + s * 0.33, s * 0.1, s * 0.06, 'c39bf5', r=s * 0.02, stroke_w=w,
               shadow=False)
    c.ellipse(cx - s * 0.02, cy + s * 0.05, s * 0.32, s * 0.17, col, stroke_w=w)
    c.poly([(cx + s * 0.14, cy - s * 0.02), (cx + s * 0.2, cy - s * 0.3), (cx + s * 0.32, cy - s * 0.28),
            (cx + s * 0.3, cy + s * 0.05)], col, r=s * 0.05, stroke_w=w)
    c.ellipse(cx + s * 0.3, cy - s * 0.27, s * 0.15, s * 0.11, col, stroke_w=w)
    c.ellipse(cx + s * 0.4, cy - s * 0.23, s * 0.07, s * 0.06, 'ffd1e8', stroke_w=w, gloss=False, shadow=False)
    c.poly([(cx + s * 0.24, cy - s * 0.33), (cx + s * 0.27, cy - s * 0.44), (cx + s * 0.3, cy - s * 0.34)], col,
           r=s * 0.01, stroke_w=w, shadow=False)
    c.poly([(cx + s * 0.3, cy - s * 0.36), (cx + s * 0.38, cy - s * 0.52), (cx + s * 0.36, cy - s * 0.34)],
           'ffd23f', r=s * 0.008, stroke_w=w, shadow=False)
    for k, cc in enumerate(('ff7eb6', 'ffd23f', '7fd8ff', 'c39bf5')):
        c.ellipse(cx + s * (0.2 - k * 0.025), cy - s * (0.33 - k * 0.08), s * 0.07, s * 0.05, cc, stroke_w=w,
                  shadow=False, gloss=False)
    c.plain('circle', cx=cx + s * 0.33, cy=cy - s * 0.29, r=s * 0.025, fill='#2b1d14')
    c.plain('circle', cx=cx + s * 0.326, cy=cy - s * 0.3, r=s * 0.008, fill='#ffffff')
    c.plain('ellipse', cx=cx + s * 0.36, cy=cy - s * 0.22, rx=s * 0.03, ry=s * 0.018, fill='#ff7f8f', opacity='0.6')


def _fish(c, cx, cy, s, col):
    col = col or 'ff8c42'
    c.poly([(cx + s * 0.2, cy), (cx + s * 0.45, cy - s * 0.2), (cx + s * 0.45, cy + s * 0.2)], darker(col, 0.1),
           r=s * 0.03)
    c.ellipse(cx - s * 0.05, cy, s * 0.32, s * 0.22, col)
    c.plain('circle', cx=cx - s * 0.22, cy=cy - s * 0.04, r=s * 0.04, fill='#2b1d14')


def _egg(c, cx, cy, s, col):
    c.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
        fmt(cx), fmt(cy - s * 0.45), fmt(cx + s * 0.42), fmt(cy - s * 0.45), fmt(cx + s * 0.36), fmt(cy + s * 0.45),
        fmt(cx), fmt(cy + s * 0.45), fmt(cx - s * 0.36), fmt(cy + s * 0.45), fmt(cx - s * 0.42),
        fmt(cy - s * 0.45), fmt(cx), fmt(cy - s * 0.45)), col or 'fff1dc',
        box=(cx - s * 0.36, cy - s * 0.45, s * 0.72, s * 0.9))


def _surprise_egg(c, cx, cy, s, col):
    """A decorated egg with a zigzag crack across it and a star peeking out."""
    col = col or 'ff7eb6'
    _egg(c, cx, cy, s, col)
    for k in range(5):
        c.plain('circle', cx=cx - s * 0.18 + (k % 3) * s * 0.18, cy=cy - s * 0.22 + (k // 3) * s * 0.12,
                r=s * 0.035, fill='#ffffff', opacity='0.85')
    zig = [(cx - s * 0.3 + k * s * 0.075, cy + s * (0.06 if k % 2 else -0.02)) for k in range(9)]
    c.polyline(zig, 'ffffff', s * 0.06)
    c.polyline(zig, darker(col, 0.45), s * 0.02)
    c.poly(star_points(cx + s * 0.1, cy + s * 0.24, s * 0.11, s * 0.05), 'ffd23f', r=s * 0.01, shadow=False)


def _phone(c, cx, cy, s, col):
    c.rect(cx - s * 0.25, cy - s * 0.45, s * 0.5, s * 0.9, col or '3d9df2', r=s * 0.08)
    c.plain('rect', x=cx - s * 0.2, y=cy - s * 0.36, width=s * 0.4, height=s * 0.62, rx=s * 0.03, fill='#bfe9ff')
    c.plain('circle', cx=cx, cy=cy + s * 0.36, r=s * 0.04, fill='#ffffff')


def _spinner(c, cx, cy, s, col):
    col = col or 'ff5a5f'
    for k in range(3):
        a = math.radians(-90 + k * 120)
        c.circle(cx + s * 0.28 * math.cos(a), cy + s * 0.28 * math.sin(a), s * 0.18, col, shadow=k == 0)
    c.circle(cx, cy, s * 0.14, 'ffd23f')


def _chocolate(c, cx, cy, s, col):
    col = col or '7b3f00'
    c.rect(cx - s * 0.4, cy - s * 0.3, s * 0.8, s * 0.6, col, r=s * 0.06)
    for gx in range(3):
        for gy in range(2):
            c.plain('rect', x=cx - s * 0.34 + gx * s * 0.24, y=cy - s * 0.24 + gy * s * 0.27, width=s * 0.2,
                    height=s * 0.22, rx=s * 0.03, fill=hexc(lighter(col, 0.15)), stroke=hexc(darker(col, 0.3)),
                    stroke_width=fmt(s * 0.01))


def _butter(c, cx, cy, s, col):
    c.poly([(cx - s * 0.4, cy - s * 0.05), (cx - s * 0.2, cy - s * 0.28), (cx + s * 0.4, cy - s * 0.28),
            (cx + s * 0.4, cy + s * 0.22), (cx - s * 0.4, cy + s * 0.22)], col or 'ffe680', r=s * 0.04)


def _flour(c, cx, cy, s, col):
    c.poly([(cx - s * 0.3, cy - s * 0.35), (cx + s * 0.3, cy - s * 0.35), (cx + s * 0.38, cy + s * 0.42),
            (cx - s * 0.38, cy + s * 0.42)], col or 'f5efe0', r=s * 0.08)
    c.text(cx, cy + s * 0.05, 'FLOUR', s * 0.16, color='#b08850')


def _sugar(c, cx, cy, s, col):
    c.poly([(cx - s * 0.3, cy - s * 0.35), (cx + s * 0.3, cy - s * 0.35), (cx + s * 0.38, cy + s * 0.42),
            (cx - s * 0.38, cy + s * 0.42)], col or 'bde0fe', r=s * 0.08)
    c.text(cx, cy + s * 0.05, 'SUGAR', s * 0.15, color='#3d6fa0')


def _milk(c, cx, cy, s, col):
    c.poly([(cx - s * 0.25, cy - s * 0.2), (cx, cy - s * 0.45), (cx + s * 0.25, cy - s * 0.2),
            (cx + s * 0.25, cy + s * 0.45), (cx - s * 0.25, cy + s * 0.45)], col or 'ffffff', r=s * 0.04)
    c.plain('rect', x=cx - s * 0.25, y=cy, width=s * 0.5, height=s * 0.18, fill='#3d9df2')


THINGS = {
    'apple': _apple, 'orange': _orange, 'pear': _pear, 'banana': _banana, 'grapes': _grapes,
    'strawberry': _strawberry, 'cherry': _cherry, 'watermelon': _watermelon, 'carrot': _carrot,
    'tomato': _tomato, 'broccoli': _broccoli, 'corn': _corn, 'eggplant': _eggplant, 'pepper': _pepper,
    'bread': _bread, 'croissant': _croissant, 'cake': _cake, 'cookie': _cookie, 'cupcake': _cupcake,
    'donut': _donut, 'icecream': _icecream, 'candy': _candy, 'pizza': _pizza, 'car': _car, 'bus': _bus,
    'truck': _truck, 'train': _train, 'plane': _plane, 'boat': _boat, 'rocket': _rocket,
    'tractor': _tractor, 'helicopter': _helicopter, 'bike': _bike, 'ball': _ball, 'teddy': _teddy,
    'duck_toy': _duck, 'star': _star, 'heart': _heart, 'flower': _flower, 'tree': _tree,
    'house': _house, 'sun': _sun, 'moon': _moon, 'cloud': _cloud, 'balloon': _balloon, 'gift': _gift,
    'bomb': _bomb, 'crown': _crown, 'hat': _hat, 'bag': _bag, 'glasses': _glasses, 'dress': _dress,
    'necklace': _necklace, 'bow': _bow, 'shoe': _shoe, 'umbrella': _umbrella, 'kite': _kite,
    'drum': _drum, 'guitar': _guitar, 'bell': _bell, 'cup': _cup, 'book': _book, 'pencil': _pencil,
    'butterfly': _butterfly, 'mushroom': _mushroom, 'leaf': _leaf, 'snowman': _snowman, 'robot': _robot,
    'dinosaur': _dinosaur, 'unicorn_toy': _unicorn_toy, 'dress_up': _dress_up, 'surprise_egg': _surprise_egg, 'fish_toy': _fish, 'egg': _egg, 'phone': _phone, 'spinner': _spinner,
    'chocolate': _chocolate, 'butter': _butter, 'flour': _flour, 'sugar': _sugar, 'milk': _milk,
}


def _abc(c, cx, cy, s, col):
    for k, (ch, cc) in enumerate((('A', 'ff5a5f'), ('B', 'ffb400'), ('C', '3d9df2'))):
        x, y = cx + (k - 1) * s * 0.3, cy + (0.1 if k == 1 else -0.05) * s
        c.circle(x, y, s * 0.18, cc)
        c.text(x, y, ch, s * 0.24, outline=darker(cc, 0.45))


def _popit(c, cx, cy, s, col):
    c.rect(cx - s * 0.42, cy - s * 0.42, s * 0.84, s * 0.84, 'ff7eb6', r=s * 0.2)
    for gx in range(3):
        for gy in range(3):
            cc = PALETTE[(gx + gy * 3) % len(PALETTE)]
            c.circle(cx + (gx - 1) * s * 0.26, cy + (gy - 1) * s * 0.26, s * 0.1, cc, shadow=False)


def _germ(c, cx, cy, s, col):
    col = col or '7bd148'
    pts = []
    for k in range(24):
        a = k * math.pi / 12
        rr = s * (0.42 if k % 2 == 0 else 0.32)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.path(smooth_closed_path(pts, 0.3), col, box=(cx - s * 0.4, cy - s * 0.4, s * 0.8, s * 0.8))
    eyes(c, cx, cy - s * 0.05, s * 0.06, s * 0.1)
    smile(c, cx, cy + s * 0.1, s * 0.16)


def _puzzle(c, cx, cy, s, col):
    for k, cc in enumerate(('ff5a5f', 'ffb400', '3d9df2', '7bd148')):
        x, y = cx + (k % 2 - 0.5) * s * 0.42, cy + (k // 2 - 0.5) * s * 0.42
        c.rect(x - s * 0.19, y - s * 0.19, s * 0.38, s * 0.38, cc, r=s * 0.05)
        c.circle(x + s * 0.19, y, s * 0.06, cc, shadow=False, gloss=False)


def _dots(c, cx, cy, s, col):
    pts = star_points(cx, cy + s * 0.03, s * 0.42, s * 0.2, 5)
    c.polyline(pts + [pts[0]], '3a2a20', s * 0.025)
    for k, (x, y) in enumerate(pts):
        c.circle(x, y, s * 0.05, PALETTE[k % len(PALETTE)], gloss=False)


def _shadow(c, cx, cy, s, col):
    c.group(el('path', d=heart_path(cx + s * 0.12, cy + s * 0.08, s * 0.32), fill='#3b3b4f'))
    c.path(heart_path(cx - s * 0.12, cy - s * 0.06, s * 0.32), 'ff3b6b')


def _bee(c, cx, cy, s, col):
    for sx in (-1, 1):
        c.plain('ellipse', cx=cx + sx * s * 0.12, cy=cy - s * 0.25, rx=s * 0.14, ry=s * 0.2, fill='#e6f7ff',
                stroke='#7fb3d5', stroke_width=fmt(s * 0.02))
    c.ellipse(cx, cy, s * 0.36, s * 0.28, 'ffd23f')
    for k in range(2):
        c.plain('rect', x=cx - s * 0.05 + k * s * 0.16, y=cy - s * 0.26, width=s * 0.07, height=s * 0.52,
                fill='#3a2a20')
    eyes(c, cx - s * 0.22, cy - s * 0.04, s * 0.05, s * 0.07)


for _k in PEOPLE:
    THINGS[_k] = (lambda kind: (lambda c, cx, cy, s, col: person(c, kind, cx, cy, s, col)))(_k)
THINGS.update({'abc': _abc, 'popit': _popit, 'germ': _germ, 'puzzle': _puzzle, 'dots': _dots, 'shadow': _shadow,
               'bee': _bee})
