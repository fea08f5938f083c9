"""Pictures of the finger family and the pretend messenger: the thumbnails of the shape
puppets, which show the very shape their puppet is (the child taps the triangle to get the
triangle), and the messenger's screen, which fills the phone's screen and nothing around it."""

from registry import picture
from svg import Canvas, el
from pictures.common import background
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


@picture('phone_screen')
def phone_screen(p):
    """A themed background inside a phone's rounded screen (screen=x,y,w,h, top-left pixels, of
    the `device` picture it lies behind, with its corners), clear outside."""
    w, h = p.size
    c = Canvas(w, h)
    sx, sy, sw, sh = p.floats('screen')
    cid = c.new_id('screen')
    grow = c.unit * 2  # under the screen's rim, so no gap shows at its edge
    c.defs.append(el('clipPath', el('rect', x=sx - grow, y=sy - grow, width=sw + 2 * grow, height=sh + 2 * grow,
                                    rx=min(sw, sh) * 0.07), id=cid))
    saved = c.sub()
    background(c, p.str('theme', 'sky'), p.name, p.get('top'), p.get('bottom'), p.bool('deco', True))
    inner = c.end_sub(saved)
    c.group(inner, clip='url(#%s)' % cid)
    return c.to_svg()
