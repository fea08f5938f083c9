"""Skeletons: NAME.json (bones, slots, region attachments, animations), NAME.atlas and the
atlas page NAME.png, in the layout of docs/asset-formats.md.

Figures are built from a few parts (legs, body, arms, head, a blink overlay) on a few bones,
so that every named animation visibly moves them. Characters stand with their feet on the
origin; germs float with their centre on it.
"""

import json
import math
import os
import subprocess

from registry import producer
from svg import Canvas, el, fmt, darker, lighter, hexc, smooth_closed_path
import pictures.lib as lib

SKIN = 'ffd2b0'
GERMS = {1: ('7bd148', 'spiky'), 2: ('a26bf5', 'round'), 3: ('ff7eb6', 'blobby'), 4: ('3d9df2', 'star'),
         5: ('ffb400', 'wavy'), 6: ('00a699', 'spiky'), 7: ('ff5a5f', 'blobby')}


# -- part drawings: each draws into a w x h box at (0, 0) ---------------------------------------
def draw_head(c, fig, w, h):
    if fig == 'princess':
        r = w * 0.36
        cx, cy = w / 2, h * 0.56
        c.ellipse(cx, cy + r * 0.25, r * 1.2, r * 1.25, 'ffcc33', gloss=False)
        c.circle(cx, cy, r, SKIN)
        c.path('M%s,%s Q%s,%s %s,%s Z' % (fmt(cx - r * 1.05), fmt(cy - r * 0.05), fmt(cx), fmt(cy - r * 1.7),
                                          fmt(cx + r * 1.05), fmt(cy - r * 0.05)), 'ffcc33',
               box=(cx - r, cy - r, 2 * r, r))
        lib.THINGS['crown'](c, cx, cy - r * 1.05, r * 0.9, 'ffd23f')
        lib.face(c, cx, cy + r * 0.1, r * 1.3)
        return
    kind = {'monkey_climber': 'monkey'}.get(fig, fig)
    lib.animal_face(c, kind, w / 2, h * 0.58, w * 0.62)


def head_eyes(fig, w, h):
    """Eye centre (in the head box, y down), eye radius and gap of draw_head's face."""
    if fig == 'princess':
        r = w * 0.36
        return (w / 2, h * 0.56 + r * 0.1 - r * 1.3 * 0.1), r * 1.3 * 0.09, r * 1.3 * 0.2
    r = w * 0.62 * 0.42
    return (w / 2, h * 0.58 - r * 0.12), r * 0.15, r * 0.36


def draw_lids(c, col, w, h, er, gap):
    for sx in (-1, 1):
        x = w / 2 + sx * gap
        c.ellipse(x, h / 2, er * 1.25, er * 1.4, col, gloss=False, shadow=False)
        c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(x - er), fmt(h / 2), fmt(x), fmt(h / 2 + er * 0.8),
                                                    fmt(x + er), fmt(h / 2)), stroke='#3a2a20',
                 stroke_width=fmt(er * 0.3), fill='none', stroke_linecap='round'))


def fur_of(fig):
    if fig == 'princess':
        return SKIN
    kind = {'monkey_climber': 'monkey'}.get(fig, fig)
    return lib.ANIMALS.get(kind, lib.ANIMALS['bear'])[0]


def draw_body(c, fig, w, h):
    if fig == 'princess':
        c.poly([(w * 0.35, h * 0.02), (w * 0.65, h * 0.02), (w * 0.96, h * 0.96), (w * 0.04, h * 0.96)], 'ff7eb6',
               r=w * 0.08)
        c.plain('rect', x=w * 0.2, y=h * 0.55, width=w * 0.6, height=h * 0.06, fill='#ffffff', opacity='0.7')
        return
    fur = fur_of(fig)
    kind = {'monkey_climber': 'monkey'}.get(fig, fig)
    c.ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, fur)
    c.plain('ellipse', cx=w / 2, cy=h * 0.56, rx=w * 0.3, ry=h * 0.32, fill=hexc(lib.ANIMALS.get(kind, lib.ANIMALS['bear'])[1]),
            opacity='0.85')


def draw_limb(c, col, w, h, paw=True):
    c.rect(w * 0.18, 2, w * 0.64, h - 6, col, r=w * 0.3)
    if paw:
        c.circle(w / 2, h - w * 0.36, w * 0.34, darker(col, 0.08), gloss=False)


def draw_germ(c, n, w, h):
    col, shape = GERMS[n]
    cx, cy = w / 2, h / 2
    R = min(w, h) / 2 - 6
    pts = []
    bumps = {'spiky': 14, 'round': 10, 'blobby': 7, 'star': 10, 'wavy': 18}[shape]
    for k in range(bumps * 2):
        a = k * math.pi / bumps
        if shape in ('spiky', 'star'):
            rr = R * (1.0 if k % 2 == 0 else (0.72 if shape == 'spiky' else 0.55))
        elif shape == 'wavy':
            rr = R * (0.9 + 0.1 * math.sin(k * 1.3))
        else:
            rr = R * (0.86 + 0.14 * (k % 2))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.path(smooth_closed_path(pts, 0.25 if shape in ('spiky', 'star') else 0.6), col, box=(cx - R, cy - R, 2 * R, 2 * R))
    for k in range(5):
        a = k * 1.9
        c.plain('circle', cx=cx + R * 0.5 * math.cos(a), cy=cy + R * 0.5 * math.sin(a), r=R * 0.07,
                fill=hexc(darker(col, 0.25)), opacity='0.6')
    lib.eyes(c, cx, cy - R * 0.12, R * 0.17, R * 0.3)
    c.add(el('path', d='M%s,%s Q%s,%s %s,%s' % (fmt(cx - R * 0.3), fmt(cy + R * 0.28), fmt(cx), fmt(cy + R * 0.5),
                                                fmt(cx + R * 0.3), fmt(cy + R * 0.28)), stroke='#3a2a20',
             stroke_width=fmt(R * 0.07), fill='#8a2b22', stroke_linecap='round'))
    for sx in (-1, 1):
        c.poly([(cx + sx * R * 0.12, cy + R * 0.3), (cx + sx * R * 0.2, cy + R * 0.42), (cx + sx * R * 0.04, cy + R * 0.38)],
               'ffffff', r=1, shadow=False)


def draw_antenna(c, col, w, h):
    c.line(w / 2, h - 4, w / 2, w * 0.4, darker(col, 0.2), w * 0.22)
    c.circle(w / 2, w * 0.4, w * 0.34, lighter(col, 0.2))


# -- figures -------------------------------------------------------------------------------------
def character(fig):
    """Bones and parts of a standing character, feet on the origin."""
    fur = fur_of(fig)
    head = 200
    (ex, ey), er, gap = head_eyes(fig, head, head)
    lid_w, lid_h = int(2 * (gap + er * 1.4) + 8), int(er * 3.2 + 8)
    bones = [
        dict(name='root'),
        dict(name='body', parent='root', x=0, y=60, length=80),
        dict(name='leg_l', parent='root', x=-32, y=60),
        dict(name='leg_r', parent='root', x=32, y=60),
        dict(name='arm_l', parent='body', x=-58, y=70),
        dict(name='arm_r', parent='body', x=58, y=70),
        dict(name='head', parent='body', x=0, y=110, length=60),
    ]
    parts = [  # slot/attachment, bone, x, y (bone space, y up), w, h, drawing
        ('leg_l', 'leg_l', 0, -32, 44, 66, lambda c, w, h: draw_limb(c, darker(fur, 0.05), w, h)),
        ('leg_r', 'leg_r', 0, -32, 44, 66, lambda c, w, h: draw_limb(c, darker(fur, 0.05), w, h)),
        ('arm_r', 'arm_r', 0, -40, 36, 92, lambda c, w, h: draw_limb(c, fur if fig != 'princess' else SKIN, w, h)),
        ('body', 'body', 0, 40, 150, 150 if fig != 'princess' else 160, lambda c, w, h: draw_body(c, fig, w, h)),
        ('arm_l', 'arm_l', 0, -40, 36, 92, lambda c, w, h: draw_limb(c, fur if fig != 'princess' else SKIN, w, h)),
        ('head', 'head', 0, 40, head, head, lambda c, w, h: draw_head(c, fig, w, h)),
        ('eyes_closed', 'head', 0, 40 + (head / 2 - ey), lid_w, lid_h,
         lambda c, w, h: draw_lids(c, fur if fig != 'princess' else SKIN, w, h, er, gap)),
    ]
    return bones, parts, (240, 330)


def germ(n):
    col = GERMS[n][0]
    bones = [dict(name='root'), dict(name='body', parent='root', x=0, y=0, length=100),
             dict(name='antenna_l', parent='body', x=-60, y=110), dict(name='antenna_r', parent='body', x=60, y=110),
             dict(name='foot_l', parent='body', x=-70, y=-120), dict(name='foot_r', parent='body', x=70, y=-120)]
    parts = [
        ('antenna_l', 'antenna_l', 0, 30, 40, 80, lambda c, w, h: draw_antenna(c, col, w, h)),
        ('antenna_r', 'antenna_r', 0, 30, 40, 80, lambda c, w, h: draw_antenna(c, col, w, h)),
        ('foot_l', 'foot_l', 0, 0, 60, 50, lambda c, w, h: c.ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, darker(col, 0.15))),
        ('foot_r', 'foot_r', 0, 0, 60, 50, lambda c, w, h: c.ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, darker(col, 0.15))),
        ('body', 'body', 0, 0, 280, 280, lambda c, w, h: draw_germ(c, n, w, h)),
    ]
    return bones, parts, (320, 340)


# -- animations -----------------------------------------------------------------------------------
def rot(keys):
    return [dict(time=t, angle=a) for t, a in keys]


def tr(keys):
    return [dict(time=t, x=x, y=y) for t, x, y in keys]


def sc(keys):
    return [dict(time=t, x=x, y=y) for t, x, y in keys]


def animation(name, kind):
    """Timelines of one named animation; every one lasts more than zero seconds."""
    b = {}
    slots = {}
    if kind == 'germ':
        if name == 'Normal':
            b['body'] = dict(scale=sc([(0, 1, 1), (0.3, 1.06, 0.95), (0.6, 1, 1), (0.9, 0.95, 1.05), (1.2, 1, 1)]),
                             rotate=rot([(0, 0), (0.3, 6), (0.9, -6), (1.2, 0)]))
            b['antenna_l'] = dict(rotate=rot([(0, 0), (0.3, 18), (0.6, 0), (0.9, -12), (1.2, 0)]))
            b['antenna_r'] = dict(rotate=rot([(0, 0), (0.3, -18), (0.6, 0), (0.9, 12), (1.2, 0)]))
            b['foot_l'] = dict(translate=tr([(0, 0, 0), (0.3, 0, 10), (0.6, 0, 0), (1.2, 0, 0)]))
            b['foot_r'] = dict(translate=tr([(0, 0, 0), (0.6, 0, 0), (0.9, 0, 10), (1.2, 0, 0)]))
        return dict(bones=b)
    if name == 'Normal':
        T = 1.6
        b['body'] = dict(scale=sc([(0, 1, 1), (T / 2, 1.02, 1.05), (T, 1, 1)]))
        b['head'] = dict(rotate=rot([(0, 0), (T / 4, 4), (3 * T / 4, -4), (T, 0)]))
        b['arm_l'] = dict(rotate=rot([(0, 0), (T / 2, -8), (T, 0)]))
        b['arm_r'] = dict(rotate=rot([(0, 0), (T / 2, 8), (T, 0)]))
    elif name == 'Happy':
        T = 1.2
        b['root'] = dict(translate=tr([(0, 0, 0), (0.3, 0, 28), (0.6, 0, 0), (0.9, 0, 28), (T, 0, 0)]))
        b['arm_l'] = dict(rotate=rot([(0, -140), (0.3, -160), (0.6, -140), (0.9, -160), (T, -140)]))
        b['arm_r'] = dict(rotate=rot([(0, 140), (0.3, 160), (0.6, 140), (0.9, 160), (T, 140)]))
        b['head'] = dict(rotate=rot([(0, 0), (0.3, 6), (0.9, -6), (T, 0)]))
    elif name == 'Hello':
        T = 1.2
        b['arm_r'] = dict(rotate=rot([(0, 0), (0.2, 150), (0.45, 120), (0.7, 150), (0.95, 120), (T, 0)]))
        b['head'] = dict(rotate=rot([(0, 0), (0.3, -8), (0.9, -8), (T, 0)]))
        b['body'] = dict(rotate=rot([(0, 0), (0.6, 3), (T, 0)]))
    elif name in ('Jump', 'Jumping'):
        T = 0.8 if name == 'Jump' else 1.0
        b['root'] = dict(translate=tr([(0, 0, 0), (0.12 * T / 0.8, 0, -8), (T / 2, 0, 90), (T * 0.9, 0, 0), (T, 0, 0)]),
                         scale=sc([(0, 1, 1), (0.12 * T / 0.8, 1.1, 0.88), (T / 2, 0.95, 1.08), (T * 0.9, 1.08, 0.92),
                                   (T, 1, 1)]))
        b['arm_l'] = dict(rotate=rot([(0, 0), (T / 2, -150), (T, 0)]))
        b['arm_r'] = dict(rotate=rot([(0, 0), (T / 2, 150), (T, 0)]))
        b['leg_l'] = dict(rotate=rot([(0, 0), (T / 2, -15), (T, 0)]))
        b['leg_r'] = dict(rotate=rot([(0, 0), (T / 2, 15), (T, 0)]))
    elif name == 'Blink':
        T = 0.8
        slots['eyes_closed'] = dict(color=[dict(time=0, color='ffffff00', curve='stepped'),
                                           dict(time=0.3, color='ffffffff', curve='stepped'),
                                           dict(time=0.45, color='ffffff00', curve='stepped'),
                                           dict(time=T, color='ffffff00')])
        b['head'] = dict(rotate=rot([(0, 0), (0.4, 5), (T, 0)]))
    elif name == 'Drop':
        T = 0.6
        b['arm_l'] = dict(rotate=rot([(0, -150), (T / 2, -170), (T, -150)]))
        b['arm_r'] = dict(rotate=rot([(0, 150), (T / 2, 170), (T, 150)]))
        b['leg_l'] = dict(rotate=rot([(0, -25), (T / 2, -10), (T, -25)]))
        b['leg_r'] = dict(rotate=rot([(0, 25), (T / 2, 10), (T, 25)]))
        b['body'] = dict(rotate=rot([(0, -10), (T / 2, 10), (T, -10)]))
    else:
        raise ValueError('unknown animation %r' % name)
    out = dict(bones=b)
    if slots:
        out['slots'] = slots
    return out


# -- atlas packing ----------------------------------------------------------------------------------
def pack(sizes, width=512, pad=2):
    """Shelf packing: region top-left corners and the page size (powers of two)."""
    order = sorted(range(len(sizes)), key=lambda i: -sizes[i][1])
    xy = [None] * len(sizes)
    x = y = pad
    shelf = 0
    for i in order:
        w, h = sizes[i]
        if x + w + pad > width:
            x, y = pad, y + shelf + pad
            shelf = 0
        xy[i] = (x, y)
        x += w + pad
        shelf = max(shelf, h)
    height = 1
    while height < y + shelf + pad:
        height *= 2
    return xy, (width, height)


@producer('skeleton', 'skeleton', deps=('svg.py', 'pictures/lib.py', 'pictures/faces.py', 'pictures/icons.py'))
def skeleton(p, tmp):
    """figure=elephant|hippo|monkey|pig|rabbit|raccoon|cat|princess|monkey_climber|germN; anims=A,B."""
    fig = p.str('figure')
    stem = p.name[:-len('.json')]
    if fig.startswith('germ'):
        bones, parts, size = germ(int(fig[4:]))
        kind = 'germ'
    else:
        bones, parts, size = character(fig)
        kind = 'character'
    xy, (pw, ph) = pack([(pt[4], pt[5]) for pt in parts])
    page = Canvas(pw, ph)
    for (name, bone, x, y, w, h, draw), (rx, ry) in zip(parts, xy):
        saved = page.sub()
        draw(page, w, h)
        inner = page.end_sub(saved)
        cid = page.new_id('reg')
        page.defs.append(el('clipPath', el('rect', x=0, y=0, width=w, height=h), id=cid))
        page.group(el('g', inner, clip_path='url(#%s)' % cid), transform='translate(%d %d)' % (rx, ry))
    page_svg = os.path.join(tmp, 'page.svg')
    page_png = os.path.join(tmp, 'page.png')
    with open(page_svg, 'w', encoding='utf-8') as f:
        f.write(page.to_svg())
    subprocess.run(['rsvg-convert', '-w', str(pw), '-h', str(ph), '-o', page_png, page_svg], check=True,
                   stderr=subprocess.PIPE)
    slots, skin = [], {}
    for name, bone, x, y, w, h, _ in parts:
        slot = dict(name=name, bone=bone, attachment=name, color='ffffff00' if name == 'eyes_closed' else 'ffffffff')
        slots.append(slot)
        skin[name] = {name: dict(x=x, y=y, rotation=0, scaleX=1, scaleY=1, width=w, height=h)}
    anims = {a: animation(a, kind) for a in p.list('anims', ['Normal'])}
    doc = dict(skeleton=dict(width=size[0], height=size[1]), bones=bones, slots=slots, skins=dict(default=skin),
               animations=anims)
    js = os.path.join(tmp, 'out.json')
    with open(js, 'w', encoding='utf-8') as f:
        json.dump(doc, f, indent=1, sort_keys=True)
        f.write('\n')
    lines = ['', stem + '.png', 'size: %d,%d' % (pw, ph), 'format: RGBA8888', 'filter: Linear,Linear', 'repeat: none']
    for (name, bone, x, y, w, h, _), (rx, ry) in zip(parts, xy):
        lines += [name, '  rotate: false', '  xy: %d, %d' % (rx, ry), '  size: %d, %d' % (w, h),
                  '  orig: %d, %d' % (w, h), '  offset: 0, 0', '  index: -1']
    atlas = os.path.join(tmp, 'out.atlas')
    with open(atlas, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')
    return {p.name: js, stem + '.atlas': atlas, stem + '.png': page_png}
