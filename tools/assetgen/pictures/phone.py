"""Phone-like pictures: device bodies with see-through or painted screens, status icons, the
talking shapes and vehicles of the toy phone and their face parts, contact rows, callers,
chat bubbles and side arrows."""

import math

from registry import picture
from svg import Canvas, darker, lighter, hexc, el, fmt, star_points, regular_polygon, heart_path, \
    rounded_polygon_path
import pictures.lib as lib
from pictures.icons import icon


def _box(p, key, d=None):
    v = p.floats(key, d)
    return v if v else None


@picture('device')
def device(p):
    """A phone body; screen=x,y,w,h (top-left pixels) is see-through unless screen_color is given.
    On a painted screen, twinkles=N scatters little stars (off the band clear=y0,y1) and
    cushion=x,y,rx,ry puts a cushion whose top middle is (x, y)."""
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', '3d9df2')
    m = c.unit * 2
    r = min(w, h) * p.float('round', 0.1)
    scr = _box(p, 'screen')
    outer = 'M%s,%s h%s a%s,%s 0 0 1 %s,%s v%s a%s,%s 0 0 1 %s,%s h%s a%s,%s 0 0 1 %s,%s v%s a%s,%s 0 0 1 %s,%s Z' % (
        fmt(m + r), fmt(m), fmt(w - 2 * m - 2 * r), fmt(r), fmt(r), fmt(r), fmt(r), fmt(h - 3 * m - 2 * r), fmt(r),
        fmt(r), fmt(-r), fmt(r), fmt(-(w - 2 * m - 2 * r)), fmt(r), fmt(r), fmt(-r), fmt(-r), fmt(-(h - 3 * m - 2 * r)),
        fmt(r), fmt(r), fmt(r), fmt(-r))
    hole = ''
    if scr and not p.get('screen_color'):
        x, y, sw, sh = scr
        rr = min(sw, sh) * 0.06
        hole = 'M%s,%s h%s a%s,%s 0 0 1 %s,%s v%s a%s,%s 0 0 1 %s,%s h%s a%s,%s 0 0 1 %s,%s v%s a%s,%s 0 0 1 %s,%s Z' % (
            fmt(x + rr), fmt(y), fmt(sw - 2 * rr), fmt(rr), fmt(rr), fmt(rr), fmt(rr), fmt(sh - 2 * rr), fmt(rr),
            fmt(rr), fmt(-rr), fmt(rr), fmt(-(sw - 2 * rr)), fmt(rr), fmt(rr), fmt(-rr), fmt(-rr), fmt(-(sh - 2 * rr)),
            fmt(rr), fmt(rr), fmt(rr), fmt(-rr))
    c.fancy(('path', dict(d=outer + hole, fill_rule='evenodd')), col, gloss_box=(m, m, w - 2 * m, h - 3 * m))
    if scr:
        x, y, sw, sh = scr
        if p.get('screen_color'):
            c.plain('rect', x=x, y=y, width=sw, height=sh, rx=min(sw, sh) * 0.06,
                    fill=c.grad(lighter(p.color('screen_color'), 0.2), p.color('screen_color')))
        c.add(el('rect', x=x - c.unit, y=y - c.unit, width=sw + 2 * c.unit, height=sh + 2 * c.unit,
                 rx=min(sw, sh) * 0.07, fill='none', stroke=hexc(darker(col, 0.5)), stroke_width=fmt(c.unit * 1.5)))
    if p.bool('speaker', True):
        c.plain('rect', x=w * 0.4, y=m + h * 0.02, width=w * 0.2, height=h * 0.012, rx=h * 0.006, fill='#000000',
                opacity='0.35')
        c.plain('circle', cx=w * 0.66, cy=m + h * 0.026, r=h * 0.008, fill='#000000', opacity='0.35')
    if 'twinkles' in p and scr:
        # little stars and dots over the painted screen, kept off the band `clear` (y0,y1)
        from pictures.common import Rand
        x, y, sw, sh = scr
        rnd = Rand(p.name)
        y0, y1 = p.floats('clear', [0, 0])
        for k in range(p.int('twinkles')):
            tx, ty = rnd.uniform(x + sw * 0.06, x + sw * 0.94), rnd.uniform(y + sh * 0.04, y + sh * 0.96)
            if y0 <= ty <= y1 and abs(tx - (x + sw / 2)) < sw * 0.36:
                continue
            col_k = lib.PALETTE[k % len(lib.PALETTE)]
            if k % 3:
                c.plain('circle', cx=tx, cy=ty, r=sw * rnd.uniform(0.008, 0.016), fill=hexc(col_k), opacity='0.45')
            else:
                c.poly(star_points(tx, ty, sw * 0.03, sw * 0.013), col_k, r=2, shadow=False, outline=False,
                       opacity='0.6')
    if 'cushion' in p:
        # a round cushion for something to stand on: cx, cy (its top middle), rx, ry
        ccx, ccy, crx, cry = p.floats('cushion')
        ccol = p.color('cushion_color', 'ff7eb6')
        c.ellipse(ccx, ccy + cry * 0.35, crx, cry, ccol, stroke_w=c.unit)
        c.plain('ellipse', cx=ccx, cy=ccy + cry * 0.1, rx=crx * 0.8, ry=cry * 0.55, fill=hexc(lighter(ccol, 0.35)))
        for sx in (-1, 1):
            c.circle(ccx + sx * crx * 0.98, ccy + cry * 0.45, cry * 0.22, 'ffd23f', gloss=False, stroke_w=c.unit * 0.7)
    if 'title' in p and scr:
        x, y, sw, sh = scr
        c.text(x + sw / 2, y + sh * p.float('title_y', 0.08), p.str('title'), sw * 0.08, outline='333333')
    if 'thing' in p:
        tx, ty, ts = p.floats('thing_at')
        lib.draw(c, p.str('thing'), tx, ty, ts, p.get('thing_color'))
    if p.bool('face'):
        lib.face(c, w / 2, h * 0.72, w * 0.5)
    return c.to_svg()


@picture('hole_cover')
def hole_cover(p):
    """A background with a see-through rounded window (hole=x,y,w,h, top-left pixels), made
    smaller by inset=left,top,right,bottom so that it fits a device's drawn outline, not its
    picture's margins."""
    from pictures.common import background
    w, h = p.size
    c = Canvas(w, h)
    saved = c.sub()
    background(c, p.str('theme', 'candy'), p.str('seed', p.name))
    inner = c.end_sub(saved)
    x, y, hw, hh = p.floats('hole')
    il, it, ir, ib = p.floats('inset', [0, 0, 0, 0])
    x, y, hw, hh = x + il, y + it, hw - il - ir, hh - it - ib
    r = min(hw, hh) * 0.1
    c.defs.append(el('mask', el('rect', x=0, y=0, width=w, height=h, fill='#ffffff') +
                     el('rect', x=x, y=y, width=hw, height=hh, rx=r, fill='#000000'), id='hole',
                     maskUnits='userSpaceOnUse', x=0, y=0, width=w, height=h))
    c.group(inner, mask='url(#hole)')
    return c.to_svg()


@picture('status_icon')
def status_icon(p):
    """Phone status icons: kind=battery|signal|wifi with a level, battery_body, battery_fill."""
    w, h = p.size
    c = Canvas(w, h)
    kind = p.str('kind')
    lvl = p.int('level', 1)
    col = p.color('color', 'ffffff')
    m = c.unit
    if kind == 'battery':
        c.rect(m, m, w * 0.86, h - 2 * m, '333344', r=h * 0.15, gloss=False)
        c.plain('rect', x=w * 0.88, y=h * 0.32, width=w * 0.1, height=h * 0.36, fill='#333344')
        for k in range(lvl):
            c.plain('rect', x=m * 3 + k * (w * 0.2), y=m * 3, width=w * 0.17, height=h - 6 * m, rx=2,
                    fill='#7bd148' if lvl > 1 else '#ff5a5f')
    elif kind == 'signal':
        n = 3
        for k in range(n):
            bh = (h - 2 * m) * (k + 1) / n
            c.plain('rect', x=m + k * w / n, y=h - m - bh, width=w / n * 0.7, height=bh, rx=2,
                    fill=hexc(col) if k < lvl else '#555566', stroke='#333344', stroke_width='1.5')
    elif kind == 'wifi':
        cx, cy = w / 2, h - m * 2
        for k in range(1, 4):
            r = (h - 3 * m) * k / 3
            c.add(el('path', d='M%s,%s A%s,%s 0 0 1 %s,%s' % (fmt(cx - r * 0.8), fmt(cy - r * 0.6), fmt(r), fmt(r),
                                                            fmt(cx + r * 0.8), fmt(cy - r * 0.6)),
                     stroke=hexc(col) if k < lvl else '#8899aa', stroke_width=fmt(h * 0.1), fill='none',
                     stroke_linecap='round'))
        c.plain('circle', cx=cx, cy=cy - m, r=h * 0.08, fill=hexc(col))
    elif kind == 'battery_body':
        c.add(el('rect', x=m * 2, y=m * 2, width=w * 0.84, height=h - 4 * m, rx=h * 0.18, fill='#222233',
                 fill_opacity='0.4', stroke=hexc(col), stroke_width=fmt(h * 0.1)))
        c.plain('rect', x=w * 0.88, y=h * 0.32, width=w * 0.09, height=h * 0.36, rx=2, fill=hexc(col))
    elif kind == 'battery_fill':
        c.plain('rect', x=0, y=0, width=w, height=h, rx=h * 0.2, fill=c.grad('a5e87a', '4caf50'))
    return c.to_svg()


SHAPES = {1: 'circle', 2: 'square', 3: 'triangle', 4: 'rectangle', 5: 'oval', 6: 'pentagon', 7: 'star',
          8: 'heart', 9: 'diamond'}


def shape_path(kind, w, h, m):
    cx, cy = w / 2, h / 2
    if kind == 'circle':
        return ('circle', dict(cx=cx, cy=cy, r=min(w, h) / 2 - m))
    if kind == 'square':
        s = min(w, h) - 2 * m
        return ('rect', dict(x=cx - s / 2, y=cy - s / 2, width=s, height=s, rx=s * 0.12))
    if kind == 'rectangle':
        return ('rect', dict(x=m, y=h * 0.12, width=w - 2 * m, height=h * 0.8, rx=w * 0.08))
    if kind == 'oval':
        return ('ellipse', dict(cx=cx, cy=cy, rx=w / 2 - m, ry=h / 2 - m))
    if kind == 'triangle':
        return ('path', dict(d=rounded_polygon_path([(cx, m), (w - m, h - m), (m, h - m)], w * 0.08)))
    if kind == 'pentagon':
        return ('path', dict(d=rounded_polygon_path(regular_polygon(cx, cy + h * 0.03, min(w, h) / 2 - m, 5), w * 0.06)))
    if kind == 'star':
        return ('path', dict(d=rounded_polygon_path(star_points(cx, cy + h * 0.04, min(w, h) / 2 - m,
                                                                min(w, h) * 0.24), w * 0.03)))
    if kind == 'heart':
        return ('path', dict(d=heart_path(cx, cy + h * 0.05, min(w, h) * 0.46)))
    return ('path', dict(d=rounded_polygon_path([(cx, m), (w - m, cy), (cx, h - m), (m, cy)], w * 0.06)))


@picture('shape_body')
def shape_body(p):
    w, h = p.size
    c = Canvas(w, h)
    kind = SHAPES.get(p.int('shape', 1), p.str('kind', 'circle'))
    c.fancy(shape_path(kind, w, h, c.unit * 2), p.color('color', 'ff5a5f'), gloss_box=(0, 0, w, h))
    return c.to_svg()


@picture('face_part')
def face_part(p):
    """Face and limb parts: eyes (open/closed), blush, arm (side), leg, mouth 1..3."""
    w, h = p.size
    c = Canvas(w, h)
    part = p.str('part')
    m = c.unit
    if part == 'eyes':
        lib.eyes(c, w / 2, h / 2, min(h * 0.4, w * 0.18), w * 0.28, closed=p.bool('closed'))
    elif part == 'blush':
        lib.cheeks(c, w / 2, h / 2, min(h * 0.45, w * 0.12), w * 0.36)
    elif part == 'arm':
        side = -1 if p.str('side') == 'left' else 1
        col = p.color('color', 'ffd2b0')
        x0 = w * (0.85 if side < 0 else 0.15)
        c.line(x0, h * 0.3, w * (0.25 if side < 0 else 0.75), h * 0.7, darker(col, 0.4), w * 0.26)
        c.line(x0, h * 0.3, w * (0.25 if side < 0 else 0.75), h * 0.7, col, w * 0.18)
        c.circle(w * (0.22 if side < 0 else 0.78), h * 0.74, w * 0.18, col)
    elif part == 'leg':
        col = p.color('color', '555566')
        c.rect(w * 0.3, m, w * 0.4, h * 0.7, col, r=w * 0.15)
        c.ellipse(w * 0.5, h * 0.82, w * 0.45, h * 0.14, p.color('shoe', 'ff5a5f'))
    elif part == 'mouth':
        k = p.int('mouth', 3)
        if k == 1:
            c.ellipse(w / 2, h / 2, w * 0.36, h * 0.4, '8a2b22', gloss=False)
            c.plain('ellipse', cx=w / 2, cy=h * 0.68, rx=w * 0.2, ry=h * 0.14, fill='#ff8a80')
        elif k == 2:
            c.ellipse(w / 2, h / 2, w * 0.3, h * 0.22, '8a2b22', gloss=False)
        else:
            lib.smile(c, w / 2, h * 0.35, w * 0.7)
    return c.to_svg()


@picture('wheel')
def wheel(p):
    w, h = p.size
    c = Canvas(w, h)
    r = min(w, h) / 2 - c.unit
    c.circle(w / 2, h / 2, r, '333333', gloss=False)
    c.circle(w / 2, h / 2, r * 0.55, 'cfd8dc', shadow=False)
    for k in range(5):
        a = k * math.pi * 2 / 5
        c.line(w / 2, h / 2, w / 2 + r * 0.5 * math.cos(a), h / 2 + r * 0.5 * math.sin(a), '78909c', r * 0.12)
    return c.to_svg()


@picture('vehicle')
def vehicle(p):
    """Side view of a toy-phone vehicle, facing left. wheels=x,y;... draws wheels in (pixels from
    the bottom left); kinds: bus, police, tractor, car, taxi, firetruck, jeep, rocket, plane."""
    w, h = p.size
    c = Canvas(w, h)
    kind = p.str('kind', 'car')
    col = p.color('color', 'ff5a5f')
    m = c.unit * 2
    frame = p.int('frame', 0)
    if kind in ('rocket', 'plane'):
        if kind == 'rocket':
            saved = c.sub()
            lib.THINGS['rocket'](c, 0, 0, h * 1.0, col)
            inner = c.end_sub(saved)
            c.group(inner, transform='translate(%s %s) rotate(0) scale(%s %s)' % (fmt(w / 2), fmt(h / 2), '1', '1'))
        else:
            lib.THINGS['plane'](c, w / 2, h / 2, min(w, h * 1.8), col)
        lib.face(c, w * 0.55, h * 0.45, h * 0.35)
        return c.to_svg()
    bottom = h * 0.62
    if kind == 'bus':
        c.rect(m, h * 0.1, w - 2 * m, bottom - h * 0.1, col, r=h * 0.12)
        for k in range(4):
            c.plain('rect', x=w * (0.2 + 0.18 * k), y=h * 0.2, width=w * 0.13, height=h * 0.2, rx=6, fill='#bfe9ff')
        c.plain('rect', x=w * 0.04, y=h * 0.2, width=w * 0.1, height=h * 0.28, rx=6, fill='#bfe9ff')
    elif kind in ('car', 'taxi', 'police', 'jeep'):
        c.rect(m, h * 0.32, w - 2 * m, bottom - h * 0.32, col, r=h * 0.12)
        c.poly([(w * 0.2, h * 0.34), (w * 0.3, h * 0.08), (w * 0.72, h * 0.08), (w * 0.85, h * 0.34)], col,
               r=h * 0.06, shadow=False)
        c.plain('rect', x=w * 0.3, y=h * 0.13, width=w * 0.19, height=h * 0.18, rx=5, fill='#bfe9ff')
        c.plain('rect', x=w * 0.53, y=h * 0.13, width=w * 0.22, height=h * 0.18, rx=5, fill='#bfe9ff')
        if kind == 'taxi':
            c.rect(w * 0.42, h * 0.0 + m, w * 0.16, h * 0.09, '333333', r=4, shadow=False)
            for k in range(6):
                c.plain('rect', x=w * (0.1 + k * 0.13), y=h * 0.45, width=w * 0.06, height=h * 0.06, fill='#333333')
        if kind == 'police':
            lights = ('ff3b3b', '3d9df2') if frame == 0 else ('3d9df2', 'ff3b3b')
            c.rect(w * 0.42, m, w * 0.08, h * 0.08, lights[0], r=4, shadow=False)
            c.rect(w * 0.5, m, w * 0.08, h * 0.08, lights[1], r=4, shadow=False)
            c.plain('rect', x=m, y=h * 0.42, width=w - 2 * m, height=h * 0.06, fill='#ffffff')
        if kind == 'jeep':
            c.rect(w * 0.85, h * 0.3, w * 0.12, h * 0.22, '555555', r=6, shadow=False)
    elif kind == 'tractor':
        c.rect(w * 0.05, h * 0.35, w * 0.7, bottom - h * 0.35, col, r=h * 0.08)
        c.rect(w * 0.45, h * 0.02 + m, w * 0.32, h * 0.36, col, r=h * 0.06)
        c.plain('rect', x=w * 0.5, y=h * 0.08, width=w * 0.22, height=h * 0.2, rx=5, fill='#bfe9ff')
        c.rect(w * 0.12, h * 0.12, w * 0.06, h * 0.25, '555555', r=4, shadow=False)
    elif kind == 'firetruck':
        c.rect(m, h * 0.22, w - 2 * m, bottom - h * 0.22, col, r=h * 0.08)
        c.plain('rect', x=w * 0.04, y=h * 0.3, width=w * 0.2, height=h * 0.18, rx=5, fill='#bfe9ff')
        c.line(w * 0.35, h * 0.16, w * 0.95, h * 0.08, 'cfd8dc', h * 0.05)
        for k in range(6):
            c.line(w * (0.4 + 0.09 * k), h * 0.17 - k * h * 0.014, w * (0.4 + 0.09 * k), h * 0.1 - k * h * 0.014,
                   'cfd8dc', h * 0.02)
        lit = frame % 3
        for k in range(3):
            c.rect(w * (0.3 + 0.06 * k), h * 0.12, w * 0.05, h * 0.08, 'ffd23f' if k == lit else '3d9df2', r=3,
                   shadow=False)
    lib.face(c, w * 0.16, bottom * 0.72, h * 0.3)
    for s in p.list('wheels', sep=';'):
        x, y, r = (float(v) for v in s.split(','))
        c.circle(x, h - y, r, '333333', gloss=False)
        c.circle(x, h - y, r * 0.5, 'cfd8dc', shadow=False)
    return c.to_svg()


@picture('contact_row')
def contact_row(p):
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', 'ffffff')
    m = c.unit * 2
    c.rect(m, m, w - 2 * m, h - 2.6 * m, col, r=h * 0.3, gloss=False)
    lib.draw(c, p.str('thing', 'cat'), h * 0.6, h / 2, h * 0.8)
    c.text(h * 1.2 + (w - h * 1.2) / 2, h / 2, p.str('label'), h * 0.34, color='333333', anchor='middle')
    icon(c, 'call', w - h * 0.55, h / 2, h * 0.5, '4caf50')
    return c.to_svg()


@picture('caller')
def caller(p):
    """A caller bust (animal friend) without a mouth: the talking lips are a separate picture."""
    w, h = p.size
    c = Canvas(w, h)
    kind = p.str('thing', 'cat')
    c.path('M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z' % (fmt(w * 0.08), fmt(h), fmt(w * 0.1), fmt(h * 0.62),
                                                         fmt(w / 2), fmt(h * 0.6), fmt(w / 2), fmt(h * 0.6),
                                                         fmt(w * 0.9), fmt(h * 0.62), fmt(w * 0.92), fmt(h)),
           p.color('shirt', '3d9df2'), box=(w * 0.08, h * 0.6, w * 0.84, h * 0.4))
    lx, ly = p.floats('lips', [w / 2, h * 0.6])
    r = p.float('head_r', min(w, h) * 0.3)
    lib.animal_face(c, kind, lx, (h - ly) - r * 0.42, r / 0.42, mouth=False)
    return c.to_svg()


@picture('lips')
def lips(p):
    w, h = p.size
    c = Canvas(w, h)
    k = p.int('frame', 1)
    open_ = {1: 0.08, 2: 0.28, 3: 0.45}[k]
    c.ellipse(w / 2, h / 2, w * 0.42, h * (0.18 + open_ * 0.6), 'e53950')
    c.plain('ellipse', cx=w / 2, cy=h / 2, rx=w * 0.3, ry=max(2, h * open_ * 0.7), fill='#5a1020')
    return c.to_svg()


@picture('chat_bubble')
def chat_bubble(p):
    """Chat message: the sender's face on one side, a speech bubble with room for an emoji."""
    w, h = p.size
    c = Canvas(w, h)
    side = p.str('side', 'left')
    col = p.color('color', 'ffffff')
    ex, ey = p.floats('emoji_at')
    ey = h - ey
    bw, bh = w * 0.62, h * 0.86
    bx = ex - bw / 2
    by = max(c.unit * 2, ey - bh / 2)
    bh = min(bh, h - by - c.unit * 3)
    c.rect(bx, by, bw, bh, col, r=bh * 0.3)
    tail_x = bx if side == 'left' else bx + bw
    c.poly([(tail_x, by + bh * 0.55), (tail_x + (-1 if side == 'left' else 1) * w * 0.07, by + bh * 0.85),
            (tail_x + (1 if side == 'left' else -1) * w * 0.06, by + bh * 0.75)], col, r=3, shadow=False)
    fx = w * 0.14 if side == 'left' else w * 0.86
    lib.draw(c, p.str('thing', 'bear'), fx, h * 0.55, min(w * 0.26, h * 0.8))
    return c.to_svg()


@picture('side_arrow')
def side_arrow(p):
    """A chunky arrow pointing left or right."""
    w, h = p.size
    c = Canvas(w, h)
    m = c.unit * 1.5
    pts = [(m, h / 2), (w * 0.55, m), (w * 0.55, h * 0.3), (w - m, h * 0.3), (w - m, h * 0.7), (w * 0.55, h * 0.7),
           (w * 0.55, h - m * 2)]
    if p.str('dir', 'right') == 'right':
        pts = [(w - x, y) for x, y in pts]
    c.poly(pts, p.color('color', 'ffb400'), r=min(w, h) * 0.06)
    return c.to_svg()


@picture('key')
def key(p):
    """A toy-phone key: a rounded button showing a shape (shape=1..9) or a thing."""
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', 'ffb400')
    m = c.unit * 2
    c.rect(m, m, w - 2 * m, h - 2.6 * m, col, r=min(w, h) * 0.25)
    c.plain('rect', x=m * 3, y=m * 3, width=w - 6 * m, height=h - 7 * m, rx=min(w, h) * 0.2, fill='#ffffff',
            opacity='0.85')
    if 'shape' in p:
        s = min(w, h) * 0.6
        saved = c.sub()
        c.fancy(shape_path(SHAPES[p.int('shape')], s, s, c.unit), p.color('shape_color', 'ff5a5f'),
                gloss_box=(0, 0, s, s))
        inner = c.end_sub(saved)
        c.group(inner, transform='translate(%s %s)' % (fmt((w - s) / 2), fmt((h - s) / 2 - m * 0.4)))
    if 'thing' in p:
        lib.draw(c, p.str('thing'), w / 2, h / 2 - m * 0.4, min(w, h) * 0.66, p.get('thing_color'))
    return c.to_svg()
