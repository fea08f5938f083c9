"""Character pictures: animal bodies and their blink overlays, the musician and instruments,
the dress-up girl and her parts, the finger-family hand and puppets."""

import math

from registry import picture
from svg import Canvas, darker, hexc, el, fmt, star_points, smooth_closed_path
import pictures.lib as lib
from pictures.phone import SHAPES

SKIN = 'ffd2b0'


# -- animal sounds ------------------------------------------------------------------------------
def _head_geometry(p, h):
    ex, ey = p.floats('eye')
    s = p.float('head', 380)
    r = s * 0.42
    return ex, h - ey, s, r


@picture('animal_body')
def animal_body(p):
    """Standing animal (feet at the bottom centre) whose eyes sit at eye=x,y (y from the bottom),
    so that the blink picture placed there closes them."""
    w, h = p.size
    c = Canvas(w, h)
    kind = p.str('animal', 'dog')
    fur = lib.ANIMALS.get(kind, lib.ANIMALS['bear'])[0]
    ex, ey, s, r = _head_geometry(p, h)
    r = min(r, ey / 1.18)  # the head (and its ears) must stay inside the picture
    s = r / 0.42
    hx, hy = ex, ey + r * 0.12
    m = c.unit * 2
    c.plain('ellipse', cx=w / 2, cy=h - m * 3, rx=w * 0.36, ry=m * 3, fill='#000000', opacity='0.15')
    if kind == 'peacock':
        for k in range(9):
            a = math.radians(-160 + k * 17.5)
            x2, y2 = w / 2 + w * 0.46 * math.cos(a), h * 0.55 + h * 0.5 * math.sin(a)
            c.line(w / 2, h * 0.6, x2, y2, '1d8f6a', w * 0.03)
            c.ellipse(x2, y2, w * 0.07, w * 0.09, '2fb38a', gloss=False)
            c.plain('circle', cx=x2, cy=y2, r=w * 0.035, fill='#1d4f91')
    body_top = hy + r * 0.6
    # A head squeezed small by high eyes still gets a body a child reads as its animal.
    bw = min(w * 0.34, max(r * 1.6, w * 0.27))
    if kind in ('hen', 'peacock'):
        c.ellipse(w / 2, (body_top + h - m * 4) / 2, bw, (h - m * 4 - body_top) / 2, fur)
        for sx in (-1, 1):
            c.line(w / 2 + sx * bw * 0.3, h - m * 8, w / 2 + sx * bw * 0.3, h - m * 3, 'ffb000', w * 0.025)
    else:
        bh = h - m * 4 - body_top
        c.ellipse(w / 2, body_top + bh * 0.45, bw, bh * 0.45, fur)
        c.plain('ellipse', cx=w / 2, cy=body_top + bh * 0.5, rx=bw * 0.55, ry=bh * 0.3,
                fill=hexc(lib.ANIMALS.get(kind, lib.ANIMALS['bear'])[1]), opacity='0.8')
        limb = '333333' if kind == 'panda' else darker(fur, 0.08)
        for sx in (-1, 1):
            c.rect(w / 2 + sx * bw * 0.55 - w * 0.06, body_top + bh * 0.7, w * 0.12, bh * 0.3, limb,
                   r=w * 0.05)
            if kind == 'cow':  # hooves
                c.rect(w / 2 + sx * bw * 0.55 - w * 0.06, h - m * 4 - bh * 0.06, w * 0.12, bh * 0.06, '4a3b30',
                       r=w * 0.02, shadow=False)
        _body_marks(c, kind, w / 2, body_top, bw, bh)
    if kind == 'cow':  # short horns over the ears
        for sx in (-1, 1):
            c.line(hx + sx * r * 0.45, hy - r * 0.75, hx + sx * r * 0.8, hy - r * 1.1, 'f3e3b3', r * 0.2)
    lib.animal_face(c, kind, hx, hy, s, eye_pos=(ex, ey))
    return c.to_svg()


def _body_marks(c, kind, cx, top, bw, bh):
    """What tells two pale bodies apart: the cow's black patches, the panda's black arms."""
    if kind == 'cow':
        for dx, dy, rx, ry in ((-0.45, 0.2, 0.32, 0.14), (0.4, 0.42, 0.36, 0.16), (-0.3, 0.62, 0.28, 0.1)):
            c.plain('ellipse', cx=cx + dx * bw, cy=top + dy * bh, rx=rx * bw, ry=ry * bh, fill='#3b3b3b')
    elif kind == 'panda':
        for sx in (-1, 1):
            x, y = cx + sx * bw * 0.85, top + bh * 0.3
            c.plain('ellipse', cx=x, cy=y, rx=bw * 0.28, ry=bh * 0.2, fill='#333333',
                    transform='rotate(%d %s %s)' % (sx * -20, fmt(x), fmt(y)))
        c.plain('ellipse', cx=cx, cy=top + bh * 0.08, rx=bw * 0.8, ry=bh * 0.08, fill='#333333')


@picture('animal_blink')
def animal_blink(p):
    """Closed eyelids for animal_body: same head size, centred on the eyes."""
    w, h = p.size
    c = Canvas(w, h)
    kind = p.str('animal', 'dog')
    fur = lib.ANIMALS.get(kind, lib.ANIMALS['bear'])[0]
    if kind == 'panda':
        fur = '333333'
    s = p.float('head', 380)
    ey = p.floats('eye', [0, 0])[1]
    r = min(s * 0.42, (p.float('body_h', 900) - ey) / 1.18) if ey else s * 0.42
    er, gap = r * 0.15, r * 0.36
    for sx in (-1, 1):
        x = w / 2 + sx * gap
        c.ellipse(x, h / 2, er * 1.25, er * 1.4, fur, gloss=False, shadow=False)
        c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(x - er), fmt(h / 2), fmt(x), fmt(h / 2 + er * 0.8),
                                                    fmt(x + er), fmt(h / 2)), stroke='#3a2a20',
                 stroke_width=fmt(er * 0.3), fill='none', stroke_linecap='round'))
    return c.to_svg()


@picture('tail')
def tail(p):
    """A curly tail starting at the bottom-left corner."""
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', 'a0673a')
    d = 'M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s' % (
        fmt(w * 0.05), fmt(h * 0.95), fmt(w * 0.6), fmt(h * 1.0), fmt(w * 0.95), fmt(h * 0.6), fmt(w * 0.75),
        fmt(h * 0.25), fmt(w * 0.6), fmt(h * 0.05), fmt(w * 0.4), fmt(h * 0.3), fmt(w * 0.58), fmt(h * 0.4))
    c.add(el('path', d=d, stroke=hexc(darker(col, 0.4)), stroke_width=fmt(w * 0.11), fill='none', stroke_linecap='round'))
    c.add(el('path', d=d, stroke=hexc(col), stroke_width=fmt(w * 0.07), fill='none', stroke_linecap='round'))
    return c.to_svg()


# -- musician -----------------------------------------------------------------------------------
@picture('musician')
def musician(p):
    """Musician without arms; see-through eye sockets where the eye whites (drawn behind) show."""
    w, h = p.size
    c = Canvas(w, h)
    ex, ey = p.floats('eye')
    ey = h - ey
    gap = p.float('gap', 48)
    er = p.float('eye_r', 34)
    hr = w * 0.24
    saved = c.sub()
    c.rect(w * 0.22, ey + hr * 0.9, w * 0.56, h - ey - hr, p.color('shirt', 'ff7eb6'), r=w * 0.15)
    c.rect(w / 2 - w * 0.06, ey + hr * 0.6, w * 0.12, hr * 0.6, SKIN, r=w * 0.04)
    c.circle(ex, ey + hr * 0.15, hr, SKIN)
    c.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (fmt(ex - hr * 1.05), fmt(ey - hr * 0.05), fmt(ex - hr * 0.9),
                                                   fmt(ey - hr * 1.25), fmt(ex), fmt(ey - hr * 1.0), fmt(ex + hr * 1.1),
                                                   fmt(ey - hr * 1.2), fmt(ex + hr * 1.05), fmt(ey - hr * 0.05)),
           p.color('hair', '6b3e26'), box=(ex - hr, ey - hr * 1.2, 2 * hr, hr))
    lib.cheeks(c, ex, ey + hr * 0.45, hr * 0.14, hr * 0.55)
    lib.smile(c, ex, ey + hr * 0.55, hr * 0.5)
    c.plain('ellipse', cx=ex, cy=ey + hr * 0.3, rx=hr * 0.09, ry=hr * 0.07, fill=hexc(darker(SKIN, 0.2)))
    inner = c.end_sub(saved)
    c.defs.append(el('mask', el('rect', x=0, y=0, width=w, height=h, fill='#ffffff') +
                     ''.join(el('ellipse', cx=ex + sx * gap, cy=ey, rx=er, ry=er * 1.15, fill='#000000')
                             for sx in (-1, 1)), id='eyes', maskUnits='userSpaceOnUse', x=0, y=0, width=w, height=h))
    c.group(inner, mask='url(#eyes)')
    for sx in (-1, 1):
        c.add(el('ellipse', cx=ex + sx * gap, cy=ey, rx=er, ry=er * 1.15, fill='none', stroke='#3a2a20',
                 stroke_width=fmt(c.unit)))
    return c.to_svg()


@picture('eye_part')
def eye_part(p):
    """Musician's eye layers (centred on the eyes): whites, pupils, lids (blink), brows."""
    w, h = p.size
    c = Canvas(w, h)
    part = p.str('part')
    gap = p.float('gap', 48)
    er = p.float('eye_r', 34)
    cx, cy = w / 2, h / 2
    for sx in (-1, 1):
        x = cx + sx * gap
        if part == 'white':
            c.plain('ellipse', cx=x, cy=cy, rx=er * 1.1, ry=er * 1.25, fill='#ffffff')
        elif part == 'pupil':
            c.plain('circle', cx=x + er * 0.1, cy=cy + er * 0.1, r=er * 0.55, fill='#2b1d14')
            c.plain('circle', cx=x - er * 0.1, cy=cy - er * 0.15, r=er * 0.18, fill='#ffffff')
        elif part == 'lid':
            c.plain('ellipse', cx=x, cy=cy, rx=er * 1.12, ry=er * 1.27, fill=hexc(SKIN), stroke='#3a2a20',
                    stroke_width=fmt(c.unit))
            c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(x - er), fmt(cy), fmt(x), fmt(cy + er * 0.8),
                                                        fmt(x + er), fmt(cy)), stroke='#3a2a20',
                     stroke_width=fmt(er * 0.25), fill='none', stroke_linecap='round'))
        elif part == 'brow':
            c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(x - er * 1.1), fmt(cy + h * 0.15), fmt(x), fmt(cy - h * 0.3),
                                                        fmt(x + er * 1.1), fmt(cy + h * 0.15)),
                     stroke=hexc(p.color('color', '6b3e26')), stroke_width=fmt(h * 0.28), fill='none',
                     stroke_linecap='round'))
    return c.to_svg()


@picture('limb')
def limb(p):
    """An arm from a shoulder point to a hand point (fractions of the picture), optional stick."""
    w, h = p.size
    c = Canvas(w, h)
    x0, y0, x1, y1 = p.floats('line')
    x0, y0, x1, y1 = x0 * w, y0 * h, x1 * w, y1 * h
    col = p.color('color', 'ff7eb6')
    t = p.float('thick', min(w, h) * 0.22)
    c.line(x0, y0, x1, y1, darker(col, 0.4), t + c.unit * 2)
    c.line(x0, y0, x1, y1, col, t)
    hr = t * 0.7
    c.circle(x1, y1, hr, SKIN)
    if p.bool('stick'):
        c.line(x1, y1, x1 + (x1 - x0) * 0.2, y1 + t * 2.2, 'c8935a', t * 0.3)
    return c.to_svg()


@picture('guitar')
def guitar(p):
    """A guitar lying across: head at the left, body at the right; strings run along its length
    between string_y (y from the bottom, pixels)."""
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', 'e09a3e')
    y0, y1 = p.floats('string_y', [h * 0.4, h * 0.6])
    sy0, sy1 = h - y1, h - y0
    mid = (sy0 + sy1) / 2
    body_x = p.float('body_x', w * 0.72)
    br = min(h / 2 - c.unit * 2, w * 0.25, w - body_x - c.unit * 2)  # the body stays in the picture
    c.rect(c.unit * 2, mid - h * 0.12, w * 0.12, h * 0.24, '8d5a3b', r=h * 0.05)
    c.rect(w * 0.1, mid - h * 0.08, body_x - w * 0.1, h * 0.16, 'a0683a', r=h * 0.03)
    c.circle(body_x - br * 0.9, mid, br * 0.75, col)
    c.circle(body_x, mid, br, col)
    c.plain('circle', cx=body_x - br * 0.3, cy=mid, r=br * 0.3, fill='#3a2010')
    c.rect(body_x + br * 0.35, mid - br * 0.4, br * 0.12, br * 0.8, '5a3316', r=3, shadow=False)
    for k in range(4):
        y = sy0 + (sy1 - sy0) * (k + 0.5) / 4
        c.line(w * 0.06, mid + (y - mid) * 0.3, body_x + br * 0.4, y, 'f5f5f5', max(2, c.unit * 0.7))
    return c.to_svg()


@picture('flash')
def flash(p):
    w, h = p.size
    c = Canvas(w, h)
    pts = star_points(w / 2, h / 2, min(w, h) / 2 - c.unit * 2, min(w, h) * 0.22, 10)
    c.poly(pts, p.color('color', 'fff176'), r=3, shadow=False)
    c.poly(star_points(w / 2, h / 2, min(w, h) * 0.28, min(w, h) * 0.12, 8), 'ffffff', r=2, shadow=False, outline=False)
    return c.to_svg()


# -- dress-up -----------------------------------------------------------------------------------
@picture('dress_body')
def dress_body(p):
    """The dress-up girl without eyes, brows, mouth or hair (separate pictures)."""
    w, h = p.size
    c = Canvas(w, h)
    hx, hy, hr = p.floats('head')
    m = c.unit * 2
    skin = p.color('skin', SKIN)
    sh_y = hy + hr * 1.35
    for sx in (-1, 1):
        c.line(w / 2 + sx * w * 0.17, sh_y + 20, w / 2 + sx * (w / 2 - 40), sh_y + h * 0.26, darker(skin, 0.3), 44)
        c.line(w / 2 + sx * w * 0.17, sh_y + 20, w / 2 + sx * (w / 2 - 40), sh_y + h * 0.26, skin, 36)
        c.circle(w / 2 + sx * (w / 2 - 36), sh_y + h * 0.26 + 6, 28, skin)
        c.rect(w / 2 + sx * w * 0.09 - 30, h * 0.66, 60, h * 0.32 - m, skin, r=28)
        c.ellipse(w / 2 + sx * w * 0.1, h - m * 3, 50, 22, 'ff7eb6')
    c.rect(w / 2 - w * 0.2, sh_y, w * 0.4, h * 0.34, 'ffffff', r=50)
    c.rect(w / 2 - w * 0.19, h * 0.6, w * 0.38, h * 0.1, '8ecbff', r=30)
    c.rect(w / 2 - 30, hy + hr * 0.8, 60, hr * 0.7, skin, r=20)
    c.circle(hx, hy, hr, skin)
    for sx in (-1, 1):
        c.circle(hx + sx * hr * 0.98, hy + hr * 0.05, hr * 0.16, skin, gloss=False)
    c.plain('ellipse', cx=hx, cy=hy + hr * 0.25, rx=hr * 0.07, ry=hr * 0.05, fill=hexc(darker(skin, 0.25)))
    lib.cheeks(c, hx, hy + hr * 0.35, hr * 0.13, hr * 0.55)
    return c.to_svg()


@picture('dress_part')
def dress_part(p):
    """Dress-up face layers: eyeback, eyeball, eyelash, blink, brow, hair, mouth (happy/normal), shadow."""
    w, h = p.size
    c = Canvas(w, h)
    part = p.str('part')
    gap = p.float('gap', w * 0.25)
    er = p.float('eye_r', h * 0.32)
    cx, cy = w / 2, h / 2
    if part in ('eyeback', 'eyeball', 'eyelash', 'blink'):
        for sx in (-1, 1):
            x = cx + sx * gap
            if part == 'eyeback':
                c.plain('ellipse', cx=x, cy=cy, rx=er, ry=er * 1.2, fill='#ffffff', stroke='#3a2a20', stroke_width='4')
            elif part == 'eyeball':
                c.plain('circle', cx=x, cy=cy + er * 0.1, r=er * 0.62, fill='#5d4037')
                c.plain('circle', cx=x, cy=cy + er * 0.1, r=er * 0.3, fill='#1b1b1b')
                c.plain('circle', cx=x - er * 0.2, cy=cy - er * 0.15, r=er * 0.18, fill='#ffffff')
            elif part == 'eyelash':
                for k in range(3):
                    a = math.radians(-150 + k * 30) if sx < 0 else math.radians(-30 - k * 30)
                    c.line(x + er * math.cos(a), cy - er * 0.9 + er * 0.2 * math.sin(a) * 0,
                           x + er * 1.35 * math.cos(a), cy - er * 1.25 + er * 0.4 * math.sin(a), '1b1b1b', 5)
                c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(x - er), fmt(cy - er * 0.5), fmt(x), fmt(cy - er * 1.5),
                                                            fmt(x + er), fmt(cy - er * 0.5)), stroke='#1b1b1b',
                         stroke_width='7', fill='none', stroke_linecap='round'))
            else:
                c.plain('ellipse', cx=x, cy=cy, rx=er * 1.08, ry=er * 1.28, fill=hexc(SKIN))
                c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(x - er), fmt(cy), fmt(x), fmt(cy + er * 0.7),
                                                            fmt(x + er), fmt(cy)), stroke='#1b1b1b', stroke_width='7',
                         fill='none', stroke_linecap='round'))
    elif part == 'brow':
        for sx in (-1, 1):
            x = cx + sx * gap
            c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(x - er), fmt(cy + h * 0.2), fmt(x), fmt(cy - h * 0.25),
                                                        fmt(x + er), fmt(cy + h * 0.2)), stroke='#6b3e26',
                     stroke_width=fmt(h * 0.25), fill='none', stroke_linecap='round'))
    elif part == 'hair':
        col = p.color('color', '8d4a24')
        fr = p.float('face_r', w * 0.36)
        fy = p.float('face_y', h * 0.62)
        outer = smooth_closed_path([(w * 0.04, h * 0.95), (w * 0.02, h * 0.45), (w * 0.2, h * 0.08), (w * 0.5, c.unit * 2),
                                    (w * 0.8, h * 0.08), (w * 0.98, h * 0.45), (w * 0.96, h * 0.95),
                                    (w * 0.8, h * 0.98), (w * 0.5, h * 0.8), (w * 0.2, h * 0.98)], 0.5)
        # The face is cut out by a mask: an even-odd hole would fill what of the face lies below
        # the hair's outline (a beard).
        mid = c.new_id('face')
        c.defs.append(el('mask', el('rect', x=0, y=0, width=w, height=h, fill='#ffffff') +
                         el('ellipse', cx=w / 2, cy=fy, rx=fr, ry=fr * 0.95, fill='#000000'),
                         id=mid, maskUnits='userSpaceOnUse', x=0, y=0, width=w, height=h))
        saved = c.sub()
        c.fancy(('path', dict(d=outer)), col, gloss_box=(0, 0, w, h * 0.5))
        c.group(c.end_sub(saved), mask='url(#%s)' % mid)
        c.ellipse(w * 0.78, h * 0.18, w * 0.09, h * 0.07, 'ff3b6b', gloss=False)
    elif part in ('happy', 'normal'):
        lib.smile(c, cx, cy - h * 0.15, w * 0.7, open_=part == 'happy')
    elif part == 'shadow':
        c.plain('ellipse', cx=cx, cy=cy, rx=w / 2 - 2, ry=h / 2 - 2, fill='#000000', opacity='0.18')
    return c.to_svg()


# -- finger family ------------------------------------------------------------------------------
def _finger_targets(p, w, h):
    out = []
    for s in p.list('tips', sep=';'):
        x, y = (float(v) for v in s.split(','))
        out.append((x, y))
    return out


@picture('ff_hand')
def ff_hand(p):
    """The puppet hand opening: frame 1 (fist) .. 6 (open); tips=x,y;... are the open fingertips
    (picture pixels, y down), thumb last."""
    w, h = p.size
    c = Canvas(w, h)
    frame = p.int('frame', 6)
    f = 0.25 + 0.75 * (frame - 1) / 5
    pcx, pcy = p.floats('palm', [w * 0.52, h * 0.72])
    tips = _finger_targets(p, w, h)
    skin = p.color('color', SKIN)
    c.rect(pcx - w * 0.2, pcy + h * 0.1, w * 0.4, h - pcy - h * 0.1, 'ff9f1c', r=w * 0.06)
    for k, (tx, ty) in enumerate(tips):
        dx, dy = tx - pcx, ty - pcy
        L = math.hypot(dx, dy) or 1
        bx, by = pcx + dx / L * w * 0.16, pcy + dy / L * w * 0.16
        ex, ey = bx + (tx - bx) * f, by + (ty - by) * f
        fw = w * (0.1 if k < 4 else 0.11)
        c.line(bx, by, ex, ey, darker(skin, 0.35), fw + c.unit * 2)
        c.line(bx, by, ex, ey, skin, fw)
        c.plain('ellipse', cx=ex, cy=ey, rx=fw * 0.22, ry=fw * 0.18, fill='#ffffff', opacity='0.5')
    c.ellipse(pcx, pcy, w * 0.22, h * 0.17, skin)
    return c.to_svg()


def _tube(c, w, h, col, top):
    c.rect(w / 2 - w * 0.22, top, w * 0.44, h - top - c.unit * 2, col, r=w * 0.16)
    for k in range(4):
        y = top + (h - top) * (0.25 + 0.18 * k)
        c.line(w / 2 - w * 0.2, y, w / 2 + w * 0.2, y, darker(col, 0.15), c.unit, opacity='0.6')


FAMILY = {'daddy': ('3d9df2', '6b3e26', 'short'), 'mommy': ('ff7eb6', 'a0522d', 'long'),
          'brother': ('7bd148', '3a2a20', 'short'), 'sister': ('a26bf5', 'ffb400', 'long'),
          'baby': ('ffd23f', 'c8935a', 'curl')}


@picture('puppet')
def puppet(p):
    """A finger puppet, bottom at the bottom edge: a knitted tube with a character on top.
    style=face (a thing or animal head), person (family), plain (a shape or fruit body only)."""
    w, h = p.size
    c = Canvas(w, h)
    who = p.str('who', 'cat')
    col = p.color('color', 'ff7eb6')
    style = p.str('style', 'face')
    hs = min(w * 0.9, h * 0.55) * p.float('head', 1.0)
    hy = hs * 0.55
    if style == 'plain':
        if who in [v for v in SHAPES.values()]:
            from pictures.phone import shape_path as sp
            c.fancy(sp(who, w, h * 0.95, c.unit * 2), col, gloss_box=(0, 0, w, h))
        else:
            lib.draw(c, who, w / 2, h * 0.45, min(w, h * 0.9) * 0.95, p.get('thing_color'))
        return c.to_svg()
    _tube(c, w, h, col, hy)
    if style == 'person':
        shirt, hair, cut = FAMILY.get(who, FAMILY['baby'])
        r = hs * 0.42
        if cut == 'long':
            c.ellipse(w / 2, hy + r * 0.3, r * 1.15, r * 1.2, hair, gloss=False)
        c.circle(w / 2, hy, r, SKIN)
        c.path('M%s,%s Q%s,%s %s,%s Z' % (fmt(w / 2 - r * 1.02), fmt(hy - r * 0.1), fmt(w / 2), fmt(hy - r * 1.6),
                                          fmt(w / 2 + r * 1.02), fmt(hy - r * 0.1)), hair,
               box=(w / 2 - r, hy - r, 2 * r, r))
        lib.face(c, w / 2, hy + r * 0.15, r * 1.3)
        if cut == 'curl':
            c.circle(w / 2, hy - r * 1.05, r * 0.15, hair, gloss=False)
        if who == 'daddy':
            c.plain('rect', x=w / 2 - r * 0.35, y=hy + r * 0.42, width=r * 0.7, height=r * 0.1, rx=r * 0.05,
                    fill='#6b3e26')
    else:
        lib.draw(c, who, w / 2, hy, hs)
    return c.to_svg()


@picture('puppet_part')
def puppet_part(p):
    """Extras of the finger puppets, drawn on the canvas of the puppet they sit on:
    arm (side, from the anchor corner), hands (pair at arm_y), eyes, mouth, legs."""
    w, h = p.size
    c = Canvas(w, h)
    part = p.str('part')
    col = p.color('color', SKIN)
    k = p.int('variant', 1)
    if part == 'arm':
        side = p.str('side', 'left')
        if side == 'left':
            x0, y0, x1, y1 = w * 0.9, h * 0.12, w * 0.2, h * 0.8
        else:
            x0, y0, x1, y1 = w * 0.25, h * 0.12, w * 0.85, h * 0.8
        c.line(x0, y0, x1, y1, darker(col, 0.35), w * 0.2)
        c.line(x0, y0, x1, y1, col, w * 0.14)
        c.circle(x1, y1, w * 0.12, SKIN)
    elif part == 'hands':
        y = h * p.float('at', 0.5)
        for sx in (-1, 1):
            x = w / 2 + sx * w * 0.4
            c.line(w / 2 + sx * w * 0.18, y, x, y - h * 0.08 * (k % 3), darker(col, 0.3), h * 0.07 + 4)
            c.line(w / 2 + sx * w * 0.18, y, x, y - h * 0.08 * (k % 3), col, h * 0.07)
            c.circle(x, y - h * 0.08 * (k % 3), h * 0.06, p.color('glove', ['ffffff', 'ff5a5f', '3d9df2', '7bd148', 'ffd23f'][k % 5]))
    elif part == 'eyes':
        y = h * p.float('at', 0.35)
        if k == 3:
            lib.eyes(c, w / 2, y, min(w, h) * 0.07, w * 0.16, closed=True)
        else:
            lib.eyes(c, w / 2, y, min(w, h) * (0.08 if k == 1 else 0.1), w * 0.16, look=(0.2 * (k - 1.5), 0.1))
    elif part == 'mouth':
        y = h * p.float('at', 0.55)
        if k == 1:
            lib.smile(c, w / 2, y, w * 0.3)
        elif k == 2:
            lib.smile(c, w / 2, y, w * 0.32, open_=True)
        elif k == 3:
            c.plain('ellipse', cx=w / 2, cy=y + h * 0.03, rx=w * 0.07, ry=h * 0.06, fill='#8a2b22')
        else:
            lib.smile(c, w / 2, y, w * 0.3)
            c.plain('ellipse', cx=w / 2 + w * 0.04, cy=y + h * 0.06, rx=w * 0.05, ry=h * 0.05, fill='#ff6b81')
    elif part == 'legs':
        for sx in (-1, 1):
            x = w / 2 + sx * w * 0.18
            c.rect(x - w * 0.05, c.unit, w * 0.1, h * 0.6, darker(col, 0.2), r=w * 0.04)
            c.ellipse(x + sx * w * 0.04, h * 0.75, w * 0.13, h * 0.18, ['ff5a5f', '3d9df2', '7bd148', 'ffd23f'][k % 4])
    return c.to_svg()
