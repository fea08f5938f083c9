"""Finger-family pictures: the thumbnails of the shape puppets (set 6), which show the very
shape their puppet is, in its colour, so the child taps the triangle to get the triangle."""

from registry import picture
from svg import Canvas
from pictures.phone import shape_path


@picture('shape_thumb')
def shape_thumb(p):
    """A shape (kind=circle, square, triangle, star, heart...) on a round backdrop, with a label."""
    w, h = p.size
    c = Canvas(w, h)
    lab = p.str('label', '')
    area_h = h * (0.78 if lab else 1.0)
    c.circle(w / 2, area_h / 2, min(w, area_h) / 2 - c.unit * 2, p.color('back_color', 'ffffff'), gloss=False)
    s = min(w, area_h) * 0.6
    saved = c.sub()
    c.fancy(shape_path(p.str('kind', 'circle'), s, s, c.unit), p.color('color', 'ff5a5f'), gloss_box=(0, 0, s, s))
    inner = c.end_sub(saved)
    c.group(inner, transform='translate(%.2f %.2f)' % ((w - s) / 2, (area_h - s) / 2))
    if lab:
        c.text(w / 2, h * 0.88, lab, min(h * 0.13, w / max(3, len(lab)) * 1.7), outline='333333')
    return c.to_svg()
