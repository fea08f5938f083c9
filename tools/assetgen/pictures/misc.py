"""Front-screen and puzzle pictures: the loading bee, hanging title and ornaments, cloud banks,
connect-the-dots drawings, the rotating-puzzle scenes and their tiles, fidget spinners, the
tilt-game hole and ball, and the monkey's tree, branches, coins and trophy."""

import math

from registry import picture
from svg import Canvas, darker, hexc, el, fmt, star_points
import pictures.lib as lib
from pictures.common import Rand, background


@picture('bee')
def bee(p):
    """The game's bee in flight; frame 1..4 flaps the wings."""
    w, h = p.size
    c = Canvas(w, h)
    fr = p.int('frame', 1)
    ang = [-35, -10, 20, -10][(fr - 1) % 4]
    bob = [0, -6, 0, 6][(fr - 1) % 4]
    cx, cy = w * 0.5, h * 0.58 + bob
    for sx in (-1, 1):
        c.add(el('ellipse', cx=cx + sx * w * 0.1, cy=cy - h * 0.26, rx=w * 0.13, ry=h * 0.2, fill='#e6f7ff',
                 fill_opacity='0.85', stroke='#7fb3d5', stroke_width='4',
                 transform='rotate(%d %s %s)' % (sx * ang, fmt(cx + sx * w * 0.02), fmt(cy - h * 0.1))))
    c.ellipse(cx, cy, w * 0.3, h * 0.26, 'ffd23f')
    saved = c.sub()
    for k in range(2):
        c.plain('rect', x=cx - w * 0.08 + k * w * 0.14, y=cy - h * 0.3, width=w * 0.07, height=h * 0.6, fill='#3a2a20')
    stripes = c.end_sub(saved)
    cid = c.new_id('c')
    c.defs.append(el('clipPath', el('ellipse', cx=cx, cy=cy, rx=w * 0.3, ry=h * 0.26), id=cid))
    c.group(stripes, clip='url(#%s)' % cid)
    c.poly([(cx + w * 0.28, cy - h * 0.04), (cx + w * 0.4, cy), (cx + w * 0.28, cy + h * 0.04)], '3a2a20', r=2, shadow=False)
    lib.eyes(c, cx - w * 0.18, cy - h * 0.05, w * 0.035, w * 0.06)
    lib.smile(c, cx - w * 0.2, cy + h * 0.07, w * 0.08)
    for sx in (-1, 1):
        c.line(cx - w * 0.2 + sx * w * 0.03, cy - h * 0.22, cx - w * 0.22 + sx * w * 0.06, cy - h * 0.36, '3a2a20', 5)
        c.circle(cx - w * 0.22 + sx * w * 0.06, cy - h * 0.37, w * 0.02, '3a2a20', gloss=False, shadow=False)
    for k in range(3):
        c.plain('circle', cx=w * (0.9 - k * 0.05), cy=cy + (k - 1) * h * 0.08, r=w * 0.012, fill='#ffffff', opacity='0.7')
    return c.to_svg()


@picture('hanging')
def hanging(p):
    """A decoration hanging on a string from the top: a thing at the bottom, or a title board."""
    w, h = p.size
    c = Canvas(w, h)
    m = c.unit * 2
    if 'title' in p:
        bh = p.float('board', h * 0.42)
        top = h - bh
        for fx in (0.2, 0.8):
            c.line(w * fx, 0, w * fx, top + 30, '8d6e63', c.unit * 2)
        col = p.color('color', 'ffb400')
        c.rect(m, top, w - 2 * m, bh - 2 * m, col, r=bh * 0.25)
        c.plain('rect', x=m * 3, y=top + m * 2, width=w - 6 * m, height=bh - 6 * m, rx=bh * 0.2, fill='#ffffff',
                opacity='0.18')
        t = p.str('title')
        c.text(w / 2, top + bh * 0.47, t, min(bh * 0.5, w / max(4, len(t)) * 1.7), color='ffffff',
               outline=darker(col, 0.5))
        lib.draw(c, 'star', w * 0.08, top + bh * 0.15, bh * 0.3)
        return c.to_svg()
    size = min(w - 2 * m, p.float('ornament', w * 0.95))
    c.line(w / 2, 0, w / 2, h - size * 0.6, 'ffffff', c.unit * 1.2, opacity='0.9')
    lib.draw(c, p.str('thing', 'star'), w / 2, h - size / 2 - m, size, p.get('color'))
    return c.to_svg()


@picture('cloud_bank')
def cloud_bank(p):
    """A long bank of cloud: `puffs` puffs over a flat, rounded base, smaller towards both ends,
    drawn as one shape whose shadow stays inside the picture."""
    w, h = p.size
    c = Canvas(w, h)
    rnd = Rand(p.name)
    n = p.int('puffs', 9)
    # room for the shadow's offset and blur on every side
    m = c.unit * 5
    base_h = h * 0.38
    base_y = h - m - base_h
    shapes = [('rect', dict(x=m, y=base_y, width=w - 2 * m, height=base_h, rx=base_h / 2))]
    top = h
    for k in range(n):
        t = (k + 0.5) / n
        x = m + base_h * 0.5 + (w - 2 * m - base_h) * t
        # puffs shrink towards the ends, so the bank ends in a rounded tip
        r = min(h * rnd.uniform(0.26, 0.36) * (0.55 + 0.45 * math.sin(math.pi * t)),
                (x - m) * 0.95, (w - m - x) * 0.95)
        y = base_y + base_h * 0.35 - r * 0.35 - rnd.uniform(0, h * 0.06)
        y = max(y, m + r)
        top = min(top, y - r)
        shapes.append(('circle', dict(cx=x, cy=y, r=r)))
    box = (m, top, w - 2 * m, h - m - top)
    lib.draw_cloud(c, shapes, box)
    return c.to_svg()


@picture('dot_drawing')
def dot_drawing(p):
    """The figure of a connect-the-dots picture: its outline passes through the dots
    (design units, drawn at `scale` around `centre`)."""
    w, h = p.size
    c = Canvas(w, h)
    cx0, cy0 = p.floats('centre', [320, 518])
    sc = p.float('scale', 0.6)
    pts = []
    for s in p.list('dots', sep=';'):
        x, y = (float(v) for v in s.split(','))
        pts.append(((x - cx0) / sc + w / 2, (cy0 - y) / sc + h / 2))
    col = p.color('color', 'ff7eb6')
    d = 'M' + ' L'.join('%s,%s' % (fmt(x), fmt(y)) for x, y in pts) + 'Z'
    c.fancy(('path', dict(d=d)), col, stroke_w=c.unit * 2.5,
            gloss_box=(min(x for x, _ in pts), min(y for _, y in pts), w * 0.6, h * 0.6))
    gx = sum(x for x, _ in pts) / len(pts)
    gy = sum(y for _, y in pts) / len(pts)
    lib.face(c, gx, gy, min(w, h) * 0.3)
    if 'thing' in p:
        lib.draw(c, p.str('thing'), gx, gy + h * 0.2, min(w, h) * 0.16)
    return c.to_svg()


RT_THEMES = {
    1: ('farm', ['sun', 'cloud', 'balloon', 'cloud'], ['kite', 'bird', 'cloud', 'plane'], ['house', 'tree', 'tree', 'house'],
        ['cow', 'pig', 'sheep', 'hen'], ['flower', 'mushroom', 'flower', 'carrot']),
    2: ('sea', ['sun', 'cloud', 'bird', 'cloud'], ['boat', 'cloud', 'boat', 'bird'], ['fish_toy', 'duck_toy', 'fish_toy', 'ball'],
        ['fish_toy', 'frog', 'fish_toy', 'duck_toy'], ['star', 'fish_toy', 'star', 'leaf']),
    3: ('space', ['moon', 'star', 'star', 'star'], ['rocket', 'star', 'plane', 'star'], ['robot', 'star', 'rocket', 'robot'],
        ['star', 'moon', 'star', 'robot'], ['rocket', 'star', 'robot', 'moon']),
    4: ('garden', ['sun', 'butterfly', 'cloud', 'butterfly'], ['kite', 'balloon', 'bird', 'balloon'],
        ['tree', 'house', 'tree', 'flower'], ['rabbit', 'flower', 'bird', 'dog'], ['flower', 'mushroom', 'strawberry', 'flower']),
    5: ('city', ['sun', 'cloud', 'plane', 'cloud'], ['helicopter', 'balloon', 'cloud', 'bird'], ['house', 'house', 'tree', 'house'],
        ['car', 'bus', 'bike', 'truck'], ['flower', 'ball', 'flower', 'teddy']),
    6: ('forest', ['sun', 'bird', 'cloud', 'owl'], ['cloud', 'butterfly', 'kite', 'bird'], ['tree', 'tree', 'mushroom', 'tree'],
        ['bear', 'fox', 'raccoon', 'rabbit'], ['mushroom', 'leaf', 'flower', 'mushroom']),
    7: ('snow', ['moon', 'star', 'cloud', 'star'], ['cloud', 'kite', 'bird', 'cloud'], ['house', 'tree', 'snowman', 'tree'],
        ['penguin', 'snowman', 'penguin', 'gift'], ['gift', 'star', 'gift', 'bell']),
}


@picture('rt_image')
def rt_image(p):
    """A rotating-puzzle picture: a 4 x 5 grid of upright motifs on a scene. part=k crops tile k
    (row by row from the top left) out of the same drawing."""
    tw = p.int('tile', 223)
    W, H = tw * 4, tw * 5
    n = p.int('picture', 1)
    theme, *rows = RT_THEMES[n]
    c = Canvas(W, H)
    background(c, theme, 'rt%d' % n, deco=False)
    c.add(el('rect', x=0, y=H * 0.6, width=W, height=H * 0.4,
             fill=c.grad('9ccc65', '558b2f') if theme not in ('sea', 'space', 'snow') else
             c.grad('4fc3f7', '0277bd') if theme == 'sea' else c.grad('5c6bc0', '283593') if theme == 'space'
             else c.grad('ffffff', 'cfd8dc')))
    for r, row in enumerate(rows):
        for k, thing in enumerate(row):
            lib.draw(c, thing, tw * (k + 0.5), tw * (r + 0.52), tw * 0.72, lib.PALETTE[(n + r + k) % len(lib.PALETTE)])
    part = p.int('part', 0)
    if part:
        col, row = (part - 1) % 4, (part - 1) // 4
        x, y = col * tw, row * tw
        c.add(el('rect', x=x + 3, y=y + 3, width=tw - 6, height=tw - 6, rx=18, fill='none', stroke='#ffffff',
                 stroke_width='6', opacity='0.9'))
        # a small sun in the top-left corner of every tile points the way up
        c.add(el('circle', cx=x + 26, cy=y + 26, r=12, fill='#ffd23f', stroke='#c98f00', stroke_width='3'))
        return c.to_svg(view=(x, y, tw, tw))
    c.add(el('rect', x=3, y=3, width=W - 6, height=H - 6, rx=24, fill='none', stroke='#ffffff', stroke_width='6'))
    return c.to_svg()


@picture('fidget')
def fidget(p):
    """A big fidget spinner whose hub is at hub=x,y (fractions of the picture, y from the bottom)."""
    w, h = p.size
    c = Canvas(w, h)
    hx, hy = p.floats('hub', [0.5, 0.485])
    cx, cy = w * hx, h * (1 - hy)
    n = p.int('lobes', 3)
    col = p.color('color', 'ff5a5f')
    R = min(cx, w - cx, cy, h - cy) - c.unit * 3
    lr = R * (0.36 if n <= 3 else 0.3)
    arm = R - lr
    pts = []
    for k in range(n):
        a = math.radians(-90 + k * 360 / n)
        pts.append((cx + arm * math.cos(a), cy + arm * math.sin(a)))
    c.poly([(cx + (arm * 0.5) * math.cos(math.radians(-90 + k * 360 / n + 180 / n)),
             cy + (arm * 0.5) * math.sin(math.radians(-90 + k * 360 / n + 180 / n))) for k in range(n)] if n > 2 else pts,
           col, r=20)
    for x, y in pts:
        c.line(cx, cy, x, y, col, lr * 1.1)
    for x, y in pts:
        c.circle(x, y, lr, col)
        c.circle(x, y, lr * 0.55, 'eceff1', shadow=False)
        c.plain('circle', cx=x, cy=y, r=lr * 0.3, fill='#90a4ae')
    c.circle(cx, cy, lr * 0.9, p.color('hub_color', 'ffd23f'))
    c.circle(cx, cy, lr * 0.45, 'eceff1', shadow=False)
    return c.to_svg()


@picture('hole')
def hole(p):
    w, h = p.size
    c = Canvas(w, h)
    r = min(w, h) / 2 - c.unit * 2
    c.circle(w / 2, h / 2, r, '8d6e63', gloss=False)
    c.plain('circle', cx=w / 2, cy=h / 2 + r * 0.05, r=r * 0.78, fill=c.radial('000000', '3e2723', 0.5, 0.6))
    c.poly(star_points(w / 2, h / 2 - r * 1.0 + r * 0.3, r * 0.2, r * 0.09), 'ffd23f', r=2, shadow=False)
    return c.to_svg()


@picture('ball')
def ball_pic(p):
    w, h = p.size
    c = Canvas(w, h)
    r = min(w, h) / 2 - c.unit
    c.circle(w / 2, h / 2, r, p.color('color', '3d9df2'))
    c.plain('circle', cx=w / 2, cy=h / 2, r=r, fill=c.radial('ffffff', p.color('color', '3d9df2'), 0.3, 0.3, 0.8, 0))
    return c.to_svg()


@picture('tilt_hint')
def tilt_hint(p):
    """A phone held at its bottom-left corner with a curved arrow: tilt me."""
    w, h = p.size
    c = Canvas(w, h)
    pw, ph = w * 0.4, h * 0.62
    saved = c.sub()
    c.rect(w * 0.2, h * 0.18, pw, ph, '3d9df2', r=w * 0.05)
    c.plain('rect', x=w * 0.24, y=h * 0.24, width=pw - w * 0.08, height=ph - h * 0.14, rx=w * 0.02, fill='#bfe9ff')
    lib.draw(c, 'ball', w * 0.4, h * 0.45, w * 0.12, 'ff5a5f')
    inner = c.end_sub(saved)
    c.group(inner, transform='rotate(-12 %s %s)' % (fmt(w * 0.1), fmt(h * 0.8)))
    c.ellipse(w * 0.22, h * 0.8, w * 0.17, h * 0.15, 'ffd2b0')
    c.add(el('path', d='M%s,%s A%s,%s 0 0 1 %s,%s' % (fmt(w * 0.7), fmt(h * 0.2), fmt(w * 0.35), fmt(h * 0.35),
                                                    fmt(w * 0.9), fmt(h * 0.7)),
             stroke='#ffb400', stroke_width=fmt(w * 0.05), fill='none', stroke_linecap='round'))
    c.poly([(w * 0.84, h * 0.68), (w * 0.97, h * 0.66), (w * 0.92, h * 0.8)], 'ffb400', r=2, shadow=False)
    return c.to_svg()


TREE_H = 9088


def _tree_world(c, W):
    """The whole tree in one drawing of 640 x 9088 (y down), trunk around x 325."""
    tx0, tx1 = 258, 392
    c.add(el('path', d='M%s,%s L%s,%s L%s,%s L%s,%s Z' % (tx0, 8300 - 8200 + 700, tx1, 700, tx1 + 40, TREE_H,
                                                         tx0 - 40, TREE_H),
             fill=c.grad('a1673f', '7b4a2a', vertical=False, c3='8d5a3b'), stroke='#5d3a1f', stroke_width='8'))
    rnd = Rand('tree')
    for y in range(760, TREE_H, 140):
        x = rnd.uniform(tx0 + 20, tx1 - 40)
        c.add(el('path', d='M%s,%s q%s,%s %s,%s' % (fmt(x), fmt(y), 12, 30, 0, 60), stroke='#5d3a1f',
                 stroke_width='6', fill='none', opacity='0.6'))
    for k in range(60):
        y = rnd.uniform(800, TREE_H - 400)
        x = rnd.pick([tx0 - 10, tx1 + 10])
        lib.draw(c, 'leaf', x, y, 60, '5cb85c')
    # crown around the trophy platform at the top
    for k in range(14):
        a = k * math.pi * 2 / 14
        c.circle(W / 2 + 300 * math.cos(a), 620 + 260 * math.sin(a), 170, '4caf50', gloss=False)
    c.circle(W / 2, 640, 260, '66bb6a', gloss=False)
    # ground and roots at the bottom
    c.add(el('path', d='M0,%d Q%d,%d %d,%d L%d,%d L0,%d Z' % (TREE_H - 180, W / 2, TREE_H - 260, W, TREE_H - 180,
                                                               W, TREE_H, TREE_H),
             fill=c.grad('9ccc65', '558b2f'), stroke='#33691e', stroke_width='6'))
    for k in range(8):
        lib.draw(c, 'flower', 40 + k * 80, TREE_H - 110, 70, lib.PALETTE[k % len(lib.PALETTE)])


@picture('tree_piece')
def tree_piece(p):
    """Piece j (1 = bottom) of the eight-screen tree; the pieces line up into one tree."""
    w, h = p.size
    c = Canvas(w, TREE_H)
    _tree_world(c, w)
    j = p.int('piece', 1)
    return c.to_svg(view=(0, TREE_H - h * j, w, h))


@picture('branch')
def branch(p):
    """A branch with its trunk end on the left; weak=1 is thin and cracked."""
    w, h = p.size
    c = Canvas(w, h)
    weak = p.bool('weak')
    col = 'c8935a' if weak else '8d5a3b'
    th = h * (0.26 if weak else 0.34)
    c.path('M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z' % (
        fmt(c.unit * 2), fmt(h * 0.6 - th), fmt(w * 0.8), fmt(h * 0.62 - th * 0.5), fmt(w - c.unit * 3), fmt(h * 0.62),
        fmt(w * 0.8), fmt(h * 0.62 + th * 0.5), fmt(c.unit * 2), fmt(h * 0.6 + th)),
        col, box=(0, h * 0.6 - th, w, th * 2))
    for k in range(3 if not weak else 1):
        lib.draw(c, 'leaf', w * (0.35 + 0.22 * k), h * 0.32, h * 0.45, '66bb6a')
    if weak:
        c.polyline([(w * 0.5, h * 0.5), (w * 0.53, h * 0.6), (w * 0.5, h * 0.68), (w * 0.54, h * 0.76)], '3a2010', 4)
        c.polyline([(w * 0.7, h * 0.55), (w * 0.73, h * 0.63), (w * 0.7, h * 0.7)], '3a2010', 4)
    return c.to_svg()


@picture('coin')
def coin(p):
    w, h = p.size
    c = Canvas(w, h)
    r = min(w, h) / 2 - c.unit
    c.circle(w / 2, h / 2, r, 'ffc107')
    c.add(el('circle', cx=w / 2, cy=h / 2, r=r * 0.72, fill='none', stroke='#e0a000', stroke_width=fmt(r * 0.1)))
    c.poly(star_points(w / 2, h / 2 + r * 0.04, r * 0.5, r * 0.22), 'fff176', r=1, shadow=False)
    return c.to_svg()


@picture('trophy')
def trophy(p):
    w, h = p.size
    c = Canvas(w, h)
    col = 'ffc107'
    for sx in (-1, 1):
        c.add(el('path', d='M%s,%s q%s,%s %s,%s' % (fmt(w / 2 + sx * w * 0.3), fmt(h * 0.15), fmt(sx * w * 0.22),
                                                    fmt(h * 0.05), fmt(sx * w * 0.02), fmt(h * 0.3)),
                 stroke=hexc(darker(col, 0.2)), stroke_width=fmt(w * 0.06), fill='none'))
    c.path('M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (fmt(w * 0.18), fmt(h * 0.06), fmt(w * 0.82), fmt(h * 0.06),
                                                         fmt(w * 0.82), fmt(h * 0.5), fmt(w / 2), fmt(h * 0.58),
                                                         fmt(w * 0.18), fmt(h * 0.5), fmt(w * 0.18), fmt(h * 0.06)),
           col, box=(w * 0.18, h * 0.06, w * 0.64, h * 0.5))
    c.rect(w * 0.44, h * 0.56, w * 0.12, h * 0.2, col, r=4)
    c.rect(w * 0.25, h * 0.76, w * 0.5, h * 0.2, '8d5a3b', r=10)
    c.poly(star_points(w / 2, h * 0.28, w * 0.14, w * 0.06), 'fff176', r=2, shadow=False)
    return c.to_svg()
