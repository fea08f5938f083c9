"""Shared picture templates: backgrounds, panels, buttons, labelled things, badges, markers."""

import math
import zlib

from registry import picture
from svg import Canvas, darker, lighter, hexc, el, fmt, star_points, heart_path
import pictures.lib as lib
from pictures.icons import icon


class Rand:
    """Small deterministic generator, seeded from a picture's name."""

    def __init__(self, seed):
        self.s = (zlib.crc32(str(seed).encode()) or 1) & 0xffffffff

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7fffffff
        return self.s / 0x7fffffff

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def pick(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


THEMES = {
    'road': ('8fd3ff', 'e6f7ff'),
    'sky': ('8fd3ff', 'e6f7ff'), 'garden': ('9be7ff', 'c9f29b'), 'kitchen': ('ffe9c7', 'ffd199'),
    'room': ('ffd6e8', 'f7b2d0'), 'night': ('1d2b64', '5b3f8f'), 'space': ('0b1033', '3a2a6b'),
    'sea': ('7fd8ff', '1f6fb2'), 'stage': ('5b2a86', 'c0392b'), 'city': ('ffcf99', 'ff9a8b'),
    'candy': ('ffe0f0', 'd6f0ff'), 'wood': ('f3d2a2', 'c8935a'), 'snow': ('d6ecff', 'ffffff'),
    'farm': ('a8e6ff', 'f6e58d'), 'forest': ('b8f2c8', '5fb878'), 'desk': ('fff3d6', 'f2d4a8'),
    'jungle': ('bdf5a8', '3f9b52'), 'meadow': ('c4f1ff', '9ee37d'), 'sunset': ('ff9a8b', 'ffd86f'),
}


def _clouds(c, rnd, n, y0, y1, scale=1.0, avoid=None):
    """n clouds between rows y0 and y1; none across the band `avoid` (y, y) that a title needs."""
    for _ in range(n):
        x, y, s = rnd.uniform(0, c.w), rnd.uniform(y0, y1), rnd.uniform(120, 240) * scale
        if avoid and avoid[0] - s * 0.3 < y < avoid[1] + s * 0.3:
            y = avoid[1] + s * 0.3 + (y - avoid[0]) * 0.5
        lib.draw(c, 'cloud', x, y, s, 'ffffff')


def _hills(c, base, y, amp, col, rnd):
    """Rolling hills: a smooth curve through points along the row y, closed below the picture."""
    n = 6
    top = [(-c.w * 0.1, y)] + [(c.w * k / n, y - amp * (0.5 + 0.5 * math.sin(k * 1.7 + rnd.uniform(0, 3))))
                               for k in range(n + 1)] + [(c.w * 1.1, y)]
    d = ['M%s,%s' % (fmt(float(top[0][0])), fmt(float(top[0][1])))]
    for i in range(len(top) - 1):
        p0, p1, p2 = top[max(0, i - 1)], top[i], top[i + 1]
        p3 = top[min(len(top) - 1, i + 2)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append('C%s,%s %s,%s %s,%s' % tuple(fmt(float(v)) for v in (*c1, *c2, *p2)))
    d.append('L%s,%s L%s,%s Z' % (fmt(c.w * 1.1), fmt(c.h + c.unit * 2), fmt(-c.w * 0.1), fmt(c.h + c.unit * 2)))
    c.add(el('path', d=''.join(d), fill=c.grad(lighter(col, 0.15), darker(col, 0.1)), stroke=hexc(darker(col, 0.3)),
             stroke_width=fmt(c.unit)))


def background(c, theme, name, top=None, bottom=None, deco=True, keep_clear=None):
    t, b = THEMES.get(theme, THEMES['sky'])
    t, b = top or t, bottom or b
    c.add(el('rect', x=0, y=0, width=c.w, height=c.h, fill=c.grad(t, b)))
    rnd = Rand(name)
    if not deco:
        return
    W, H = c.w, c.h
    if theme in ('sky', 'garden', 'farm', 'meadow', 'forest', 'jungle', 'sunset'):
        lib.draw(c, 'sun', W * 0.82, H * 0.1, W * 0.22)
        _clouds(c, rnd, 4, H * 0.08, H * 0.4, avoid=keep_clear)
        greens = {'forest': '3f9b52', 'jungle': '2e7d32', 'farm': '9ccc65'}.get(theme, '7bd148')
        _hills(c, rnd, H * 0.82, H * 0.06, lighter(greens, 0.15), rnd)
        _hills(c, rnd, H * 0.9, H * 0.04, greens, rnd)
        if theme in ('garden', 'meadow', 'farm'):
            for _ in range(10):
                lib.draw(c, 'flower', rnd.uniform(20, W - 20), rnd.uniform(H * 0.9, H * 0.98), 60,
                         rnd.pick(lib.PALETTE))
        if theme in ('forest', 'jungle'):
            for k in range(6):
                lib.draw(c, 'tree', W * (k + 0.5) / 6, H * 0.84 + rnd.uniform(-20, 20), 180)
    elif theme in ('night', 'space'):
        for _ in range(60):
            x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(2, 6)
            c.plain('circle', cx=x, cy=y, r=r, fill='#ffffff', opacity='%.2f' % rnd.uniform(0.4, 0.9))
        for _ in range(6):
            c.poly(star_points(rnd.uniform(0, W), rnd.uniform(0, H), 22, 9), 'ffe680', r=3, shadow=False, stroke_w=2)
        if theme == 'space':
            c.circle(W * 0.2, H * 0.15, 90, 'ff8c42')
            c.circle(W * 0.85, H * 0.75, 60, '7bd148')
        else:
            lib.draw(c, 'moon', W * 0.8, H * 0.12, 200)
    elif theme == 'road':
        lib.draw(c, 'sun', W * 0.85, H * 0.15, min(W, H) * 0.25)
        _clouds(c, rnd, 2, H * 0.08, H * 0.3, scale=min(W, H) / 800)
        c.add(el('rect', x=0, y=H * 0.55, width=W, height=H * 0.45, fill=c.grad('9ccc65', '7cb342')))
        c.add(el('rect', x=0, y=H * 0.7, width=W, height=H * 0.2, fill='#607d8b'))
        for x in range(0, W, 80):
            c.plain('rect', x=x + 10, y=H * 0.79, width=44, height=H * 0.02, fill='#ffffff')
    elif theme == 'sea':
        for _ in range(30):
            c.add(el('circle', cx=rnd.uniform(0, W), cy=rnd.uniform(0, H), r=rnd.uniform(6, 22), fill='#ffffff',
                     fill_opacity='0.18', stroke='#ffffff', stroke_opacity='0.5', stroke_width='3'))
        _hills(c, rnd, H * 0.92, H * 0.03, 'f6d58d', rnd)
    elif theme in ('kitchen',):
        tile = 100
        for y in range(0, int(H * 0.62), tile):
            for x in range(0, W, tile):
                c.plain('rect', x=x + 3, y=y + 3, width=tile - 6, height=tile - 6, rx=10,
                        fill='#ffffff', opacity='0.35')
        c.add(el('rect', x=0, y=H * 0.62, width=W, height=H * 0.38, fill=c.grad('d9a066', 'a8703e')))
        c.add(el('rect', x=0, y=H * 0.62, width=W, height=30, fill=hexc('f2f2f2')))
    elif theme in ('room', 'candy', 'city', 'desk', 'wood', 'stage', 'snow'):
        if theme == 'room':
            for x in range(0, W, 80):
                c.plain('rect', x=x, y=0, width=40, height=H * 0.7, fill='#ffffff', opacity='0.25')
            c.add(el('rect', x=0, y=H * 0.7, width=W, height=H * 0.3, fill=c.grad('e0a96d', 'b9784a')))
        elif theme == 'candy':
            for _ in range(40):
                c.plain('circle', cx=rnd.uniform(0, W), cy=rnd.uniform(0, H), r=rnd.uniform(8, 26),
                        fill=hexc(rnd.pick(lib.PALETTE)), opacity='0.35')
        elif theme == 'city':
            x = 0
            while x < W:
                bw, bh = rnd.uniform(90, 170), rnd.uniform(H * 0.15, H * 0.4)
                col = rnd.pick(['6c5ce7', 'a29bfe', '74b9ff', 'fd79a8', 'fab1a0'])
                c.rect(x, H * 0.85 - bh, bw - 8, bh + H * 0.2, col, r=8, gloss=False)
                for wy in range(int(H * 0.85 - bh + 20), int(H * 0.85), 50):
                    for wx in range(int(x + 14), int(x + bw - 30), 36):
                        c.plain('rect', x=wx, y=wy, width=18, height=24, fill='#fff3b0', opacity='0.8')
                x += bw
            c.add(el('rect', x=0, y=H * 0.85, width=W, height=H * 0.15, fill='#7f8c8d'))
        elif theme in ('desk', 'wood'):
            for y in range(0, H, 90):
                c.plain('rect', x=0, y=y, width=W, height=4, fill='#000000', opacity='0.08')
        elif theme == 'stage':
            for sx in (0, 1):
                x0 = 0 if sx == 0 else W * 0.78
                for k in range(5):
                    c.plain('rect', x=x0 + k * W * 0.045, y=0, width=W * 0.04, height=H, fill='#8e1b1b',
                            opacity='0.5')
            c.add(el('rect', x=0, y=H * 0.82, width=W, height=H * 0.18, fill=c.grad('a0522d', '6d3a1e')))
        elif theme == 'snow':
            for _ in range(50):
                c.plain('circle', cx=rnd.uniform(0, W), cy=rnd.uniform(0, H), r=rnd.uniform(4, 12),
                        fill='#ffffff', opacity='0.8')


@picture('bg')
def bg(p):
    """Full-screen background: ~860 x 1500 with the 640 x 1136 design area in the middle."""
    w, h = p.size
    c = Canvas(w, h)
    ty, ts = h * p.float('title_y', 0.12), p.float('title_size', min(w, h) * 0.09)
    background(c, p.str('theme', 'sky'), p.name, p.get('top'), p.get('bottom'), p.bool('deco', True),
               keep_clear=(ty - ts * 0.6, ty + ts * 0.6) if 'title' in p else None)
    if 'thing' in p:
        lib.draw(c, p.str('thing'), w / 2, h / 2, min(w, h) * 0.4, p.get('color'))
    if 'title' in p:
        # title_y (a fraction of the height) keeps the title where every screen shape shows it
        c.text(w / 2, ty, p.str('title'), ts, outline='6b3fa0')
    return c.to_svg() + '<!-- opaque -->'  # covers the screen: wholly opaque (see build.OPAQUE_MARK)


@picture('solid')
def solid(p):
    """One colour over the whole picture; `opacity` (0..1) makes it see-through, as for a dimmer."""
    w, h = p.size
    c = Canvas(w, h)
    c.add(el('rect', x=0, y=0, width=w, height=h, fill=hexc(p.color('color', '000000')),
             fill_opacity=fmt(p.float('opacity', 1.0))))
    return c.to_svg()


@picture('panel')
def panel(p):
    """Rounded panel; optional title, label, slots (rounded wells) and a hanging rope.
    full_width=1 runs the bar past both side edges (a header as wide as the screen)."""
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', 'ffb400')
    m = c.unit * 2
    top = 0
    if p.bool('ropes'):
        top = h * p.float('rope_frac', 0.3)
        for fx in (0.25, 0.75):
            c.line(w * fx, 0, w * fx, top + 20, '8d6e63', c.unit * 2.2)
    r = p.float('radius', min(w, h - top) * 0.2)
    if p.bool('full_width'):
        # a bar that runs past both sides of the picture, for headers as wide as any screen
        c.rect(-r, top + m, w + 2 * r, h - top - 3 * m, col, r=r)
    else:
        c.rect(m, top + m, w - 2 * m, h - top - 3 * m, col, r=r)
    inner = p.color('inner', '')
    if inner:
        ins = min(w, h - top) * 0.08
        c.plain('rect', x=m + ins, y=top + m + ins, width=w - 2 * m - 2 * ins, height=h - top - 3 * m - 2 * ins,
                rx=r * 0.7, fill=hexc(inner), opacity=p.str('inner_opacity', '1'))
    for s in p.list('slots', sep=';'):
        x, y, sw, sh = (float(v) for v in s.split(','))
        c.plain('rect', x=x - sw / 2, y=y - sh / 2, width=sw, height=sh, rx=min(sw, sh) * 0.25,
                fill=hexc(darker(col, 0.25)), opacity='0.45')
    if 'title' in p:
        c.text(w / 2, top + (h - top) * p.float('title_y', 0.22), p.str('title'),
               p.float('title_size', min((h - top) * 0.2, w / max(4, len(p.str('title'))) * 1.5)),
               outline=darker(col, 0.5))
    if 'label' in p:
        c.text(w / 2, top + (h - top) * p.float('label_y', 0.55), p.str('label'),
               p.float('label_size', min((h - top) * 0.3, w / max(4, len(p.str('label'))) * 1.6)),
               outline=darker(col, 0.5))
    if 'thing' in p:
        lib.draw(c, p.str('thing'), w * p.float('thing_x', 0.5), top + (h - top) * p.float('thing_y', 0.5),
                 min(w, h - top) * p.float('thing_size', 0.6), p.get('thing_color'))
    for t in p.list('texts', sep=';'):
        x, y, size, text = t.split(',', 3)
        c.text(float(x), float(y), text, float(size), outline=darker(col, 0.5))
    return c.to_svg()


@picture('button')
def button(p):
    """Round or rounded-square button showing an icon (and an optional label)."""
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', '3d9df2')
    m = c.unit * 1.8
    shape = p.str('shape', 'circle')
    if shape == 'circle':
        r = min(w, h) / 2 - m
        c.circle(w / 2, h / 2 - m * 0.3, r, col)
        c.plain('circle', cx=w / 2, cy=h / 2 - m * 0.3, r=r * 0.8, fill='#ffffff', opacity='0.12')
    else:
        c.rect(m, m, w - 2 * m, h - 2.6 * m, col, r=min(w, h) * 0.25)
    s = min(w, h) * p.float('icon_size', 0.6)
    iy = h / 2 - m * 0.3 - (h * 0.1 if 'label' in p else 0)
    if 'icon' in p:
        icon(c, p.str('icon'), w / 2, iy, s, p.color('icon_color', 'ffffff'))
    if 'thing' in p:
        lib.draw(c, p.str('thing'), w / 2, iy, s, p.get('thing_color'))
    if 'label' in p:
        lab = p.str('label')
        c.text(w / 2, h * 0.78, lab, min(h * 0.2, w / max(3, len(lab)) * 1.6), outline=darker(col, 0.5))
    if 'text' in p:
        t = p.str('text')
        c.text(w / 2, h / 2 - m * 0.6, t, min(h * 0.55, w / max(1, len(t)) * 1.2), outline=darker(col, 0.5))
    return c.to_svg()


@picture('thing')
def thing(p):
    """A named thing (fruit, toy, vehicle, animal face...), optionally on a backdrop, with a label."""
    w, h = p.size
    c = Canvas(w, h)
    back = p.str('back', '')
    lab = p.str('label', '')
    area_h = h * (0.78 if lab else 1.0)
    if back == 'circle':
        c.circle(w / 2, area_h / 2, min(w, area_h) / 2 - c.unit * 2, p.color('back_color', 'ffffff'), gloss=False)
    elif back == 'card':
        c.rect(c.unit * 2, c.unit * 2, w - c.unit * 4, h - c.unit * 5, p.color('back_color', 'ffffff'),
               r=min(w, h) * 0.15, gloss=False)
    s = min(w, area_h) * p.float('scale', 0.9 if not back else 0.7)
    inner_saved = c.sub()
    lib.draw(c, p.str('thing', 'gift'), w / 2, area_h / 2 + (h * 0.03 if back == 'card' and lab else 0), s,
             p.get('color'), face_=p.bool('face'))
    inner = c.end_sub(inner_saved)
    if p.str('style') == 'silhouette':
        fid = c.new_id('sil')
        tone = p.color('tone', '3b3b4f')
        r, g, b = (int(tone[i:i + 2], 16) / 255 for i in (0, 2, 4))
        # The tone in sRGB: in the filters' default linear space it would come out a pale grey.
        c.defs.append(el('filter', el('feColorMatrix', type='matrix',
                                      values='0 0 0 0 %.3f 0 0 0 0 %.3f 0 0 0 0 %.3f 0 0 0 1 0' % (r, g, b)),
                         id=fid, color_interpolation_filters='sRGB'))
        c.group(inner, filter_='url(#%s)' % fid)
    else:
        c.add(inner)
    if lab:
        c.text(w / 2, h * 0.88, lab, min(h * 0.13, w / max(3, len(lab)) * 1.7), outline='333333')
    return c.to_svg()


@picture('letter')
def letter(p):
    """A bubble letter on a pop-it bubble; popped=1 gives the pressed-in version."""
    w, h = p.size
    c = Canvas(w, h)
    ch = p.str('char', 'A')
    col = p.color('color', 'ff5a5f')
    popped = p.bool('popped')
    m = c.unit * 1.5
    rx, ry = w / 2 - m, h / 2 - m * 1.3
    if popped:
        c.ellipse(w / 2, h / 2, rx, ry, darker(col, 0.15), gloss=False)
        c.plain('ellipse', cx=w / 2, cy=h / 2 + ry * 0.06, rx=rx * 0.82, ry=ry * 0.8, fill=hexc(darker(col, 0.3)),
                opacity='0.5')
        c.text(w / 2, h / 2 + ry * 0.05, ch, h * 0.55, color=lighter(col, 0.55), outline=darker(col, 0.4),
               font='Andika', opacity='0.9')
    else:
        c.ellipse(w / 2, h / 2, rx, ry, col)
        c.text(w / 2, h / 2 - ry * 0.04, ch, h * 0.62, color='ffffff', outline=darker(col, 0.45), font='Andika')
    return c.to_svg()


@picture('balloon')
def balloon(p):
    """A glossy balloon with its knot and string running to the bottom centre."""
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', 'ff5a5f')
    m = c.unit * 1.5
    bh = h * 0.68
    c.add(el('path', d='M%s,%s Q%s,%s %s,%s T%s,%s' % (fmt(w / 2), fmt(bh + m), fmt(w / 2 - w * 0.1),
                                                       fmt(bh + (h - bh) * 0.4), fmt(w / 2), fmt(bh + (h - bh) * 0.65),
                                                       fmt(w / 2), fmt(h)),
             stroke='#6d6d6d', stroke_width=fmt(c.unit * 0.9), fill='none'))
    c.path('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
        fmt(w / 2), fmt(bh), fmt(m), fmt(bh * 0.78), fmt(m), fmt(m), fmt(w / 2), fmt(m), fmt(w - m), fmt(m),
        fmt(w - m), fmt(bh * 0.78), fmt(w / 2), fmt(bh)), col, box=(m, m, w - 2 * m, bh))
    c.poly([(w / 2 - w * 0.07, bh + m * 2.5), (w / 2 + w * 0.07, bh + m * 2.5), (w / 2, bh - m)], col, r=2,
           shadow=False)
    return c.to_svg()


@picture('star_badge')
def star_badge(p):
    w, h = p.size
    c = Canvas(w, h)
    c.poly(star_points(w / 2, h * 0.53, min(w, h) * 0.46, min(w, h) * 0.22), p.color('color', 'ffd23f'),
           r=min(w, h) * 0.04)
    if p.bool('face'):
        lib.face(c, w / 2, h * 0.55, min(w, h) * 0.45)
    return c.to_svg()


@picture('ring')
def ring(p):
    w, h = p.size
    c = Canvas(w, h)
    r = min(w, h) / 2 - c.unit * 3
    c.add(el('circle', cx=w / 2, cy=h / 2, r=r, fill='none', stroke=hexc(p.color('color', 'ffffff')),
             stroke_width=fmt(r * 0.16)))
    c.add(el('circle', cx=w / 2, cy=h / 2, r=r, fill='none', stroke=hexc(p.color('edge', 'ffb400')),
             stroke_width=fmt(r * 0.06)))
    return c.to_svg()


@picture('pointing_hand')
def pointing_hand(p):
    """Tutorial hand pointing up: the index fingertip touches the top edge at 60 % of the width;
    the thumb lies across the front and the other fingers are curled."""
    w, h = p.size
    c = Canvas(w, h)
    skin = p.color('color', 'ffd2b0')
    tip_x = w * 0.6
    fw = w * 0.22
    c.rect(w * 0.2, h * 0.86, w * 0.66, h * 0.13, '3d9df2', r=h * 0.04, gloss=False)
    c.rect(w * 0.16, h * 0.42, w * 0.76, h * 0.48, skin, r=w * 0.24)
    c.rect(tip_x - fw / 2, c.unit, fw, h * 0.62, skin, r=fw / 2)
    for k in range(3):
        c.rect(tip_x + fw * 0.3 - k * 0.0, h * (0.47 + 0.1 * k), w * 0.24, h * 0.11, skin, r=h * 0.05,
               shadow=False, gloss=False)
    saved = c.sub()
    c.rect(-w * 0.08, -h * 0.07, w * 0.42, h * 0.14, skin, r=h * 0.07, shadow=False, gloss=False)
    thumb = c.end_sub(saved)
    c.group(thumb, transform='translate(%s %s) rotate(-35)' % (fmt(w * 0.3), fmt(h * 0.62)))
    c.plain('ellipse', cx=tip_x, cy=h * 0.07, rx=fw * 0.28, ry=h * 0.035, fill='#ffffff', opacity='0.55')
    return c.to_svg()


@picture('arrow')
def arrow(p):
    """An arrow pointing up from its bottom centre."""
    w, h = p.size
    c = Canvas(w, h)
    m = c.unit * 1.5
    c.poly([(w / 2, m), (w - m, h * 0.45), (w * 0.68, h * 0.45), (w * 0.68, h - m * 2), (w * 0.32, h - m * 2),
            (w * 0.32, h * 0.45), (m, h * 0.45)], p.color('color', 'ffb400'), r=min(w, h) * 0.05)
    return c.to_svg()


@picture('bar')
def bar(p):
    """Progress-bar frame or fill (a long rounded bar)."""
    w, h = p.size
    c = Canvas(w, h)
    m = c.unit * (1.2 if p.bool('fill') else 1.6)
    col = p.color('color', 'ffb400')
    c.rect(m, m, w - 2 * m, h - 2.4 * m, col, r=(h - 2 * m) / 2, shadow=not p.bool('fill'))
    if not p.bool('fill'):
        c.plain('rect', x=m * 3, y=m * 3, width=w - 6 * m, height=h - 6.4 * m, rx=(h - 6 * m) / 2,
                fill='#000000', opacity='0.25')
    else:
        for x in range(int(h * 0.3), w, int(h * 0.9)):
            c.plain('rect', x=x, y=m * 1.5, width=h * 0.3, height=h - 4 * m, fill='#ffffff', opacity='0.22',
                    transform='skewX(-20)')
    return c.to_svg()


@picture('dot')
def dot(p):
    w, h = p.size
    c = Canvas(w, h)
    c.circle(w / 2, h / 2, min(w, h) / 2 - c.unit, p.color('color', 'ff5a5f'))
    return c.to_svg()


@picture('bubble')
def bubble(p):
    """Pop-it bubble: raised (glossy dome) or pressed (a dimple)."""
    w, h = p.size
    return bubble_svg(w, h, p.color('color', 'ff5a5f'), p.bool('pressed'))


def bubble_svg(w, h, col, pressed):
    """A round bubble: a glossy dome, or pressed in to a dimple."""
    c = Canvas(w, h)
    m = c.unit * 1.2
    r = min(w, h) / 2 - m
    if pressed:
        c.circle(w / 2, h / 2, r, darker(col, 0.12), gloss=False, shadow=False)
        c.plain('circle', cx=w / 2, cy=h / 2 + r * 0.08, r=r * 0.78, fill=c.radial(darker(col, 0.35), col, 0.5, 0.3))
    else:
        c.circle(w / 2, h / 2, r, col)
        c.plain('circle', cx=w / 2, cy=h / 2, r=r * 0.7, fill=c.radial(lighter(col, 0.5), col, 0.35, 0.3, 0.9, 0))
    return c.to_svg()


@picture('plate')
def plate(p):
    """A round or oval serving plate / board seen from above."""
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', 'ffffff')
    m = c.unit * 2
    c.ellipse(w / 2, h / 2, w / 2 - m, h / 2 - m * 1.3, col, gloss=False)
    c.plain('ellipse', cx=w / 2, cy=h / 2, rx=w * 0.36, ry=h * 0.34, fill=hexc(darker(col, 0.06)))
    return c.to_svg()


@picture('emoji')
def emoji(p):
    """A round emoji face: mood = happy, laugh, love, wink, cool, sad, kiss, clap, heartbeat..."""
    w, h = p.size
    c = Canvas(w, h)
    mood = p.str('mood', 'happy')
    s = min(w, h)
    m = c.unit * 1.5
    if mood in ('heart', 'heartbeat'):
        c.path(heart_path(w / 2, h / 2, s * 0.44), 'ff3b6b', box=(0, 0, w, h))
        if mood == 'heartbeat':
            c.polyline([(w * 0.2, h * 0.48), (w * 0.38, h * 0.48), (w * 0.45, h * 0.3), (w * 0.55, h * 0.65),
                        (w * 0.62, h * 0.48), (w * 0.8, h * 0.48)], 'ffffff', s * 0.05)
        return c.to_svg()
    if mood == 'clap':
        for sx in (-1, 1):
            c.ellipse(w / 2 + sx * s * 0.15, h / 2, s * 0.2, s * 0.32, 'ffcc66')
        for k in range(3):
            c.line(w * 0.2 + k * s * 0.3, h * 0.12, w * 0.15 + k * s * 0.35, h * 0.02, 'ffb400', s * 0.03)
        return c.to_svg()
    if mood in lib.THINGS or mood in lib.ANIMALS:
        lib.draw(c, mood, w / 2, h / 2, s * 0.95)
        return c.to_svg()
    r = s / 2 - m
    c.circle(w / 2, h / 2, r, p.color('color', 'ffd23f'))
    cx, cy = w / 2, h / 2
    if mood == 'love':
        for sx in (-1, 1):
            c.path(heart_path(cx + sx * r * 0.35, cy - r * 0.2, r * 0.18), 'ff3b6b')
        lib.smile(c, cx, cy + r * 0.2, r * 0.8)
    elif mood == 'cool':
        c.plain('rect', x=cx - r * 0.7, y=cy - r * 0.38, width=r * 1.4, height=r * 0.35, rx=r * 0.12, fill='#222222')
        lib.smile(c, cx, cy + r * 0.25, r * 0.7)
    elif mood == 'sad':
        lib.eyes(c, cx, cy - r * 0.2, r * 0.13, r * 0.35)
        c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(cx - r * 0.35), fmt(cy + r * 0.45), fmt(cx), fmt(cy + r * 0.15),
                                                    fmt(cx + r * 0.35), fmt(cy + r * 0.45)),
                 stroke='#7a2e1f', stroke_width=fmt(r * 0.08), fill='none', stroke_linecap='round'))
        c.plain('ellipse', cx=cx + r * 0.4, cy=cy + r * 0.05, rx=r * 0.08, ry=r * 0.14, fill='#66ccff')
    elif mood == 'wink':
        lib.eyes(c, cx - r * 0.35, cy - r * 0.2, r * 0.13, 0.001)
        c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(cx + r * 0.2), fmt(cy - r * 0.2), fmt(cx + r * 0.35),
                                                    fmt(cy - r * 0.3), fmt(cx + r * 0.5), fmt(cy - r * 0.2)),
                 stroke='#3a2a20', stroke_width=fmt(r * 0.07), fill='none', stroke_linecap='round'))
        lib.smile(c, cx, cy + r * 0.25, r * 0.8)
    elif mood == 'kiss':
        lib.eyes(c, cx, cy - r * 0.2, r * 0.13, r * 0.35, closed=True)
        c.path(heart_path(cx + r * 0.1, cy + r * 0.35, r * 0.16), 'ff3b6b')
    elif mood == 'surprised':
        lib.eyes(c, cx, cy - r * 0.2, r * 0.15, r * 0.35)
        c.plain('ellipse', cx=cx, cy=cy + r * 0.4, rx=r * 0.15, ry=r * 0.2, fill='#7a2e1f')
    elif mood == 'laugh':
        lib.eyes(c, cx, cy - r * 0.25, r * 0.13, r * 0.35, closed=True)
        lib.smile(c, cx, cy + r * 0.1, r * 1.0, open_=True)
    elif mood == 'sleepy':
        lib.eyes(c, cx, cy - r * 0.15, r * 0.13, r * 0.35, closed=True)
        c.text(cx + r * 0.55, cy - r * 0.55, 'z', r * 0.4, color='3d9df2')
        lib.smile(c, cx, cy + r * 0.3, r * 0.4)
    elif mood == 'silly':
        lib.eyes(c, cx, cy - r * 0.2, r * 0.13, r * 0.35)
        lib.smile(c, cx, cy + r * 0.2, r * 0.8)
        c.plain('ellipse', cx=cx + r * 0.1, cy=cy + r * 0.45, rx=r * 0.14, ry=r * 0.2, fill='#ff6b81')
    elif mood == 'angry':
        lib.eyes(c, cx, cy - r * 0.15, r * 0.13, r * 0.35)
        for sx in (-1, 1):
            c.line(cx + sx * r * 0.15, cy - r * 0.38, cx + sx * r * 0.55, cy - r * 0.5, '3a2a20', r * 0.08)
        c.line(cx - r * 0.3, cy + r * 0.4, cx + r * 0.3, cy + r * 0.4, '7a2e1f', r * 0.08)
    else:
        lib.eyes(c, cx, cy - r * 0.2, r * 0.13, r * 0.35)
        lib.cheeks(c, cx, cy + r * 0.15, r * 0.14, r * 0.55)
        lib.smile(c, cx, cy + r * 0.2, r * 0.8)
    return c.to_svg()


@picture('label_plate')
def label_plate(p):
    """A name plate hanging on two ropes (anchor at its top edge), with a word and a small picture."""
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', 'ffb400')
    top = h * p.float('rope', 0.28)
    m = c.unit * 2
    for fx in (0.22, 0.78):
        c.line(w / 2, m, w * fx, top + 10, '8d6e63', c.unit * 1.6)
    c.circle(w / 2, m * 2, m * 1.5, '8d6e63', gloss=False)
    c.rect(m, top, w - 2 * m, h - top - 2 * m, col, r=(h - top) * 0.2)
    text = p.str('label', '')
    tx = w / 2
    if 'thing' in p:
        lib.draw(c, p.str('thing'), w * 0.2, top + (h - top) * 0.47, (h - top) * 0.62)
        tx = w * 0.6
    c.text(tx, top + (h - top) * 0.47, text, min((h - top) * 0.34, (w * (0.6 if 'thing' in p else 0.9)) /
                                                 max(3, len(text)) * 1.7), outline=darker(col, 0.5))
    return c.to_svg()
