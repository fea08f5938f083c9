"""Dress-up clothes: what the girl wears or holds (DV_Side_Use_C_K), and the same drawings as
the buttons' icons (DV_Side_Icon_C_K, DV_Icon_C).

The scene centres category C's picture on the girl's place for it, at the girl's scale, so each
drawing is laid out around her body as it falls in that picture's pixels (y down): a dress's top
edge is her chest, its waist 150 px down; a held thing's grip is where her left hand is; a hat's
brim sits on her hair; a necklace rings her neck; glasses' lenses sit on her eyes. An icon draws
the same thing fitted into its square."""

import math

from registry import picture
from svg import Canvas, darker, lighter, hexc, el, fmt, heart_path, star_points
import pictures.lib as lib

# Where her body falls in each category's picture (pixels of the worn picture, y down).
GRIP = (130, 227)                    # things to hold (260 x 360): her left hand
EYES = ((85, 43), (225, 43))         # glasses (320 x 200)
NECK = (150, 52, 118)                # necklaces (300 x 180): neck x, chin y, shirt-top y
# The part of each worn picture its icon shows: x, y, w, h.
ICON_BOX = {1: (40, 0, 520, 430), 2: (0, 0, 260, 360), 3: (20, 20, 440, 240), 4: (70, 30, 160, 145),
            5: (0, 0, 320, 95),
            # things to hold, each by itself
            (2, 1): (35, 150, 190, 210), (2, 2): (40, 0, 180, 300), (2, 3): (110, 195, 110, 165),
            (2, 4): (30, 40, 200, 310)}


def _clip(c, d):
    cid = c.new_id('clip')
    c.defs.append(el('clipPath', el('path', d=d), id=cid))
    return 'url(#%s)' % cid


def _stroke(c, d, color, w, opacity=None):
    c.add(el('path', d=d, stroke=hexc(color), stroke_width=fmt(w), fill='none', stroke_linecap='round',
             stroke_linejoin='round', opacity=opacity))


# -- dresses (600 x 560): a fitted top from her chest, a sash at her waist, a flared skirt to the knee
DRESS_TRIM = {1: 'ffffff', 2: 'ffffff', 3: 'ff7eb6', 4: 'ffd23f', 5: 'ffd23f'}


def _dress(c, k, col):
    cx, top, waist, hem = 300.0, 6.0, 150.0, 400.0
    trim = DRESS_TRIM.get(k, 'ffffff')
    # Straps up to the picture's edge, then the top, then the skirt over it.
    for sx in (-1, 1):
        c.rect(cx + sx * 95 - 16, 0, 32, 40, darker(col, 0.08), r=10, shadow=False)
    c.poly([(cx - 135, top + 12), (cx - 40, top + 12), (cx, top + 40), (cx + 40, top + 12), (cx + 135, top + 12),
            (cx + 118, waist), (cx - 118, waist)], col, r=18)
    n = 9
    left, right = cx - 262, cx + 262
    d = 'M%s,%s L%s,%s Q%s,%s %s,%s' % (fmt(cx - 122), fmt(waist), fmt(cx + 122), fmt(waist), fmt(cx + 190),
                                          fmt(waist + 120), fmt(right), fmt(hem))
    step = (right - left) / n
    for i in range(n):
        x0 = right - i * step
        d += ' Q%s,%s %s,%s' % (fmt(x0 - step / 2), fmt(hem + 38), fmt(x0 - step), fmt(hem))
    d += ' Q%s,%s %s,%s Z' % (fmt(cx - 190), fmt(waist + 120), fmt(cx - 122), fmt(waist))
    c.path(d, col, box=(left, waist, right - left, hem - waist))
    _dress_pattern(c, k, d, cx, waist, hem, trim)
    # The sash and its bow.
    c.rect(cx - 124, waist - 18, 248, 36, trim if k != 1 else 'ff3b6b', r=14, shadow=False)
    bow = darker(trim, 0.1) if k != 1 else 'ff3b6b'
    for sx in (-1, 1):
        c.poly([(cx, waist), (cx + sx * 62, waist - 34), (cx + sx * 62, waist + 34)], bow, r=12)
    c.circle(cx, waist, 16, darker(bow, 0.1), gloss=False)


def _dress_pattern(c, k, skirt, cx, waist, hem, trim):
    inner = []
    if k == 1:      # polka dots
        for row, y in enumerate(range(int(waist) + 60, int(hem) + 30, 58)):
            for x in range(int(cx) - 300 + (row % 2) * 38, int(cx) + 300, 76):
                inner.append(el('circle', cx=x, cy=y, r=15, fill=hexc(trim), opacity='0.85'))
    elif k == 2:    # two bands above the hem
        for y, hgt in ((hem - 70, 24), (hem - 30, 14)):
            inner.append(el('rect', x=cx - 300, y=y, width=600, height=hgt, fill=hexc(trim), opacity='0.9'))
    elif k == 3:    # little flowers
        for row, y in enumerate(range(int(waist) + 70, int(hem) + 20, 75)):
            for x in range(int(cx) - 280 + (row % 2) * 50, int(cx) + 300, 100):
                for a in range(5):
                    t = a * 2 * math.pi / 5
                    inner.append(el('circle', cx=x + 11 * math.cos(t), cy=y + 11 * math.sin(t), r=9,
                                    fill=hexc(trim)))
                inner.append(el('circle', cx=x, cy=y, r=6, fill='#ffffff'))
    elif k == 4:    # stars
        for row, y in enumerate(range(int(waist) + 70, int(hem) + 20, 80)):
            for x in range(int(cx) - 280 + (row % 2) * 55, int(cx) + 300, 110):
                pts = ' '.join('%s,%s' % (fmt(px), fmt(py)) for px, py in star_points(x, y, 20, 9, 5))
                inner.append(el('polygon', points=pts, fill=hexc(trim)))
    else:           # a princess's net over the skirt and sparkles
        inner.append(el('path', d='M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z' % (
            fmt(cx - 300), fmt(hem - 90), fmt(cx), fmt(hem - 150), fmt(cx + 300), fmt(hem - 90), fmt(cx + 300),
            fmt(hem + 40), fmt(cx), fmt(hem + 40), fmt(cx - 300), fmt(hem + 40)), fill='#ffffff', opacity='0.3'))
        for i, (x, y) in enumerate(((cx - 120, waist + 90), (cx + 80, waist + 70), (cx - 30, waist + 170),
                                    (cx + 170, waist + 190), (cx - 190, waist + 210), (cx + 20, waist + 240))):
            pts = ' '.join('%s,%s' % (fmt(px), fmt(py)) for px, py in star_points(x, y, 18 - i % 2 * 5, 5, 4))
            inner.append(el('polygon', points=pts, fill=hexc(trim)))
    c.group(''.join(inner), clip=_clip(c, skirt))


# -- things to hold (260 x 360): the grip is her left hand
def _hold(c, k, col):
    gx, gy = GRIP
    if k == 1:      # a handbag hanging from the hand
        _stroke(c, 'M%s,%s Q%s,%s %s,%s' % (fmt(gx - 52), fmt(gy + 60), fmt(gx), fmt(gy - 62), fmt(gx + 52),
                                            fmt(gy + 60)), darker(col, 0.3), 14)
        c.poly([(gx - 72, gy + 40), (gx + 72, gy + 40), (gx + 92, gy + 126), (gx - 92, gy + 126)], col, r=16)
        c.path('M%s,%s L%s,%s Q%s,%s %s,%s Z' % (fmt(gx - 72), fmt(gy + 40), fmt(gx + 72), fmt(gy + 40), fmt(gx),
                                                 fmt(gy + 100), fmt(gx - 72), fmt(gy + 40)), darker(col, 0.1),
               shadow=False, box=None)
        c.circle(gx, gy + 78, 11, 'ffd23f', gloss=False, shadow=False)
    elif k == 2:    # a balloon on a string
        _stroke(c, 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s' % (fmt(gx - 4), fmt(gy + 70), fmt(gx + 10), fmt(gy + 20),
                                                        fmt(gx), fmt(gy - 20), fmt(gx - 12), fmt(gy - 50),
                                                        fmt(gx + 6), fmt(gy - 72)), '777777', 4)
        c.ellipse(gx + 8, 92, 72, 86, col)
        c.poly([(gx - 2, gy - 58), (gx + 18, gy - 58), (gx + 8, gy - 72)], col, r=2)
    elif k == 3:    # a teddy held by its ear
        lib.draw(c, 'teddy', gx + 34, gy + 51, 170, col)
    elif k == 4:    # a flower on a long stem
        c.line(gx, 120, gx, gy + 110, '4caf50', 12)
        c.ellipse(gx + 26, gy + 40, 26, 11, '66bb6a', gloss=False)
        for a in range(6):
            t = a * math.pi / 3
            c.circle(gx + 42 * math.cos(t), 88 + 42 * math.sin(t), 34, col, gloss=False, shadow=a == 0)
        c.circle(gx, 88, 26, 'ffd23f', gloss=False, shadow=False)
    else:           # an umbrella, the hand on its shaft
        r = 120
        cy = 130
        c.line(gx, cy - r + 10, gx, gy + 58, '555566', 9)
        _stroke(c, 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s' % (fmt(gx), fmt(gy + 56), fmt(gx), fmt(gy + 92), fmt(gx - 26),
                                                        fmt(gy + 92), fmt(gx - 46), fmt(gy + 92), fmt(gx - 46),
                                                        fmt(gy + 70)), '555566', 10)
        d = 'M%s,%s A%s,%s 0 0,1 %s,%s' % (fmt(gx - r), fmt(cy), fmt(r), fmt(r), fmt(gx + r), fmt(cy))
        for i in range(4):
            x0 = gx + r - i * r / 2
            d += ' Q%s,%s %s,%s' % (fmt(x0 - r / 4), fmt(cy - 22), fmt(x0 - r / 2), fmt(cy))
        c.path(d + 'Z', col, box=(gx - r, cy - r, 2 * r, r))
        for sx in (-0.5, 0.5):
            _stroke(c, 'M%s,%s Q%s,%s %s,%s' % (fmt(gx), fmt(cy - r + 4), fmt(gx + sx * r * 0.9), fmt(cy - r * 0.7),
                                                fmt(gx + sx * r), fmt(cy)), darker(col, 0.3), 4, opacity='0.6')
        c.circle(gx, cy - r + 4, 8, darker(col, 0.2), gloss=False, shadow=False)


# -- hats (480 x 300): the brim on her hair, about 218 px down
def _hat(c, k, col):
    cx, brim = 240.0, 218.0
    if k == 1:      # a top hat with a band
        c.ellipse(cx, brim, 150, 30, darker(col, 0.05))
        c.poly([(cx - 88, 40), (cx + 88, 40), (cx + 96, brim - 6), (cx - 96, brim - 6)], col, r=18)
        c.rect(cx - 94, brim - 52, 188, 30, 'ffd23f', r=6, shadow=False)
    elif k == 2:    # a crown with jewels
        lib.draw(c, 'crown', cx, brim - 80, 330, col)
    elif k == 3:    # a big bow
        for sx in (-1, 1):
            c.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
                fmt(cx), fmt(brim - 50), fmt(cx + sx * 150), fmt(brim - 190), fmt(cx + sx * 170), fmt(brim - 60),
                fmt(cx + sx * 150), fmt(brim + 30), fmt(cx), fmt(brim - 50)), col,
                box=(cx + min(0, sx * 170), brim - 160, 170, 180))
        c.circle(cx, brim - 50, 34, darker(col, 0.12), gloss=False)
    elif k == 4:    # a sun hat with a ribbon and a flower
        c.ellipse(cx, brim, 205, 42, col)
        c.path('M%s,%s A%s,%s 0 0,1 %s,%s Z' % (fmt(cx - 110), fmt(brim - 10), fmt(110), fmt(105), fmt(cx + 110),
                                               fmt(brim - 10)), col, box=(cx - 110, brim - 115, 220, 105))
        c.rect(cx - 110, brim - 48, 220, 30, 'ff7eb6', r=8, shadow=False)
        for a in range(5):
            t = a * 2 * math.pi / 5
            c.circle(cx + 92 + 20 * math.cos(t), brim - 40 + 20 * math.sin(t), 16, 'ffffff', gloss=False,
                     shadow=False)
        c.circle(cx + 92, brim - 40, 11, 'ffd23f', gloss=False, shadow=False)
    else:           # a party hat with dots and a pompom
        c.poly([(cx - 88, brim), (cx + 88, brim), (cx, 40)], col, r=10)
        for x, y in ((cx - 30, brim - 40), (cx + 35, brim - 70), (cx - 8, brim - 110), (cx + 8, brim - 25)):
            c.plain('circle', cx=x, cy=y, r=11, fill='#ffffff')
        c.rect(cx - 96, brim - 14, 192, 26, 'ffffff', r=12, shadow=False)
        c.circle(cx, 36, 24, 'ffd23f')


# -- necklaces (300 x 180): around her neck from the chin down onto the shirt
def _necklace(c, k, col):
    nx, chin, shirt = NECK
    left, right, low = (nx - 42, chin + 4), (nx + 42, chin + 4), shirt + 14
    chain = 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s' % (fmt(left[0]), fmt(left[1]), fmt(left[0] - 6), fmt(low),
                                                  fmt(nx), fmt(low), fmt(right[0] + 6), fmt(low), fmt(right[0]),
                                                  fmt(right[1]))
    if k == 1:      # pearls
        for i in range(15):
            t = i / 14
            x = (1 - t) ** 2 * left[0] + 2 * (1 - t) * t * nx + t ** 2 * right[0]
            y = (1 - t) ** 2 * left[1] + 2 * (1 - t) * t * (low + 26) + t ** 2 * right[1]
            c.circle(x, y, 8, col, gloss=False, shadow=False)
        return
    if k == 2:      # a bow tie at the collar
        for sx in (-1, 1):
            c.poly([(nx, shirt - 6), (nx + sx * 62, shirt - 40), (nx + sx * 62, shirt + 28)], col, r=10)
        c.circle(nx, shirt - 6, 15, darker(col, 0.1), gloss=False)
        return
    _stroke(c, chain, darker(col, 0.25), 8)
    _stroke(c, chain, col, 5)
    py = low + 20
    if k == 3:
        c.path(heart_path(nx, py, 24), 'ff3b6b', box=(nx - 26, py - 24, 52, 46))
    elif k == 4:
        c.poly(star_points(nx, py, 28, 12, 5), 'ffd23f', r=3)
    else:
        c.poly([(nx, py - 24), (nx + 20, py), (nx, py + 26), (nx - 20, py)], '3d9df2', r=3)


# -- glasses (320 x 200): the lenses on her eyes, near the picture's top edge
def _glasses(c, k, col):
    (lx, ly), (rx, ry) = EYES
    w = 8
    lens_fill = dict(fill='#bfe9ff', fill_opacity='0.35', stroke=hexc(col), stroke_width=fmt(w),
                     stroke_linejoin='round')
    for x, y in ((lx, ly), (rx, ry)):
        if k == 2:
            c.add(el('path', d=heart_path(x, y + 2, 38), **lens_fill))
        elif k == 4:
            c.add(el('polygon', points=' '.join('%s,%s' % (fmt(px), fmt(py))
                                                for px, py in star_points(x, y + 3, 40, 22, 5)), **lens_fill))
        elif k == 5:
            s = -1 if x < 160 else 1
            # a cat's-eye lens: swept up at the outer corner
            pts_ = [(x - s * 46, y - 8), (x, y - 40), (x + s * 56, y - 32), (x + s * 52, y + 36), (x, y + 36),
                    (x - s * 52, y + 30), (x - s * 46, y - 8)]
            d = 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % tuple(fmt(v) for pt in pts_ for v in pt)
            c.add(el('path', d=d, **lens_fill))
        else:
            c.add(el('ellipse', cx=x, cy=y, rx=50, ry=36, **lens_fill))
    mid = (lx + rx) / 2
    _stroke(c, 'M%s,%s Q%s,%s %s,%s' % (fmt(mid - 24), fmt(ly - 4), fmt(mid), fmt(ly - 18), fmt(mid + 24),
                                        fmt(ly - 4)), col, w)
    for x0, x1 in ((lx - 50, 6), (rx + 50, 314)):
        c.line(x0, ly - 8, x1, ly - 14, col, w)


DRAW = {1: _dress, 2: _hold, 3: _hat, 4: _necklace, 5: _glasses}
WORN_SIZE = {1: (600, 560), 2: (260, 360), 3: (480, 300), 4: (300, 180), 5: (320, 200)}


@picture('dress_item')
def dress_item(p):
    """Item `item` (default the family index) of category `cat` (1 dresses, 2 things to hold,
    3 hats, 4 necklaces, 5 glasses) in colour `color`: laid out to be worn, or with icon=1 fitted
    into the picture as a button's icon."""
    w, h = p.size
    c = Canvas(w, h)
    cat = p.int('cat', 1)
    k = p.int('item', p.i or 1)
    col = p.color('color', 'ff7eb6')
    draw = DRAW.get(cat, _dress)
    if not p.bool('icon'):
        draw(c, k, col)
        return c.to_svg()
    # The worn drawing, with the outline weight of its own size, scaled into the icon.
    ww, wh = WORN_SIZE.get(cat, (w, h))
    bx, by, bw, bh = ICON_BOX.get((cat, k), ICON_BOX.get(cat, (0, 0, ww, wh)))
    scale = min(w * 0.86 / bw, h * 0.86 / bh)
    c.unit = max(2.0, min(ww, wh) / 60.0)
    saved = c.sub()
    draw(c, k, col)
    inner = c.end_sub(saved)
    c.group(inner, transform='translate(%s,%s) scale(%s) translate(%s,%s)' % (
        fmt(w / 2), fmt(h / 2), fmt(scale), fmt(-(bx + bw / 2)), fmt(-(by + bh / 2))))
    return c.to_svg()
