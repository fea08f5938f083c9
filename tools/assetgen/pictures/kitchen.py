"""Kitchen pictures: bowls and their contents, dough and tools, the stove, the chocolate
melter, tongs and the decorating layers of the donut."""

import math

from registry import picture
from svg import Canvas, darker, lighter, mix, hexc, el, fmt, smooth_closed_path, star_points
import pictures.lib as lib
from pictures.common import Rand

CHOCOLATE = {1: '8f3800', 2: '00912c', 3: '009485', 4: '0082ea', 5: 'ef0095'}


def choc(p):
    return CHOCOLATE.get(p.int('choc', 1), '8f3800')


@picture('bowl')
def bowl(p):
    """A bowl seen from the front and a little above. rim=cx,cy,rx,ry gives the opening (pixels,
    y from the bottom), so that contents placed there sit inside it."""
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', 'e8f4ff')
    m = c.unit * 2
    cx, cy_b, rx, ry = p.floats('rim', [w / 2, h * 0.6, w / 2 - m, h * 0.2])
    cy = h - cy_b
    if p.bool('handle'):
        c.rect(cx + rx * 0.9, cy - ry * 0.15, w - (cx + rx * 0.9) - m, ry * 0.3, '555566', r=ry * 0.15)
    body = 'M%s,%s A%s,%s 0 0 0 %s,%s Z' % (fmt(cx - rx), fmt(cy), fmt(rx), fmt(h - m - cy), fmt(cx + rx), fmt(cy))
    c.path(body, col, box=(cx - rx, cy, 2 * rx, h - m - cy))
    c.ellipse(cx, cy, rx, ry, lighter(col, 0.2), gloss=False, shadow=False)
    c.plain('ellipse', cx=cx, cy=cy + ry * 0.06, rx=rx * 0.9, ry=ry * 0.82,
            fill=hexc(p.color('inside', darker(col, 0.12))))
    if 'liquid' in p:
        c.plain('ellipse', cx=cx, cy=cy + ry * 0.1, rx=rx * 0.8, ry=ry * 0.66, fill=hexc(p.color('liquid')))
    if 'stripe' in p:
        c.add(el('path', d='M%s,%s A%s,%s 0 0 0 %s,%s' % (fmt(cx - rx * 0.95), fmt(cy + (h - cy) * 0.35),
                                                        fmt(rx), fmt((h - cy) * 0.5), fmt(cx + rx * 0.95),
                                                        fmt(cy + (h - cy) * 0.35)),
                 stroke=hexc(p.color('stripe')), stroke_width=fmt(h * 0.04), fill='none'))
    return c.to_svg()


@picture('food')
def food(p):
    """Bowl contents and toppings by kind: yolk, butter, pile, chocpieces, pool, batter, glaze,
    cream, toppings."""
    w, h = p.size
    c = Canvas(w, h)
    kind = p.str('kind', 'pool')
    col = p.color('color', 'ffffff')
    m = c.unit * 1.5
    rnd = Rand(p.name)
    if kind == 'yolk':
        c.path(smooth_closed_path([(w * 0.1, h * 0.5), (w * 0.3, h * 0.12), (w * 0.7, h * 0.1), (w * 0.92, h * 0.45),
                                   (w * 0.7, h * 0.88), (w * 0.3, h * 0.9)]), 'fffaf0', box=(0, 0, w, h), outline=False)
        c.circle(w * 0.5, h * 0.5, min(w, h) * 0.26, 'ffb300')
    elif kind == 'butter':
        lib.THINGS['butter'](c, w / 2, h / 2, min(w, h) * 1.1, 'ffe680')
    elif kind == 'pile':
        c.path('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (fmt(m), fmt(h - m), fmt(w * 0.25), fmt(h * 0.1), fmt(w / 2),
                                                       fmt(m), fmt(w * 0.75), fmt(h * 0.1), fmt(w - m), fmt(h - m)),
               col, box=(0, 0, w, h))
        for _ in range(14):
            c.plain('circle', cx=rnd.uniform(w * 0.2, w * 0.8), cy=rnd.uniform(h * 0.4, h * 0.9), r=w * 0.015,
                    fill=hexc(darker(col, 0.15)))
    elif kind == 'chocpieces':
        for k in range(4):
            x, y = w * (0.3 + 0.4 * (k % 2)), h * (0.32 + 0.36 * (k // 2))
            c.rect(x - w * 0.18, y - h * 0.16, w * 0.36, h * 0.3, col, r=w * 0.04)
    elif kind == 'pool':
        # alpha below 1: a clear liquid (the frying oil) through which what is in it shows
        alpha = p.float('alpha', 1.0)
        c.ellipse(w / 2, h / 2, w / 2 - m, h / 2 - m, col, gloss=True, shadow=False,
                  opacity=fmt(alpha) if alpha < 1 else None)
    elif kind == 'batter':
        stage = p.int('stage', 1)
        c.ellipse(w / 2, h / 2, w / 2 - m, h / 2 - m, mix('f7e1b5', col, stage / 8), shadow=False, gloss=False)
        lumps = max(0, 8 - stage)
        for k in range(lumps):
            a = k * 2.4
            lib.draw(c, ['egg', 'butter', 'chocolate'][k % 3], w / 2 + w * 0.28 * math.cos(a),
                     h / 2 + h * 0.25 * math.sin(a), min(w, h) * 0.18)
        for k in range(3):
            c.add(el('path', d='M%s,%s A%s,%s 0 0 1 %s,%s' % (fmt(w / 2 - w * 0.3 + k * w * 0.1), fmt(h / 2),
                                                            fmt(w * 0.2), fmt(h * 0.15), fmt(w / 2 + w * 0.2),
                                                            fmt(h / 2 - h * 0.05 * k)),
                     stroke=hexc(darker(col, 0.2)), stroke_width=fmt(w * 0.015), fill='none', opacity='0.7'))
    elif kind in ('glaze', 'cream', 'toppings'):
        s = min(w, h)
        r = s * 0.47 * p.float('ring', 1.0)
        rin = s * 0.16
        cx, cy = w / 2, h / 2
        if kind == 'glaze':
            pts = []
            for k in range(24):
                a = k * math.pi * 2 / 24
                rr = r * (0.86 if k % 2 else 0.95)
                pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
            inner = 'M%s,%s a%s,%s 0 1,1 %s,0 a%s,%s 0 1,1 %s,0 Z' % (
                fmt(cx - rin * 1.3), fmt(cy), fmt(rin * 1.3), fmt(rin * 1.3), fmt(2.6 * rin), fmt(rin * 1.3),
                fmt(rin * 1.3), fmt(-2.6 * rin))
            c.fancy(('path', dict(d=smooth_closed_path(pts) + inner, fill_rule='evenodd')), col, shadow=False,
                    gloss_box=(cx - r, cy - r, 2 * r, 2 * r))
        elif kind == 'cream':
            for k in range(12):
                a = k * math.pi * 2 / 12
                rr = (r + rin) / 2
                c.circle(cx + rr * math.cos(a), cy + rr * math.sin(a), s * 0.07, col, shadow=k == 0)
        else:
            style = p.str('style', 'sprinkles')
            for k in range(34):
                a = rnd.uniform(0, 6.283)
                rr = rnd.uniform(rin * 1.4, r * 0.85)
                x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
                cc = rnd.pick(['ffffff', 'ffe14d', '3d9df2', '7bd148', 'ff5a5f', 'a26bf5']) if col == 'rainbow' else col
                if style == 'sprinkles':
                    c.add(el('rect', x=x - s * 0.03, y=y - s * 0.01, width=s * 0.06, height=s * 0.02, rx=s * 0.01,
                             fill=hexc(cc), transform='rotate(%d %s %s)' % (rnd.uniform(0, 180), fmt(x), fmt(y))))
                elif style == 'stars':
                    c.poly(star_points(x, y, s * 0.035, s * 0.015), cc, r=1, shadow=False)
                elif style == 'hearts':
                    lib.THINGS['heart'](c, x, y, s * 0.06, cc)
                else:
                    c.plain('circle', cx=x, cy=y, r=s * 0.02, fill=hexc(cc))
    return c.to_svg()


@picture('donut_pic')
def donut_pic(p):
    w, h = p.size
    c = Canvas(w, h)
    s = min(w, h) - c.unit * 4
    if p.bool('cut'):
        r = s * 0.47
        for rr in (r, s * 0.16):
            c.add(el('circle', cx=w / 2, cy=h / 2, r=rr, fill='none', stroke='#8a5a2b', stroke_width=fmt(c.unit * 1.4),
                     stroke_dasharray='%s %s' % (fmt(c.unit * 3), fmt(c.unit * 2))))
        return c.to_svg()
    dough = p.color('dough', 'f1d19a')
    lib.donut(c, w / 2, h / 2, s, dough=dough, icing=p.get('icing'), sprinkles=p.bool('sprinkles'),
              fried=p.bool('fried'))
    if p.bool('raw'):
        _raw_dough(c, w / 2, h / 2, s, dough, Rand(p.name))
    return c.to_svg()


def _raw_dough(c, cx, cy, s, dough, rnd):
    """Round dough: darker towards both edges of the ring, a soft light crest along its middle
    and a dusting of flour, so that a cut ring reads as a soft raw donut, not a flat washer."""
    r, rin = s * 0.47, s * 0.16
    ring = ('M%s,%s a%s,%s 0 1,0 %s,0 a%s,%s 0 1,0 %s,0 Z M%s,%s a%s,%s 0 1,1 %s,0 a%s,%s 0 1,1 %s,0 Z' % (
        fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(2 * r), fmt(r), fmt(r), fmt(-2 * r),
        fmt(cx - rin), fmt(cy), fmt(rin), fmt(rin), fmt(2 * rin), fmt(rin), fmt(rin), fmt(-2 * rin)))
    c.add(el('path', d=ring, fill_rule='evenodd', fill=c.radial(dough, mix(dough, '9a5a22', 0.6), 0.5, 0.5, 0.0, 0.6)))
    c.add(el('circle', cx=cx, cy=cy, r=rin * 1.08, fill='none', stroke=hexc(darker(dough, 0.3)),
             stroke_width=fmt(s * 0.03), opacity='0.6'))
    mid = (r + rin) / 2
    c.add(el('circle', cx=cx, cy=cy, r=mid, fill='none', stroke='#ffffff', stroke_width=fmt(s * 0.07),
             opacity='0.22'))
    for _ in range(22):
        a = rnd.uniform(0, 6.283)
        rr = rnd.uniform(rin * 1.3, r * 0.9)
        c.plain('circle', cx=cx + rr * math.cos(a), cy=cy + rr * math.sin(a), r=s * rnd.uniform(0.006, 0.012),
                fill='#ffffff', opacity='0.75')


@picture('slab')
def slab(p):
    """A flat rounded slab: rolled dough or a wooden board."""
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', 'f6dfb0')
    m = c.unit * 2
    c.rect(m, m, w - 2 * m, h - 2.6 * m, col, r=min(w, h) * p.float('round', 0.2))
    if p.bool('grain'):
        for k in range(6):
            y = h * (0.15 + 0.13 * k)
            c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(w * 0.1), fmt(y), fmt(w * 0.5), fmt(y + h * 0.03),
                                                        fmt(w * 0.9), fmt(y)), stroke=hexc(darker(col, 0.2)),
                     stroke_width=fmt(c.unit), fill='none', opacity='0.6'))
    if p.bool('flour'):
        rnd = Rand(p.name)
        for _ in range(30):
            c.plain('circle', cx=rnd.uniform(m * 4, w - m * 4), cy=rnd.uniform(m * 4, h - m * 4), r=rnd.uniform(2, 6),
                    fill='#ffffff', opacity='0.6')
    return c.to_svg()


@picture('rolling_pin')
def rolling_pin(p):
    w, h = p.size
    c = Canvas(w, h)
    m = c.unit * 2
    for sx in (0, 1):
        x = m if sx == 0 else w - m - w * 0.14
        c.rect(x, h * 0.3, w * 0.14, h * 0.4, 'a0683a', r=h * 0.18)
    c.rect(w * 0.15, m, w * 0.7, h - 2.6 * m, 'f2c98a', r=(h - 2 * m) / 2.2)
    return c.to_svg()


@picture('egg_tray')
def egg_tray(p):
    w, h = p.size
    c = Canvas(w, h)
    m = c.unit * 2
    c.rect(m, m, w - 2 * m, h - 2.6 * m, 'c9b08a', r=h * 0.15)
    for s in p.list('cups', sep=';'):
        x, y = (float(v) for v in s.split(','))
        c.plain('ellipse', cx=x, cy=h - y + 8, rx=58, ry=52, fill=hexc(darker('c9b08a', 0.25)))
    return c.to_svg()


@picture('use_egg')
def use_egg(p):
    """The egg in hand: 1 whole, 2 cracked, 3 opening with the yolk dropping, 4 more, 5 empty halves."""
    w, h = p.size
    c = Canvas(w, h)
    st = p.int('stage', 1)
    col = 'fff1dc'
    if st <= 2:
        lib.THINGS['egg'](c, w / 2, h * 0.45, min(w, h * 0.85) * 0.95, col)
        if st == 2:
            c.polyline([(w * 0.2, h * 0.42), (w * 0.35, h * 0.5), (w * 0.5, h * 0.4), (w * 0.65, h * 0.5),
                        (w * 0.8, h * 0.42)], '6b4226', c.unit * 1.2)
    else:
        gap = {3: 0.1, 4: 0.18, 5: 0.24}[st]
        for sx in (-1, 1):
            cx = w / 2 + sx * w * gap
            c.path('M%s,%s A%s,%s 0 0 1 %s,%s L%s,%s L%s,%s Z' % (
                fmt(cx - w * 0.22), fmt(h * 0.45), fmt(w * 0.22), fmt(h * 0.3), fmt(cx + w * 0.22), fmt(h * 0.45),
                fmt(cx + w * 0.1), fmt(h * 0.4), fmt(cx - w * 0.1), fmt(h * 0.47)), col,
                box=(cx - w * 0.22, h * 0.15, w * 0.44, h * 0.3))
        if st in (3, 4):
            c.circle(w / 2, h * (0.62 if st == 3 else 0.8), min(w, h) * 0.12, 'ffb300')
    return c.to_svg()


@picture('bottle')
def bottle(p):
    """Milk bottle with its opening at the top centre."""
    w, h = p.size
    c = Canvas(w, h)
    m = c.unit * 2
    c.rect(w * 0.36, m, w * 0.28, h * 0.12, '3d9df2', r=w * 0.05)
    c.path('M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z' % (
        fmt(w * 0.38), fmt(h * 0.12), fmt(w * 0.38), fmt(h * 0.22), fmt(m), fmt(h * 0.3), fmt(m), fmt(h * 0.42),
        fmt(m), fmt(h - m), fmt(m), fmt(h - m), fmt(w - m), fmt(h - m), fmt(w - m), fmt(h * 0.42),
        fmt(w - m), fmt(h * 0.3), fmt(w * 0.62), fmt(h * 0.22)) + '', 'ffffff', box=(m, h * 0.12, w - 2 * m, h * 0.88))
    c.plain('rect', x=m * 1.5, y=h * 0.5, width=w - 3 * m, height=h * 0.22, fill='#3d9df2', opacity='0.9')
    c.text(w / 2, h * 0.61, 'MILK', w * 0.2)
    return c.to_svg()


@picture('spoon')
def spoon(p):
    """Wooden spoon lying diagonally: bowl at the bottom left, handle to the top right."""
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', 'd9a05b')
    s = min(w, h)
    saved = c.sub()
    L = math.hypot(w, h) * 0.9
    c.rect(-s * 0.04, -L * 0.45, s * 0.08, L * 0.62, col, r=s * 0.04)
    c.ellipse(0, L * 0.26, s * 0.14, s * 0.2, col)
    inner = c.end_sub(saved)
    ang = math.degrees(math.atan2(w, h))
    c.group(inner, transform='translate(%s %s) rotate(%s)' % (fmt(w / 2), fmt(h / 2), fmt(ang)))
    return c.to_svg()


@picture('cutter')
def cutter(p):
    """Round donut cutter with a knob handle; the ring centre sits `ring_y` px above the bottom."""
    w, h = p.size
    c = Canvas(w, h)
    ry_b = p.float('ring_y', h * 0.5)
    cy = h - ry_b
    r = min(w / 2, ry_b) - c.unit * 3
    c.rect(w / 2 - w * 0.08, c.unit * 2, w * 0.16, cy - r + c.unit * 2, 'ff5a5f', r=w * 0.06)
    c.circle(w / 2, c.unit * 2 + w * 0.08, w * 0.1, 'ff5a5f')
    c.add(el('circle', cx=w / 2, cy=cy, r=r, fill='#ffffff', fill_opacity='0.15', stroke='#b0bec5',
             stroke_width=fmt(r * 0.14)))
    c.add(el('circle', cx=w / 2, cy=cy, r=r * 0.36, fill='none', stroke='#b0bec5', stroke_width=fmt(r * 0.1)))
    return c.to_svg()


@picture('stove')
def stove(p):
    w, h = p.size
    c = Canvas(w, h)
    m = c.unit * 2
    c.rect(m, m, w - 2 * m, h - 2.6 * m, 'eceff1', r=w * 0.06)
    c.plain('rect', x=w * 0.08, y=h * 0.06, width=w * 0.84, height=h * 0.7, rx=w * 0.04, fill='#37474f')
    for (fx, fy) in ((0.5, 0.45), (0.25, 0.2), (0.75, 0.2)):
        c.add(el('circle', cx=w * fx, cy=h * fy, r=w * 0.14, fill='none', stroke='#90a4ae', stroke_width=fmt(c.unit * 2)))
    c.plain('rect', x=w * 0.08, y=h * 0.8, width=w * 0.84, height=h * 0.12, rx=w * 0.02, fill='#cfd8dc')
    return c.to_svg()


@picture('knob')
def knob(p):
    w, h = p.size
    c = Canvas(w, h)
    on = p.bool('on')
    r = min(w, h) / 2 - c.unit * 2
    c.circle(w / 2, h / 2, r, 'ff5a5f' if on else '90a4ae')
    saved = c.sub()
    c.rect(w / 2 - r * 0.18, h / 2 - r * 0.85, r * 0.36, r * 1.0, 'ffffff', r=r * 0.1, shadow=False)
    inner = c.end_sub(saved)
    c.group(inner, transform='rotate(%d %s %s)' % (90 if on else 0, fmt(w / 2), fmt(h / 2)))
    return c.to_svg()


@picture('switch')
def switch(p):
    w, h = p.size
    c = Canvas(w, h)
    on = p.bool('on')
    m = c.unit * 2
    c.rect(m, m, w - 2 * m, h - 2.6 * m, 'f5f5f5', r=w * 0.15)
    c.rect(w * 0.3, h * 0.18, w * 0.4, h * 0.6, 'b0bec5', r=w * 0.1, shadow=False)
    c.rect(w * 0.32, h * (0.2 if on else 0.46), w * 0.36, h * 0.3, '7bd148' if on else 'ff5a5f', r=w * 0.08)
    return c.to_svg()


@picture('melter')
def melter(p):
    """Parts of the chocolate melting machine: back, net, glass, top, door (frame 1..3), button."""
    w, h = p.size
    c = Canvas(w, h)
    part = p.str('part', 'back')
    m = c.unit * 2
    col = p.color('color', 'ff7eb6')
    if part == 'back':
        c.rect(m, h * 0.12, w - 2 * m, h * 0.86, col, r=w * 0.08)
        c.plain('rect', x=w * 0.12, y=h * 0.2, width=w * 0.76, height=h * 0.5, rx=w * 0.04, fill='#4a2a3a')
        c.plain('rect', x=w * 0.1, y=h * 0.76, width=w * 0.8, height=h * 0.14, rx=w * 0.03, fill='#ffffff',
                opacity='0.5')
    elif part == 'net':
        c.rect(m, h * 0.4, w - 2 * m, h * 0.2, 'b0bec5', r=h * 0.06, gloss=False)
        for k in range(10):
            c.line(w * (0.08 + 0.09 * k), h * 0.42, w * (0.08 + 0.09 * k), h * 0.58, '607d8b', c.unit)
    elif part == 'glass':
        c.add(el('rect', x=m, y=m, width=w - 2 * m, height=h - 2 * m, rx=w * 0.05, fill='#bfe9ff', fill_opacity='0.28',
                 stroke='#ffffff', stroke_width=fmt(c.unit * 2)))
        c.add(el('path', d='M%s,%s L%s,%s' % (fmt(w * 0.15), fmt(h * 0.8), fmt(w * 0.35), fmt(h * 0.2)),
                 stroke='#ffffff', stroke_opacity='0.6', stroke_width=fmt(c.unit * 3)))
    elif part == 'top':
        c.rect(m, h * 0.2, w - 2 * m, h * 0.6, darker(col, 0.1), r=h * 0.25)
        c.circle(w * 0.85, h * 0.5, h * 0.2, 'ffd23f')
    elif part == 'door':
        # The hatch under the machine, its lid swinging down: shut (1), halfway (2), open and
        # lying at the bottom (3), so that the bowl let down into the hatch shows above it.
        fr = p.int('frame', 1)
        top, inset, lid_h = {1: (0.0, 0.0, 0.18), 2: (0.38, 0.06, 0.16), 3: (0.8, 0.0, 0.16)}[fr]
        if fr > 1:
            for x in (m, w - m - w * 0.05):  # the rails the lid hangs from
                c.rect(x, m, w * 0.05, h * (top + lid_h) - m, darker(col, 0.15), r=w * 0.02, shadow=False,
                       gloss=False)
        y = m + h * top
        c.rect(m + w * inset, y, w - 2 * m - 2 * w * inset, h * lid_h, lighter(col, 0.1), r=h * 0.05)
        c.rect(w * 0.4, y + h * lid_h * 0.4, w * 0.2, h * 0.05, 'ffffff', r=h * 0.02, shadow=False)
    return c.to_svg()


@picture('tongs')
def tongs(p):
    """Kitchen tongs hanging tips down (tips at the bottom centre); loaded=1 holds a donut."""
    w, h = p.size
    c = Canvas(w, h)
    m = c.unit * 2
    gap = w * (0.2 if p.bool('loaded') else 0.12)
    for sx in (-1, 1):
        c.poly([(w / 2 + sx * w * 0.06, m), (w / 2 + sx * w * 0.16, m), (w / 2 + sx * (gap + w * 0.06), h - m * 2),
                (w / 2 + sx * gap, h - m * 2)], 'b0bec5', r=w * 0.02)
    c.rect(w / 2 - w * 0.2, m, w * 0.4, h * 0.12, 'ff5a5f', r=h * 0.04)
    if p.bool('loaded'):
        lib.donut(c, w / 2, h - w * 0.22, w * 0.38, dough='d9963f', fried=True)
    return c.to_svg()


@picture('brush')
def brush(p):
    """Pastry brush: handle up right, bristles at the bottom left."""
    w, h = p.size
    c = Canvas(w, h)
    saved = c.sub()
    L = math.hypot(w, h) * 0.85
    s = min(w, h)
    c.rect(-s * 0.05, -L * 0.5, s * 0.1, L * 0.62, 'a0683a', r=s * 0.05)
    c.rect(-s * 0.1, L * 0.1, s * 0.2, s * 0.08, 'b0bec5', r=s * 0.02)
    c.poly([(-s * 0.12, L * 0.17), (s * 0.12, L * 0.17), (s * 0.15, L * 0.42), (-s * 0.15, L * 0.42)], 'ffe0a0', r=s * 0.04)
    inner = c.end_sub(saved)
    c.group(inner, transform='translate(%s %s) rotate(45)' % (fmt(w / 2), fmt(h / 2)))
    return c.to_svg()
