"""Tap-and-pop pictures: pop-it toys, firework rockets, balloon toys and basket, the house
front with its window holes and shutters, and the surprise egg."""

import math

from registry import picture
from svg import Canvas, darker, lighter, hexc, el, fmt, smooth_closed_path, star_points
import pictures.lib as lib
from pictures.common import Rand, bubble_svg
import toys

RAINBOW = ['ff5a5f', 'ff9f1c', 'ffd23f', '7bd148', '3d9df2', 'a26bf5', 'ff7eb6']

# Bubble tables of the four pop-it toys, in the game's order: (x, y from the bottom, picture
# number) in toy pixels. The game hit-tests the same table (activities/pop/toys_popit_view.cpp);
# the pack's tests check that every bubble sits on its toy.
TOY_BUBBLES = {
    1: [(99, 724.16, 1), (942.33, 722.49, 1), (112.33, 600.83, 2), (249, 600.83, 2), (805.66, 602.49, 2),
        (937.33, 600.83, 2), (130.67, 475.83, 3), (252.33, 475.83, 3), (372.33, 477.49, 3), (692.33, 479.16, 3),
        (817.33, 475.83, 3), (932.33, 474.16, 3), (287.33, 342.5, 4), (412.33, 342.5, 4), (634, 344.16, 4),
        (754, 345.83, 4), (164, 222.5, 5), (285.67, 222.5, 5), (410.67, 220.83, 5), (632.33, 222.5, 5),
        (754, 222.5, 5), (879, 224.16, 5), (214, 99.16, 6), (330.67, 100.83, 6), (727.33, 102.5, 6),
        (842.33, 102.5, 6)],
    2: [(354.5, 904.33, 7), (669.5, 902.66, 7), (894.5, 680.99, 7), (892.83, 362.66, 7), (666.17, 137.66, 7),
        (342.83, 141, 7), (122.83, 366, 7), (131.17, 687.66, 7), (504.5, 729.33, 7), (317.83, 527.66, 7),
        (511.17, 532.66, 7), (704.5, 532.66, 7), (514.5, 332.66, 7)],
    3: [(104, 693.33, 8), (534, 893.33, 8), (954, 694.99, 8), (532.33, 679.99, 8), (215.67, 518.33, 9),
        (529, 520, 9), (839, 513.33, 9), (265.67, 383.33, 10), (395.67, 385, 10), (529, 386.66, 10),
        (659, 385, 10), (789, 383.33, 10), (330.67, 248.33, 11), (469, 248.33, 11), (602.33, 250, 11),
        (732.33, 250, 11), (390.67, 106.66, 12), (539, 106.66, 12), (675.67, 106.66, 12)],
    4: [(464.33, 928.16, 13), (306, 796.49, 14), (459.33, 796.49, 14), (607.67, 793.16, 14), (254.33, 656.49, 15),
        (392.67, 654.83, 15), (537.67, 654.83, 15), (679.33, 656.49, 15), (166, 523.16, 16), (327.67, 521.5, 16),
        (562.67, 518.16, 16), (711, 516.5, 16), (522.67, 386.5, 17), (671, 386.5, 17), (809.33, 384.83, 17),
        (502.67, 249.83, 18), (659.33, 249.83, 18), (804.33, 251.5, 18), (441, 118.16, 19), (629.33, 111.5, 19),
        (791, 108.16, 19)],
}
BUBBLE_SIZE = {n: (112 if n <= 6 else 180 if n == 7 else 120 if n <= 12 else 130) for n in range(1, 20)}
TOY_FRAME = (1050, 1030)


def bubble_color(n):
    return RAINBOW[(n - 1) % len(RAINBOW)] if n != 7 else 'ff7eb6'


def _hull(points):
    pts = sorted(set(points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def _blob(points, margin, extra=()):
    """A smooth outline around circles (x, y, r) with `margin` to spare, and around extra points."""
    pts = list(extra)
    for x, y, r in points:
        for k in range(16):
            a = k * math.pi / 8
            pts.append((x + (r + margin) * math.cos(a), y + (r + margin) * math.sin(a)))
    return ('path', dict(d=smooth_closed_path(_hull(pts), 0.5)))


def _spline(points, tension=0.5):
    return ('path', dict(d=smooth_closed_path(points, tension)))


class _Toy:
    """One pop-it toy in toy-frame pixels (y down): the body the bubbles sit on (one shape of
    several pieces), what is drawn behind and above it, and how its colours run."""

    def __init__(self, toy, fh):
        self.fh = fh
        # bubbles 9 and 10 of the butterfly are shown at 0.85
        self.bubbles = [(x, fh - y, BUBBLE_SIZE[n] / 2 * (0.85 if toy == 1 and k in (8, 9) else 1), n)
                        for k, (x, y, n) in enumerate(TOY_BUBBLES[toy])]
        self.body = []        # pieces of the body, drawn as one
        self.behind = []      # callables drawing before the body
        self.above = []       # callables drawing after the body's colours, before the wells
        self.bands = True     # rainbow bands by bubble row, else `fills`
        self.fills = []       # (shapes, colour) over the body when not banded
        self.edge = '6b3fa0'

    def row(self, n):
        return [(x, y, r) for x, y, r, m in self.bubbles if m == n]

    def Y(self, y):
        return self.fh - y


def _butterfly(t):
    def wing(rows, inner):
        return _blob([b for n in rows for b in t.row(n) if (b[0] < 530) == (inner[0] < 530)], 22, [inner])
    for side in (-1, 1):
        x_in = 530 + side * 30
        t.body.append(wing((1, 2, 3), (x_in, t.Y(600))))
        t.body.append(wing((1, 2, 3), (x_in, t.Y(430))))
        t.body.append(wing((4, 5, 6), (x_in, t.Y(380))))
        t.body.append(wing((4, 5, 6), (x_in, t.Y(150))))

    def body(c):
        for sx in (-1, 1):
            c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(530 + sx * 22), fmt(t.Y(860)), fmt(530 + sx * 40),
                                                        fmt(t.Y(990)), fmt(530 + sx * 105), fmt(t.Y(985))),
                     stroke=hexc(t.edge), stroke_width='14', fill='none', stroke_linecap='round'))
            c.circle(530 + sx * 108, t.Y(985), 22, 'ff7eb6', stroke_w=7)
        c.union([('ellipse', dict(cx=530, cy=t.Y(455), rx=40, ry=350)),
                 ('circle', dict(cx=530, cy=t.Y(835), r=62))], t.edge, (468, t.Y(897), 124, 702), stroke_w=8,
                gloss=True, drop=5)
        lib.face(c, 530, t.Y(835), 150)
    t.above.append(body)


def _flower(t):
    cx, cy = 509.3, t.Y(522.9)
    outer = t.bubbles[:8]
    petals = []
    for x, y, r, n in outer:
        a = math.atan2(y - cy, x - cx)
        px, py = cx + 388 * math.cos(a), cy + 388 * math.sin(a)
        petals.append(('ellipse', dict(cx=px, cy=py, rx=130, ry=127,
                                       transform='rotate(%s %s %s)' % (fmt(math.degrees(a)), fmt(px), fmt(py)))))
    disc = ('circle', dict(cx=cx, cy=cy, r=318))
    t.body = petals + [disc]
    t.bands = False
    t.edge = 'c2185b'
    t.fills = [(petals[k::2], col) for k, col in enumerate(('ff9ccc', 'ffb8d9'))] + [([disc], 'ffd23f')]


def _tulip(t):
    Y = t.Y
    # a bowl of a flower and three egg-shaped petals rising out of it, the side ones leaning out
    t.body.append(('path', dict(d='M147,%s C150,%s 230,%s 532,%s C834,%s 914,%s 917,%s Z' % (
        fmt(Y(470)), fmt(Y(140)), fmt(Y(27)), fmt(Y(27)), fmt(Y(27)), fmt(Y(140)), fmt(Y(470))))))
    t.body.append(('ellipse', dict(cx=534, cy=Y(722), rx=138, ry=288)))
    for (x0, y0), (x1, y1) in (((215.67, 518.33), (104, 693.33)), ((839, 513.33), (954, 694.99))):
        ang = math.degrees(math.atan2(-(y1 - y0), x1 - x0))
        mx, my = (x0 + x1) / 2 - (x1 - x0) * 0.2, Y((y0 + y1) / 2 - (y1 - y0) * 0.2)
        t.body.append(('ellipse', dict(cx=mx, cy=my, rx=226, ry=110,
                                       transform='rotate(%s %s %s)' % (fmt(ang), fmt(mx), fmt(my)))))

    def leaves(c):
        for sx in (-1, 1):
            pts = [(534 + sx * 245, Y(50)), (534 + sx * 450, Y(215)), (534 + sx * 428, Y(88)), (534 + sx * 330, Y(44))]
            c.path(smooth_closed_path(pts, 0.6), '5cb85c', box=(min(p[0] for p in pts), Y(215), 220, 180),
                   stroke_w=8)

    t.behind.append(leaves)
    t.edge = 'b2334f'


def _unicorn(t):
    Y = t.Y
    # the head looking left, the muzzle out front, the neck running down to a rounded chest
    head = [(64, Y(530)), (92, Y(445)), (200, Y(420)), (325, Y(425)), (425, Y(452)), (428, Y(380)),
            (402, Y(245)), (345, Y(105)), (362, Y(38)), (600, Y(34)), (868, Y(38)), (903, Y(250)), (902, Y(400)),
            (812, Y(545)), (772, Y(680)), (712, Y(812)), (640, Y(930)), (540, Y(1005)), (440, Y(1010)),
            (330, Y(975)), (222, Y(885)), (168, Y(760)), (150, Y(650)), (98, Y(600))]
    t.body.append(_spline(head, 0.45))
    t.edge = '7b3fa0'

    def mane(c):
        # locks of a rainbow mane down the back of the neck
        locks = ((690, 912, 40), (770, 808, 32), (842, 695, 25), (905, 572, 18), (940, 440, 10), (952, 305, 4),
                 (948, 185, -2), (918, 118, -12))
        cols = ('ff9ccc', 'c39bf5', '7fd8ff', 'ffd23f', 'ff9ccc', 'c39bf5', '7fd8ff', 'ffd23f')
        for (x, y, a), col in zip(locks, cols):
            saved = c.sub()
            c.ellipse(0, 0, 90, 50, col, stroke_w=7, outline=True, shadow=False)
            c.group(c.end_sub(saved), transform='translate(%s %s) rotate(%s)' % (fmt(float(x)), fmt(Y(y)), fmt(a - 60)))
    t.behind.append(mane)

    def horn_and_ear(c):
        c.poly([(598, Y(968)), (680, Y(1008)), (690, Y(902))], 'fbe7ff', r=16, stroke_w=8)
        c.plain('path', d='M%s,%s L%s,%s L%s,%s Z' % (fmt(628), fmt(Y(962)), fmt(672), fmt(Y(990)), fmt(676),
                                                      fmt(Y(930))), fill='#ff9ccc')
        horn = [(322, Y(946)), (205, Y(1008)), (396, Y(1000))]
        c.poly(horn, 'ffd23f', r=10, stroke_w=8)
        for k in range(1, 4):
            f = k / 4.0
            ax, ay = 322 + (205 - 322) * f, Y(946 + (1008 - 946) * f)
            bx, by = 396 + (205 - 396) * f, Y(1000 + (1008 - 1000) * f)
            c.line(ax, ay, bx, by, 'e0a800', 6)
    t.above.append(horn_and_ear)


TOY_SHAPES = {1: _butterfly, 2: _flower, 3: _tulip, 4: _unicorn}


def draw_popit(c, toy, fw, fh, with_bubbles=False):
    """A pop-it toy in toy-frame coordinates (y down): its body in the shape of the thing it is,
    rainbow banded along its bubble rows, a well under every bubble, and (for the small panel
    picture) the bubbles themselves. Everything stays inside the frame, shadows included."""
    t = _Toy(toy, fh)
    TOY_SHAPES[toy](t)
    for f in t.behind:
        f(c)
    ys = [y for _, y, _, _ in t.bubbles]
    box = (0, min(ys) - 120, fw, max(ys) - min(ys) + 240)
    c.union(t.body, 'ffffff', box, stroke_w=9, outline_color=t.edge, fill='#ffffff', drop=5)
    # a mask rather than a clip path: the renderer joins a clip path's pieces by their winding,
    # which leaves holes where pieces drawn in opposite directions overlap
    mid_ = c.new_id('body')
    c.defs.append(el('mask', ''.join(el(tag, **a, fill='#ffffff') for tag, a in t.body), id=mid_,
                     maskUnits='userSpaceOnUse', x=0, y=0, width=fw, height=fh))
    layers = []
    if t.bands:
        rows = sorted({n for _, _, _, n in t.bubbles})
        mid = {n: sum(y for _, y, _, m in t.bubbles if m == n) / len(t.row(n)) for n in rows}
        order = sorted(rows, key=lambda n: mid[n])
        edges = [0] + [(mid[order[k]] + mid[order[k + 1]]) / 2 for k in range(len(order) - 1)] + [fh]
        for k, n in enumerate(order):
            col = bubble_color(n)
            layers.append(el('rect', x=0, y=edges[k], width=fw, height=edges[k + 1] - edges[k] + 1,
                             fill=c.grad(lighter(col, 0.4), lighter(col, 0.15))))
    else:
        for shapes, col in t.fills:
            g = c.grad(lighter(col, 0.25), col)
            layers.append(''.join(el(tag, **a, fill=g) for tag, a in shapes))
    c.add(el('g', ''.join(layers), mask='url(#%s)' % mid_))
    for f in t.above:
        f(c)
    for x, y, r, n in t.bubbles:
        col = bubble_color(n) if t.bands else 'ff7eb6'
        # the well the bubble stands in
        c.plain('circle', cx=x, cy=y, r=r + 9, fill=hexc(darker(col, 0.25)), opacity='0.35')
        c.plain('circle', cx=x, cy=y, r=r + 9, fill='none', stroke='#ffffff', stroke_opacity='0.55',
                stroke_width='4')
        if with_bubbles:
            c.circle(x, y, r, col, shadow=False, stroke_w=8)
            c.plain('circle', cx=x - r * 0.25, cy=y - r * 0.3, r=r * 0.3, fill='#ffffff', opacity='0.45')


@picture('popit_toy')
def popit_toy(p):
    """Pop-it toy `toy` (1 butterfly, 2 flower, 3 tulip, 4 unicorn) on its bubble table, drawn
    in the 1050 x 1030 toy frame and scaled to the picture; bubbles=1 draws the bubbles too."""
    w, h = p.size
    fw, fh = TOY_FRAME
    c = Canvas(w, h)
    c.unit = 5.0  # toy-frame pixels: a thin shadow that stays inside the frame
    saved = c.sub()
    draw_popit(c, p.int('toy', 1), fw, fh, with_bubbles=p.bool('bubbles'))
    inner = c.end_sub(saved)
    c.group(inner, transform='scale(%s %s)' % (fmt(w / fw), fmt(h / fh)))
    return c.to_svg()


@picture('firework_rocket')
def firework_rocket(p):
    """A firework rocket on its stick; the nozzle sits `nozzle` px above the bottom."""
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', 'ff5a5f')
    noz = p.float('nozzle', 92)
    ny = h - noz
    m = c.unit
    c.rect(w / 2 - 5, ny, 10, noz - m, 'c8935a', r=4, gloss=False)
    bw = w * 0.46
    top = h * 0.12
    c.rect(w / 2 - bw / 2, top + h * 0.12, bw, ny - top - h * 0.12, col, r=bw * 0.2)
    for k in range(3):
        c.plain('rect', x=w / 2 - bw / 2, y=top + h * 0.2 + k * h * 0.12, width=bw, height=h * 0.04,
                fill='#ffffff', opacity='0.55')
    c.poly([(w / 2 - bw / 2 - 2, top + h * 0.13), (w / 2, top - h * 0.1 + m * 2), (w / 2 + bw / 2 + 2, top + h * 0.13)],
           p.color('tip', 'ffd23f'), r=6)
    for sx in (-1, 1):
        c.poly([(w / 2 + sx * bw / 2, ny - h * 0.16), (w / 2 + sx * (w / 2 - m * 1.5), ny + h * 0.02),
                (w / 2 + sx * bw / 2, ny)], p.color('fin', '3d9df2'), r=4)
    c.rect(w / 2 - bw * 0.3, ny - 6, bw * 0.6, 14, '555555', r=4, gloss=False, shadow=False)
    lib.face(c, w / 2, top + h * 0.3, bw * 0.9)
    return c.to_svg()


def _draw_shapes(c, shapes, col):
    for s in shapes:
        if s[0] == 'circle':
            c.circle(s[1], s[2], s[3], col)
        else:
            c.poly(s[1], col, r=4)


@picture('pop_item')
def pop_item(p):
    """Balloon toy drawn on exactly its physics outline (toys.py)."""
    k = p.int('item', 1)
    w, h = toys.ITEM_SIZE
    c = Canvas(w, h)
    col = toys.ITEM_COLORS[k]
    shapes = toys.ITEMS[k]
    if k == 1:
        c.circle(48, 54, 38, col)
        c.rect(40, 8, 16, 13, '777788', r=3, shadow=False)
        c.add(el('path', d='M48,8 Q56,0 66,5', stroke='#8d6e63', stroke_width='4', fill='none'))
        c.poly(star_points(68, 6, 7, 3, 6), 'ffb400', r=0, shadow=False)
        lib.eyes(c, 48, 52, 6, 14)
    elif k == 2:
        lib.THINGS['ball'](c, 48, 48, 100, 'ff5a5f')
    elif k == 3:
        c.circle(48, 62, 30, col)
        for sx in (-1, 1):
            c.circle(48 + sx * 18, 10, 8, col, gloss=False, shadow=False)
        c.circle(48, 26, 22, col)
        c.ellipse(48, 32, 9, 6, 'f3dcc0', gloss=False, shadow=False)
        lib.eyes(c, 48, 22, 3.5, 8)
        c.plain('circle', cx=48, cy=29, r=3, fill='#3a2a20')
        c.ellipse(48, 64, 16, 14, 'f3dcc0', gloss=False, shadow=False)
    elif k == 4:
        c.poly(shapes[0][1], col, r=10)
        c.circle(30, 26, 20, col)
        c.poly([(12, 24), (0, 30), (12, 34)], 'ff9a1f', r=2, shadow=False)
        c.plain('circle', cx=26, cy=22, r=3.5, fill='#2b1d14')
        c.add(el('path', d='M50,56 Q64,48 76,58', stroke=hexc(darker(col, 0.3)), stroke_width='4', fill='none'))
    elif k == 5:
        c.poly(star_points(48, 50, 46, 20), col, r=4)
        lib.face(c, 48, 52, 40)
    elif k == 6:
        c.rect(10, 34, 76, 56, col, r=6)
        c.rect(4, 22, 88, 16, lighter(col, 0.15), r=5, shadow=False)
        c.plain('rect', x=42, y=22, width=12, height=68, fill='#ffe14d')
        for sx in (-1, 1):
            c.ellipse(48 + sx * 12, 16, 11, 7, 'ffe14d', gloss=False, shadow=False)
    return c.to_svg()


@picture('basket')
def basket(p):
    """Balloon-pop basket: part=back (inside and walls) or part=front (front face and rim), wicker
    without the glossy highlight of plastic things."""
    w, h = toys.BASKET_SIZE
    c = Canvas(w, h)
    col = p.color('color', 'c8935a')
    if p.str('part') == 'back':
        c.poly([(14, 22), (286, 22), (268, 170), (32, 170)], darker(col, 0.25), r=10, gloss=False)
        for y in range(34, 170, 18):
            c.line(26, y, 274, y, darker(col, 0.45), 3, opacity='0.5')
        for sx in (0, 1):
            pts = toys.BASKET[1 + sx][1]
            c.poly(pts, col, r=6, shadow=False, gloss=False)
    else:
        c.poly([(22, 78), (278, 78), (268, 170), (32, 170)], col, r=10, gloss=False)
        for y in range(92, 170, 16):
            c.line(30, y, 270, y, darker(col, 0.3), 3, opacity='0.6')
        for x in range(46, 270, 22):
            c.line(x, 82, x + 2, 166, darker(col, 0.3), 2, opacity='0.35')
        c.rect(16, 68, 268, 20, lighter(col, 0.1), r=10, shadow=False, gloss=False)
    return c.to_svg()


def window_geometry(w, h):
    """Opening of the shutter/frame pictures: (x, y, width, height)."""
    ow, oh = w * 0.62, h * 0.62
    return (w - ow) / 2, (h - oh) / 2, ow, oh


@picture('house_front')
def house_front(p):
    """House front seen from the street, with a see-through hole at each window."""
    w, h = p.size
    c = Canvas(w, h)
    scale = p.float('scale', 0.6)
    cx0, cy0 = p.floats('centre', [320, 633])
    win = p.float('window', 280)
    holes = []
    for s in p.list('windows', sep=';'):
        x, y = (float(v) for v in s.split(','))
        px = (x - cx0) / scale + w / 2
        py = (cy0 - y) / scale + h / 2
        ox, oy, ow, oh = window_geometry(win, win)
        holes.append((px - win / 2 + ox, py - win / 2 + oy, ow, oh))
    saved = c.sub()
    roof_h = h * 0.1
    body = 'M%s,%s L%s,%s L%s,%s L%s,%s Z' % (fmt(w * 0.02), fmt(roof_h), fmt(w * 0.98), fmt(roof_h),
                                             fmt(w * 0.98), fmt(h), fmt(w * 0.02), fmt(h))
    hole_d = ''.join('M%s,%s h%s v%s h%s Z' % (fmt(x), fmt(y), fmt(ww), fmt(hh), fmt(-ww)) for x, y, ww, hh in holes)
    col = p.color('color', 'ffcc80')
    c.add(el('path', d=body + hole_d, fill_rule='evenodd', fill=c.grad(lighter(col, 0.2), col),
             stroke=hexc(darker(col, 0.4)), stroke_width='8'))
    for y in range(int(roof_h + 60), h, 70):
        c.add(el('path', d=''.join('M%s,%s h%s' % (fmt(w * 0.02), fmt(y), fmt(w * 0.96)) for _ in [0]),
                 stroke=hexc(darker(col, 0.12)), stroke_width='4'))
    # roof and door
    c.poly([(0, roof_h + 10), (w * 0.5, 0 + 8), (w, roof_h + 10)], 'e53935', r=20)
    c.plain('rect', x=0, y=roof_h - 10, width=w, height=30, fill=hexc(darker('e53935', 0.2)))
    inner = c.end_sub(saved)
    # Nothing may cover the holes: the whole front is masked with them punched out.
    c.defs.append(el('mask', el('rect', x=0, y=0, width=w, height=h, fill='#ffffff') +
                     ''.join(el('rect', x=x, y=y, width=ww, height=hh, fill='#000000') for x, y, ww, hh in holes),
                     id='holes', maskUnits='userSpaceOnUse', x=0, y=0, width=w, height=h))
    c.group(inner, mask='url(#holes)')
    return c.to_svg()


@picture('window')
def window(p):
    """Window parts of one size: part=up (frame and sill), close (shutters shut), open (shutters open)."""
    w, h = p.size
    c = Canvas(w, h)
    ox, oy, ow, oh = window_geometry(w, h)
    part = p.str('part', 'up')
    col = p.color('color', '3d9df2')
    if part == 'up':
        t = w * 0.06
        d = ('M%s,%s h%s v%s h%s Z' % (fmt(ox - t), fmt(oy - t), fmt(ow + 2 * t), fmt(oh + 2 * t), fmt(-ow - 2 * t)) +
             'M%s,%s h%s v%s h%s Z' % (fmt(ox), fmt(oy), fmt(ow), fmt(oh), fmt(-ow)))
        c.fancy(('path', dict(d=d, fill_rule='evenodd')), 'ffffff')
        c.rect(ox - t * 2, oy + oh + t * 0.5, ow + 4 * t, t * 1.4, 'f5f5f5', r=t * 0.4)
        for k in range(3):
            lib.draw(c, 'flower', ox + ow * (0.2 + 0.3 * k), oy + oh + t * 0.2, t * 2.2, lib.PALETTE[k])
    elif part == 'close':
        for sx in (0, 1):
            x = ox + sx * ow / 2
            c.rect(x + 1, oy, ow / 2 - 2, oh, col, r=8)
            for k in range(5):
                c.line(x + ow * 0.06, oy + oh * (0.15 + 0.17 * k), x + ow / 2 - ow * 0.06, oy + oh * (0.15 + 0.17 * k),
                       darker(col, 0.3), 4)
        c.circle(ox + ow / 2 - ow * 0.06, oy + oh / 2, ow * 0.03, 'ffd23f', gloss=False)
        c.circle(ox + ow / 2 + ow * 0.06, oy + oh / 2, ow * 0.03, 'ffd23f', gloss=False)
    else:
        sw = ox - w * 0.02
        for sx in (0, 1):
            x = w * 0.01 if sx == 0 else ox + ow + w * 0.01
            c.rect(x, oy, sw, oh, col, r=6)
            for k in range(5):
                c.line(x + sw * 0.15, oy + oh * (0.15 + 0.17 * k), x + sw * 0.85, oy + oh * (0.15 + 0.17 * k),
                       darker(col, 0.3), 3)
    return c.to_svg()


# -- surprise egg -------------------------------------------------------------------------------
EGG_DESIGNS = {1: ('ff7eb6', 'dots'), 2: ('3d9df2', 'stars'), 3: ('7bd148', 'zigzag'), 4: ('ffb400', 'hearts'),
               5: ('a26bf5', 'stripes')}


def egg_path(w, h, m):
    """An egg filling its picture: narrower at the top, widest a little below the middle."""
    return ('M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
        fmt(w / 2), fmt(m), fmt(w * 0.83), fmt(m), fmt(w - m), fmt(h * 0.33), fmt(w - m), fmt(h * 0.6),
        fmt(w - m), fmt(h * 0.84), fmt(w * 0.77), fmt(h - m), fmt(w / 2), fmt(h - m),
        fmt(w * 0.23), fmt(h - m), fmt(m), fmt(h * 0.84), fmt(m), fmt(h * 0.6),
        fmt(m), fmt(h * 0.33), fmt(w * 0.17), fmt(m), fmt(w / 2), fmt(m)))


def _cracks(c, w, h, n, rnd):
    for k in range(n):
        y = h * (0.3 + 0.4 * rnd.next())
        x = w * (0.15 + 0.7 * rnd.next())
        pts = [(x, y)]
        for s in range(4):
            x += w * (0.05 + 0.05 * rnd.next()) * (1 if k % 2 else -1)
            y += h * (0.04 * (rnd.next() - 0.5))
            pts.append((x, y))
            pts.append((x + w * 0.02, y - h * 0.03 * (1 if s % 2 else -1)))
        c.polyline(pts, '3a2a20', max(3, w * 0.012))


@picture('egg_shell')
def egg_shell(p):
    """Decorated outer shell of the surprise egg, design d, crack stage s (1 = whole)."""
    w, h = p.size
    c = Canvas(w, h)
    col, pat = EGG_DESIGNS[p.int('design', 1)]
    stage = p.int('stage', 1)
    m = c.unit * 2
    d = egg_path(w, h, m)
    c.path(d, col, box=(m, m, w - 2 * m, h - 2 * m))
    cid = c.new_id('c')
    c.defs.append(el('clipPath', el('path', d=d), id=cid))
    rnd = Rand('egg%d' % p.int('design', 1))
    deco = []
    saved = c.sub()
    for k in range(28):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        if pat == 'dots':
            c.plain('circle', cx=x, cy=y, r=w * 0.04, fill='#ffffff', opacity='0.8')
        elif pat == 'stars':
            c.poly(star_points(x, y, w * 0.05, w * 0.02), 'ffe14d', r=2, shadow=False, outline=False)
        elif pat == 'hearts':
            lib.THINGS['heart'](c, x, y, w * 0.09, 'ff3b6b')
    if pat == 'zigzag':
        for k in range(4):
            y = h * (0.25 + 0.17 * k)
            c.polyline([(x, y + (h * 0.04 if (i % 2) else 0)) for i, x in enumerate(range(0, w + 40, 40))],
                       'ffffff', w * 0.03)
    if pat == 'stripes':
        for k in range(5):
            c.plain('rect', x=0, y=h * (0.15 + 0.16 * k), width=w, height=h * 0.05, fill='#ffe14d', opacity='0.85')
    if stage > 1:
        _cracks(c, w, h, (stage - 1) * 2, Rand('crack'))
    deco = c.end_sub(saved)
    c.group(deco, clip='url(#%s)' % cid)
    return c.to_svg()


@picture('inner_egg')
def inner_egg(p):
    """The plain inner egg, crack stage 1..4; part=back gives its dark inside."""
    w, h = p.size
    c = Canvas(w, h)
    m = c.unit * 2
    if p.str('part') == 'back':
        c.add(el('path', d=egg_path(w, h, m * 1.5), fill=c.radial('fff7e0', 'd9c7a0', 0.5, 0.5)))
        return c.to_svg()
    d = egg_path(w, h, m)
    c.path(d, 'fff4dc', box=(m, m, w - 2 * m, h - 2 * m))
    stage = p.int('stage', 1)
    if stage > 1:
        cid = c.new_id('c')
        c.defs.append(el('clipPath', el('path', d=d), id=cid))
        saved = c.sub()
        _cracks(c, w, h, (stage - 1) * 2, Rand('inner'))
        c.group(c.end_sub(saved), clip='url(#%s)' % cid)
    return c.to_svg()


@picture('capsule_half')
def capsule_half(p):
    """Yellow toy capsule half (part=up or back) drawn where it sits in the whole capsule."""
    w, h = p.size
    c = Canvas(w, h)
    m = c.unit * 2
    col = p.color('color', 'ffd23f')
    if p.str('part') == 'up':
        c.path('M%s,%s A%s,%s 0 0 1 %s,%s Z' % (fmt(m), fmt(h / 2), fmt(w / 2 - m), fmt(h / 2 - m), fmt(w - m),
                                                fmt(h / 2)), col, box=(m, m, w - 2 * m, h / 2))
    else:
        c.path('M%s,%s A%s,%s 0 0 0 %s,%s Z' % (fmt(m), fmt(h / 2), fmt(w / 2 - m), fmt(h / 2 - m), fmt(w - m),
                                                fmt(h / 2)), darker(col, 0.08), box=(m, h / 2, w - 2 * m, h / 2))
        c.plain('ellipse', cx=w / 2, cy=h / 2, rx=w / 2 - m * 2, ry=h * 0.06, fill=hexc(darker(col, 0.3)))
    return c.to_svg()


@picture('ray')
def ray(p):
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', 'fff3a0')
    n = p.int('rays', 12)
    r = min(w, h) / 2
    for k in range(n):
        a0 = math.radians(k * 360 / n)
        a1 = math.radians(k * 360 / n + 180 / n)
        c.add(el('path', d='M%s,%s L%s,%s L%s,%s Z' % (fmt(w / 2), fmt(h / 2), fmt(w / 2 + r * math.cos(a0)),
                                                       fmt(h / 2 + r * math.sin(a0)), fmt(w / 2 + r * math.cos(a1)),
                                                       fmt(h / 2 + r * math.sin(a1))),
                 fill=hexc(col), opacity='0.7'))
    c.add(el('circle', cx=w / 2, cy=h / 2, r=r * 0.35, fill=c.radial('ffffff', col, 0.5, 0.5, 1, 0)))
    return c.to_svg()


@picture('popit_bubble')
def popit_bubble(p):
    """A bubble of the pop-it toys, in the colour of its band: raised, or pressed=1."""
    w, h = p.size
    return bubble_svg(w, h, bubble_color(p.int('n', 1)), p.bool('pressed'))


@picture('bin')
def bin_pic(p):
    """Sorting basket: part=back (back wall and inside) or front (the low front panel)."""
    w, h = p.size
    c = Canvas(w, h)
    col = p.color('color', 'c8935a')
    front_top = h * p.float('front', 0.45)
    if p.str('part') == 'back':
        c.poly([(w * 0.04, h * 0.25), (w * 0.96, h * 0.25), (w * 0.88, h - c.unit * 3), (w * 0.12, h - c.unit * 3)],
               darker(col, 0.2), r=20)
        for y in range(int(h * 0.3), h, 26):
            c.line(w * 0.08, y, w * 0.92, y, darker(col, 0.4), 4, opacity='0.5')
        c.rect(w * 0.02, h * 0.2, w * 0.96, h * 0.07, lighter(col, 0.1), r=12)
    else:
        c.poly([(w * 0.06, h - front_top), (w * 0.94, h - front_top), (w * 0.88, h - c.unit * 3),
                (w * 0.12, h - c.unit * 3)], col, r=16)
        for y in range(int(h - front_top + 20), h - 10, 24):
            c.line(w * 0.1, y, w * 0.9, y, darker(col, 0.3), 4, opacity='0.6')
        c.rect(w * 0.04, h - front_top - 12, w * 0.92, 26, lighter(col, 0.12), r=12, shadow=False)
    return c.to_svg()
