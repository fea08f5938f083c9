"""Geometry of the balloon-pop toys and basket, shared by their pictures and by the physics
outline file, so that what falls and what is drawn have the same shape.

Shapes are in picture pixels with y down: ('circle', cx, cy, r) or ('poly', [(x, y), ...]).
Every polygon is convex; circles become regular octagons in the outline file.
"""

import math

ITEM_SIZE = (96, 96)
BASKET_SIZE = (300, 180)

# Toy 1 is the bomb.
ITEMS = {
    1: [('circle', 48, 54, 38), ('poly', [(40, 8), (56, 8), (56, 20), (40, 20)])],
    2: [('circle', 48, 48, 44)],
    3: [('circle', 48, 62, 30), ('circle', 48, 26, 22)],
    4: [('poly', [(10, 52), (30, 36), (80, 40), (90, 60), (76, 84), (22, 84)]), ('circle', 30, 26, 20)],
    5: None,  # a star, built below
    6: [('poly', [(10, 34), (86, 34), (86, 90), (10, 90)]), ('poly', [(4, 22), (92, 22), (92, 38), (4, 38)])],
}


def _star_parts(cx=48, cy=50, ro=46, ri=20):
    outer = [(cx + ro * math.cos(math.radians(-90 + k * 72)), cy + ro * math.sin(math.radians(-90 + k * 72)))
             for k in range(5)]
    inner = [(cx + ri * math.cos(math.radians(-54 + k * 72)), cy + ri * math.sin(math.radians(-54 + k * 72)))
             for k in range(5)]
    parts = [('poly', inner)]
    for k in range(5):
        parts.append(('poly', [inner[k - 1], outer[k], inner[k]]))
    return parts


ITEMS[5] = _star_parts()

ITEM_COLORS = {1: '3a3a4a', 2: 'ff5a5f', 3: 'c8925a', 4: 'ffe14d', 5: 'ffd23f', 6: '3d9df2'}

# Basket: a floor and two walls; the back picture shows the inside, the front one the front face.
BASKET = [
    ('poly', [(40, 148), (260, 148), (260, 170), (40, 170)]),
    ('poly', [(14, 22), (40, 22), (54, 170), (32, 170)]),
    ('poly', [(260, 22), (286, 22), (268, 170), (246, 170)]),
]


def octagon(cx, cy, r):
    return [(cx + r * math.cos(math.radians(k * 45 + 22.5)), cy + r * math.sin(math.radians(k * 45 + 22.5)))
            for k in range(8)]


def outline_polygons(shapes, size, anchor=(0.5, 0.5)):
    """Polygons relative to the anchor, y up, counter-clockwise."""
    w, h = size
    ax, ay = anchor[0] * w, anchor[1] * h
    out = []
    for s in shapes:
        pts = octagon(s[1], s[2], s[3]) if s[0] == 'circle' else s[1]
        poly = [(round(x - ax, 2), round((h - y) - ay, 2)) for x, y in pts]
        area = sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
                   for i in range(len(poly)))
        if area < 0:
            poly.reverse()
        out.append(poly)
    return out
