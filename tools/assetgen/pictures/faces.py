"""Faces: eyes, smiles and cheeks, the friendly animal heads and the people of the finger family
and the dress-up game. Each is centred on (cx, cy) and about s pixels across."""

import math

from svg import darker, hexc, el, fmt, smooth_closed_path


# -- faces -------------------------------------------------------------------------------------
def eyes(c, cx, cy, r, gap, closed=False, look=(0.15, 0.1)):
    for sx in (-1, 1):
        x = cx + sx * gap
        if closed:
            c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(x - r), fmt(cy), fmt(x), fmt(cy + r * 0.9),
                                                        fmt(x + r), fmt(cy)),
                     stroke='#3a2a20', stroke_width=fmt(r * 0.35), fill='none', stroke_linecap='round'))
        else:
            c.plain('ellipse', cx=x, cy=cy, rx=r, ry=r * 1.15, fill='#ffffff', stroke='#3a2a20',
                    stroke_width=fmt(r * 0.18))
            c.plain('circle', cx=x + r * look[0], cy=cy + r * look[1], r=r * 0.55, fill='#2b1d14')
            c.plain('circle', cx=x + r * look[0] - r * 0.2, cy=cy + r * look[1] - r * 0.25, r=r * 0.18,
                    fill='#ffffff')


def smile(c, cx, cy, w, open_=False, color='#7a2e1f'):
    if open_:
        c.add(el('path', d='M%s,%s Q%s,%s %s,%s Z' % (fmt(cx - w / 2), fmt(cy), fmt(cx), fmt(cy + w * 0.75),
                                                      fmt(cx + w / 2), fmt(cy)),
                 fill='#8a2b22', stroke='#5a1d16', stroke_width=fmt(w * 0.06), stroke_linejoin='round'))
        c.plain('ellipse', cx=cx, cy=cy + w * 0.26, rx=w * 0.18, ry=w * 0.09, fill='#ff8a80')
    else:
        c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(cx - w / 2), fmt(cy), fmt(cx), fmt(cy + w * 0.45),
                                                    fmt(cx + w / 2), fmt(cy)),
                 stroke=color, stroke_width=fmt(w * 0.1), fill='none', stroke_linecap='round'))


def cheeks(c, cx, cy, r, gap):
    for sx in (-1, 1):
        c.plain('ellipse', cx=cx + sx * gap, cy=cy, rx=r, ry=r * 0.6, fill='#ff7f8f', opacity='0.55')


def face(c, cx, cy, s, closed=False, open_=False):
    eyes(c, cx, cy - s * 0.1, s * 0.09, s * 0.2, closed)
    cheeks(c, cx, cy + s * 0.1, s * 0.08, s * 0.3)
    smile(c, cx, cy + s * 0.12, s * 0.3, open_)


# -- animals -----------------------------------------------------------------------------------
ANIMALS = {
    # fur, muzzle, ears, extra
    'cat': ('f4a340', 'fde7c8', 'pointy', 'whiskers'),
    'dog': ('c8925a', 'f3dcc0', 'floppy', 'nose'),
    'pig': ('ffb3c6', 'ff8fab', 'pointy', 'snout'),
    'cow': ('f7f7f7', 'ffc2cc', 'side', 'spots'),
    'sheep': ('f5f0e6', 'e8d5c4', 'side', 'wool'),
    'wolf': ('9aa5b1', 'e4e9ee', 'pointy', 'nose'),
    'panda': ('ffffff', 'ffffff', 'round_dark', 'panda'),
    'monkey': ('a0673a', 'f2cfa6', 'side', 'nose'),
    'elephant': ('9fb3c8', 'b8c9da', 'big', 'trunk'),
    'hen': ('ffffff', 'ffcc33', 'none', 'beak'),
    'peacock': ('2a7de1', '44b3a1', 'none', 'beak'),
    'lion': ('f2b134', 'fbe3a6', 'round', 'mane'),
    'tiger': ('ff9933', 'fff1e0', 'round', 'stripes'),
    'bear': ('a0683a', 'e8c39e', 'round', 'nose'),
    'rabbit': ('f0f0f0', 'ffe0ea', 'long', 'nose'),
    'fox': ('ff7b29', 'fff3e6', 'pointy', 'nose'),
    'frog': ('7bd148', 'b9f08c', 'frog', 'none'),
    'owl': ('a47551', 'f2d7b5', 'tuft', 'beak'),
    'mouse': ('b8b8c8', 'f2d7e0', 'big', 'whiskers'),
    'hippo': ('a58fc8', 'c8b5e0', 'round', 'hippo'),
    'raccoon': ('8c8c99', 'e6e6ee', 'pointy', 'mask'),
    'giraffe': ('ffc94a', 'f5d78a', 'horns', 'spots_brown'),
    'zebra': ('ffffff', 'e0e0e0', 'pointy', 'zebra'),
    'duck': ('ffe14d', 'ff9a1f', 'none', 'beak'),
    'bird': ('4fb0ff', 'ffcc33', 'none', 'beak'),
    'koala': ('a9b0b8', 'e0e3e6', 'koala', 'nose'),
    'penguin': ('33415c', 'ffffff', 'none', 'beak'),
    'horse': ('b07a45', 'e6c49a', 'pointy', 'nose'),
    'chick': ('ffe14d', 'ffe14d', 'none', 'beak'),
    'unicorn': ('fbe7ff', 'ffd1f0', 'pointy', 'horn'),
}


def animal_face(c, kind, cx, cy, s, closed=False, eye_pos=None, open_mouth=False, mouth=True):
    """A friendly animal head about s wide centred at (cx, cy)."""
    fur, muzzle, ears, extra = ANIMALS.get(kind, ANIMALS['bear'])
    r = s * 0.42
    # ears
    if ears == 'pointy':
        for sx in (-1, 1):
            c.poly([(cx + sx * r * 0.35, cy - r * 0.7), (cx + sx * r * 0.95, cy - r * 1.25),
                    (cx + sx * r * 0.95, cy - r * 0.25)], fur, r=r * 0.08)
    elif ears in ('round', 'round_dark', 'koala'):
        col = '333333' if ears == 'round_dark' else fur
        rr = r * (0.42 if ears == 'koala' else 0.3)
        for sx in (-1, 1):
            c.circle(cx + sx * r * 0.78, cy - r * 0.72, rr, col, gloss=False)
    elif ears == 'floppy':
        for sx in (-1, 1):
            c.ellipse(cx + sx * r * 0.95, cy - r * 0.05, r * 0.28, r * 0.6, darker(fur, 0.2), gloss=False)
    elif ears == 'long':
        for sx in (-1, 1):
            c.ellipse(cx + sx * r * 0.4, cy - r * 1.25, r * 0.22, r * 0.65, fur, gloss=False)
            c.plain('ellipse', cx=cx + sx * r * 0.4, cy=cy - r * 1.25, rx=r * 0.1, ry=r * 0.45, fill='#ffc0d0')
    elif ears == 'side':
        for sx in (-1, 1):
            c.ellipse(cx + sx * r * 1.02, cy - r * 0.1, r * 0.32, r * 0.2, darker(fur, 0.1), gloss=False)
    elif ears == 'big':
        for sx in (-1, 1):
            c.ellipse(cx + sx * r * 0.95, cy - r * 0.2, r * 0.55, r * 0.7, darker(fur, 0.08), gloss=False)
    elif ears == 'tuft':
        for sx in (-1, 1):
            c.poly([(cx + sx * r * 0.3, cy - r * 0.8), (cx + sx * r * 0.8, cy - r * 1.15),
                    (cx + sx * r * 0.75, cy - r * 0.45)], darker(fur, 0.15), r=r * 0.05)
    elif ears == 'horns':
        for sx in (-1, 1):
            c.line(cx + sx * r * 0.35, cy - r * 0.8, cx + sx * r * 0.45, cy - r * 1.3, 'a0522d', r * 0.12)
            c.circle(cx + sx * r * 0.45, cy - r * 1.3, r * 0.12, 'a0522d', gloss=False)
    elif ears == 'frog':
        for sx in (-1, 1):
            c.circle(cx + sx * r * 0.5, cy - r * 0.75, r * 0.35, fur, gloss=False)
    if extra == 'mane':
        pts = []
        for k in range(24):
            a = k * math.pi * 2 / 24
            rr = r * (1.45 if k % 2 else 1.25)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        c.path(smooth_closed_path(pts), 'c96d1a', gloss=False)
    if extra == 'wool':
        for k in range(10):
            a = k * math.pi * 2 / 10
            c.circle(cx + r * 0.95 * math.cos(a), cy + r * 0.95 * math.sin(a) - r * 0.1, r * 0.32, 'fbf8f0',
                     gloss=False, shadow=False)
    # head
    c.circle(cx, cy, r, fur)
    if extra == 'panda':
        for sx in (-1, 1):
            c.plain('ellipse', cx=cx + sx * r * 0.36, cy=cy - r * 0.08, rx=r * 0.25, ry=r * 0.32, fill='#333333',
                    transform='rotate(%d %s %s)' % (sx * -25, fmt(cx + sx * r * 0.36), fmt(cy - r * 0.08)))
    if extra == 'mask':
        c.plain('ellipse', cx=cx, cy=cy - r * 0.08, rx=r * 0.8, ry=r * 0.28, fill='#444455')
    if extra == 'spots':
        c.plain('ellipse', cx=cx - r * 0.45, cy=cy - r * 0.5, rx=r * 0.28, ry=r * 0.2, fill='#3b3b3b')
        c.plain('ellipse', cx=cx + r * 0.55, cy=cy - r * 0.1, rx=r * 0.2, ry=r * 0.26, fill='#3b3b3b')
    if extra == 'spots_brown':
        for dx, dy in ((-0.5, -0.4), (0.45, -0.5), (0.55, 0.2), (-0.55, 0.25)):
            c.plain('circle', cx=cx + dx * r, cy=cy + dy * r, r=r * 0.14, fill='#b5651d')
    if extra == 'stripes' or extra == 'zebra':
        col = '#333333'
        for sx in (-1, 1):
            for k in range(3):
                y = cy - r * 0.6 + k * r * 0.25
                c.add(el('path', d='M%s,%s L%s,%s' % (fmt(cx + sx * r * 0.98), fmt(y), fmt(cx + sx * r * 0.6),
                                                      fmt(y + r * 0.08)),
                         stroke=col, stroke_width=fmt(r * 0.09), stroke_linecap='round'))
    if extra == 'horn':
        c.poly([(cx - r * 0.12, cy - r * 0.9), (cx, cy - r * 1.55), (cx + r * 0.12, cy - r * 0.9)], 'ffd166',
               r=r * 0.03)
    if kind in ('hen', 'chick'):
        for k in range(3):
            c.circle(cx - r * 0.2 + k * r * 0.2, cy - r * 1.0, r * 0.16, 'ff3b3b', gloss=False, shadow=False)
    if kind == 'peacock':
        for k in range(3):
            c.line(cx - r * 0.2 + k * r * 0.2, cy - r * 0.95, cx - r * 0.3 + k * r * 0.3, cy - r * 1.35, '1d4f91',
                   r * 0.05)
            c.circle(cx - r * 0.3 + k * r * 0.3, cy - r * 1.38, r * 0.09, '44b3a1', gloss=False, shadow=False)
    # eyes
    ex, ey = (cx, cy - r * 0.12) if eye_pos is None else eye_pos
    eyes(c, ex, ey, r * 0.15, r * 0.36, closed)
    # muzzle / nose / beak
    if extra in ('snout',):
        c.ellipse(cx, cy + r * 0.35, r * 0.36, r * 0.26, muzzle, gloss=False)
        for sx in (-1, 1):
            c.plain('ellipse', cx=cx + sx * r * 0.13, cy=cy + r * 0.35, rx=r * 0.06, ry=r * 0.1, fill='#a8485e')
    elif extra == 'hippo':
        c.ellipse(cx, cy + r * 0.42, r * 0.62, r * 0.38, muzzle, gloss=False)
        for sx in (-1, 1):
            c.plain('circle', cx=cx + sx * r * 0.22, cy=cy + r * 0.36, r=r * 0.06, fill='#6d5a8c')
    elif extra == 'trunk':
        c.path('M%s,%s C%s,%s %s,%s %s,%s' % (fmt(cx - r * 0.15), fmt(cy + r * 0.1), fmt(cx - r * 0.2),
                                              fmt(cy + r * 0.9), fmt(cx + r * 0.35), fmt(cy + r * 1.1),
                                              fmt(cx + r * 0.45), fmt(cy + r * 0.85)) +
               ' L%s,%s C%s,%s %s,%s %s,%s Z' % (fmt(cx + r * 0.62), fmt(cy + r * 0.9), fmt(cx + r * 0.5),
                                                 fmt(cy + r * 1.35), fmt(cx - r * 0.45), fmt(cy + r * 1.2),
                                                 fmt(cx + r * 0.15), fmt(cy + r * 0.1)), fur, gloss=False)
    elif extra == 'beak':
        c.poly([(cx - r * 0.2, cy + r * 0.12), (cx + r * 0.2, cy + r * 0.12), (cx, cy + r * 0.45)], muzzle if kind != 'hen' else 'ffb000',
               r=r * 0.05)
    elif extra not in ('none', 'panda'):
        c.ellipse(cx, cy + r * 0.38, r * 0.42, r * 0.3, muzzle, gloss=False, shadow=False)
        c.ellipse(cx, cy + r * 0.24, r * 0.13, r * 0.09, '3a2a20', gloss=False, shadow=False)
        if mouth:
            smile(c, cx, cy + r * 0.42, r * 0.32, open_mouth)
        if extra == 'whiskers':
            for sx in (-1, 1):
                for k in (-1, 0, 1):
                    c.line(cx + sx * r * 0.4, cy + r * 0.35 + k * r * 0.08, cx + sx * r * 0.9,
                           cy + r * 0.3 + k * r * 0.16, '5a4a3a', r * 0.025)
    if extra in ('none', 'panda'):
        if extra == 'panda':
            c.ellipse(cx, cy + r * 0.3, r * 0.12, r * 0.08, '333333', gloss=False, shadow=False)
        if mouth:
            smile(c, cx, cy + r * 0.4, r * 0.35, open_mouth)
    cheeks(c, cx, cy + r * 0.25, r * 0.13, r * 0.6)


PEOPLE = {'daddy': ('6b3e26', 'short', '3d9df2'), 'mommy': ('a0522d', 'long', 'ff7eb6'),
          'brother': ('3a2a20', 'spiky', '7bd148'), 'sister': ('ffb400', 'bunches', 'a26bf5'),
          'baby': ('c8935a', 'curl', 'ffd23f'), 'girl': ('8d4a24', 'long', 'ff7eb6'), 'boy': ('3a2a20', 'short', '3d9df2')}


def person(c, kind, cx, cy, s, col=None, mouth=True):
    hair, cut, _ = PEOPLE.get(kind, PEOPLE['boy'])
    r = s * 0.4
    if cut == 'long':
        c.ellipse(cx, cy + r * 0.3, r * 1.18, r * 1.2, hair, gloss=False)
    if cut == 'bunches':
        for sx in (-1, 1):
            c.circle(cx + sx * r * 1.05, cy + r * 0.1, r * 0.35, hair, gloss=False)
    c.circle(cx, cy, r, 'ffd2b0')
    c.path('M%s,%s Q%s,%s %s,%s Z' % (fmt(cx - r * 1.02), fmt(cy - r * 0.1), fmt(cx), fmt(cy - r * 1.65),
                                      fmt(cx + r * 1.02), fmt(cy - r * 0.1)), hair, box=(cx - r, cy - r, 2 * r, r))
    if cut == 'spiky':
        for k in range(4):
            c.poly([(cx - r * 0.6 + k * r * 0.4, cy - r * 0.8), (cx - r * 0.4 + k * r * 0.4, cy - r * 1.25),
                    (cx - r * 0.2 + k * r * 0.4, cy - r * 0.8)], hair, r=2, shadow=False)
    if cut == 'curl':
        c.add(el('path', d='M%s,%s q%s,%s %s,%s' % (fmt(cx), fmt(cy - r * 0.95), fmt(r * 0.25), fmt(-r * 0.3),
                                                    fmt(r * 0.05), fmt(-r * 0.45)), stroke=hexc(hair),
                 stroke_width=fmt(r * 0.1), fill='none', stroke_linecap='round'))
    eyes(c, cx, cy + r * 0.02, r * 0.13, r * 0.36)
    cheeks(c, cx, cy + r * 0.35, r * 0.13, r * 0.55)
    if mouth:
        smile(c, cx, cy + r * 0.45, r * 0.45)
    if kind == 'daddy':
        c.plain('rect', x=cx - r * 0.3, y=cy + r * 0.3, width=r * 0.6, height=r * 0.09, rx=r * 0.04, fill='#6b3e26')
