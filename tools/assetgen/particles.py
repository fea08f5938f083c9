"""Particle description files (XML property lists in the layout the engine reads) and their
textures: soft dot, star, heart, note, leaf, flame, spark, bubble, smoke and a confetti piece,
either named as a picture of the pack or embedded as base64 of the gzip-compressed PNG."""

import base64
import gzip
import os
import subprocess

from registry import producer, picture
from svg import Canvas, el, fmt, star_points, heart_path, rgb

TEXTURES = ('dot', 'star', 'heart', 'note', 'leaf', 'flame', 'spark', 'bubble', 'smoke', 'confetti')


def texture_svg(kind, size=64):
    """White (tintable) particle textures with soft edges."""
    c = Canvas(size, size)
    s = size
    if kind in ('dot', 'smoke', 'spark'):
        c.add(el('circle', cx=s / 2, cy=s / 2, r=s / 2, fill=c.radial('ffffff', 'ffffff', 0.5, 0.5, 1.0, 0.0)))
        if kind == 'spark':
            c.add(el('circle', cx=s / 2, cy=s / 2, r=s * 0.18, fill='#ffffff'))
    elif kind == 'star':
        c.add(el('polygon', points=' '.join('%s,%s' % (fmt(x), fmt(y)) for x, y in star_points(s / 2, s * 0.53, s * 0.48, s * 0.2)),
                 fill='#ffffff'))
    elif kind == 'heart':
        c.add(el('path', d=heart_path(s / 2, s / 2, s * 0.44), fill='#ffffff'))
    elif kind == 'note':
        c.add(el('ellipse', cx=s * 0.34, cy=s * 0.74, rx=s * 0.2, ry=s * 0.15, fill='#ffffff'))
        c.add(el('rect', x=s * 0.48, y=s * 0.12, width=s * 0.07, height=s * 0.62, fill='#ffffff'))
        c.add(el('path', d='M%s,%s Q%s,%s %s,%s L%s,%s Q%s,%s %s,%s Z' % (
            fmt(s * 0.5), fmt(s * 0.12), fmt(s * 0.8), fmt(s * 0.2), fmt(s * 0.82), fmt(s * 0.42), fmt(s * 0.76),
            fmt(s * 0.44), fmt(s * 0.72), fmt(s * 0.3), fmt(s * 0.5), fmt(s * 0.3)), fill='#ffffff'))
    elif kind == 'leaf':
        c.add(el('path', d='M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % (
            fmt(s * 0.1), fmt(s * 0.9), fmt(s * 0.05), fmt(s * 0.1), fmt(s * 0.9), fmt(s * 0.1), fmt(s * 0.9),
            fmt(s * 0.8), fmt(s * 0.1), fmt(s * 0.9)), fill='#ffffff'))
        c.add(el('line', x1=s * 0.15, y1=s * 0.85, x2=s * 0.75, y2=s * 0.25, stroke='#d0d0d0', stroke_width=fmt(s * 0.05)))
    elif kind == 'flame':
        c.add(el('path', d='M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z' % (
            fmt(s / 2), fmt(s * 0.02), fmt(s * 0.95), fmt(s * 0.45), fmt(s * 0.85), fmt(s * 0.98), fmt(s / 2),
            fmt(s * 0.98), fmt(s * 0.15), fmt(s * 0.98), fmt(s * 0.05), fmt(s * 0.45), fmt(s / 2), fmt(s * 0.02)),
            fill=c.radial('ffffff', 'ffffff', 0.5, 0.7, 1.0, 0.35)))
    elif kind == 'confetti':
        # a solid paper piece; spinning pieces of it read as confetti
        c.add(el('rect', x=s * 0.22, y=s * 0.34, width=s * 0.56, height=s * 0.32, rx=s * 0.05, fill='#ffffff'))
    elif kind == 'bubble':
        c.add(el('circle', cx=s / 2, cy=s / 2, r=s * 0.42, fill='#ffffff', fill_opacity='0.25', stroke='#ffffff',
                 stroke_width=fmt(s * 0.08)))
        c.add(el('circle', cx=s * 0.36, cy=s * 0.36, r=s * 0.08, fill='#ffffff'))
    return c.to_svg()


@picture('fx_texture')
def fx_texture(p):
    return texture_svg(p.str('kind', 'dot'), p.size[0])


def render_texture(kind, tmp, size=64):
    src = os.path.join(tmp, 'tex.svg')
    out = os.path.join(tmp, 'tex.png')
    with open(src, 'w', encoding='utf-8') as f:
        f.write(texture_svg(kind, size))
    subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), '-o', out, src], check=True,
                   stderr=subprocess.PIPE)
    with open(out, 'rb') as f:
        return f.read()


# Presets give the character of an emitter; manifest keys override any field.
PRESETS = {
    # a burst: everything at once, then the emitter stops by itself
    'burst': dict(emitterType=0, maxParticles=80, particleLifespan=0.7, particleLifespanVariance=0.25, angle=90,
                  angleVariance=180, speed=320, speedVariance=120, gravityy=-300, startParticleSize=34,
                  startParticleSizeVariance=14, finishParticleSize=8, rotationStart=0, rotationStartVariance=0,
                  rotationEnd=180, rotationEndVariance=90),
    'confetti': dict(emitterType=0, maxParticles=160, particleLifespan=1.6, particleLifespanVariance=0.4, angle=90,
                     angleVariance=60, speed=520, speedVariance=160, gravityy=-520, sourcePositionVariancex=40,
                     startParticleSize=30, startParticleSizeVariance=10, finishParticleSize=22, rotationStart=0,
                     rotationStartVariance=180, rotationEnd=360, rotationEndVariance=360),
    'shower': dict(emitterType=0, maxParticles=150, particleLifespan=2.2, particleLifespanVariance=0.5, angle=270,
                   angleVariance=20, speed=80, speedVariance=40, gravityy=-150, sourcePositionVariancex=320,
                   sourcePositionVariancey=20, startParticleSize=36, startParticleSizeVariance=12,
                   finishParticleSize=30, rotationEnd=360, rotationEndVariance=180),
    'rise': dict(emitterType=0, maxParticles=40, particleLifespan=1.4, particleLifespanVariance=0.4, angle=90,
                 angleVariance=25, speed=140, speedVariance=50, gravityy=30, sourcePositionVariancex=40,
                 startParticleSize=40, startParticleSizeVariance=12, finishParticleSize=26, rotationEnd=30,
                 rotationEndVariance=30, tangentialAcceleration=0, tangentialAccelVariance=60),
    'stream': dict(emitterType=0, maxParticles=90, particleLifespan=0.8, particleLifespanVariance=0.15, angle=270,
                   angleVariance=6, speed=220, speedVariance=40, gravityy=-400, sourcePositionVariancex=6,
                   startParticleSize=16, startParticleSizeVariance=6, finishParticleSize=12),
    'flame': dict(emitterType=0, maxParticles=70, particleLifespan=0.45, particleLifespanVariance=0.15, angle=270,
                  angleVariance=12, speed=180, speedVariance=50, gravityy=0, sourcePositionVariancex=6,
                  startParticleSize=34, startParticleSizeVariance=10, finishParticleSize=6),
    'bubbles': dict(emitterType=0, maxParticles=40, particleLifespan=1.0, particleLifespanVariance=0.3, angle=90,
                    angleVariance=40, speed=40, speedVariance=20, gravityy=20, sourcePositionVariancex=150,
                    sourcePositionVariancey=60, startParticleSize=24, startParticleSizeVariance=12,
                    finishParticleSize=34),
    'smoke': dict(emitterType=0, maxParticles=30, particleLifespan=2.0, particleLifespanVariance=0.5, angle=90,
                  angleVariance=15, speed=60, speedVariance=20, gravityy=10, sourcePositionVariancex=120,
                  startParticleSize=60, startParticleSizeVariance=20, finishParticleSize=140),
    'ring': dict(emitterType=1, maxParticles=60, particleLifespan=0.9, particleLifespanVariance=0.2, angleVariance=180,
                 maxRadius=160, maxRadiusVariance=30, minRadius=0, rotatePerSecond=120, rotatePerSecondVariance=40,
                 startParticleSize=30, startParticleSizeVariance=10, finishParticleSize=6),
}

DEFAULT_COLORS = dict(startColorRed=1, startColorGreen=1, startColorBlue=1, startColorAlpha=1,
                      finishColorRed=1, finishColorGreen=1, finishColorBlue=1, finishColorAlpha=0,
                      startColorVarianceRed=0, startColorVarianceGreen=0, startColorVarianceBlue=0,
                      startColorVarianceAlpha=0, finishColorVarianceRed=0, finishColorVarianceGreen=0,
                      finishColorVarianceBlue=0, finishColorVarianceAlpha=0)


def _num(v):
    if isinstance(v, int):
        return '<integer>%d</integer>' % v
    s = ('%.4f' % v).rstrip('0').rstrip('.')
    return '<real>%s</real>' % (s if s not in ('', '-0') else '0')


def plist(d):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>']
    for k in sorted(d):
        v = d[k]
        out.append('\t<key>%s</key>' % k)
        out.append('\t<string>%s</string>' % v if isinstance(v, str) else '\t' + _num(v))
    out += ['</dict>', '</plist>', '']
    return '\n'.join(out)


@producer('particle', 'particle', deps=('svg.py',))
def particle(p, tmp):
    """An emitter: preset, duration (-1 endless), texture kind and either texture_file (a pack
    picture) or embedded data; colors as RRGGBB (start, finish); additive=1 for a glow (else
    normal blending); any plist key of the preset as key=value."""
    d = dict(DEFAULT_COLORS)
    d.update(PRESETS[p.str('preset', 'burst')])
    d['duration'] = p.float('duration', 0.3)
    if d['duration'] < 0:
        d['duration'] = -1.0
    start = rgb(p.color('start', 'ffffff'))
    finish = rgb(p.color('finish', p.color('start', 'ffffff')))
    d.update(startColorRed=start[0] / 255, startColorGreen=start[1] / 255, startColorBlue=start[2] / 255,
             finishColorRed=finish[0] / 255, finishColorGreen=finish[1] / 255, finishColorBlue=finish[2] / 255)
    if 'color_var' in p:
        v = p.float('color_var')
        d.update(startColorVarianceRed=v, startColorVarianceGreen=v, startColorVarianceBlue=v)
    for k, v in p.p.items():
        if k in d and k not in ('duration',):
            d[k] = int(v) if isinstance(d[k], int) and '.' not in v else float(v)
    if 'emissionRate' in p:
        d['emissionRate'] = p.float('emissionRate')
    elif d['duration'] > 0:
        # a burst spends its particles within its duration
        d['emissionRate'] = round(d['maxParticles'] / max(0.05, d['duration']), 2)
    # Normal blending keeps a burst's colours on any background; additive (additive=1) is for
    # glows on dark ones (flames, fireworks at night), where it brightens what it crosses.
    additive = p.bool('additive', False)
    d['blendFuncSource'] = 770
    d['blendFuncDestination'] = 1 if additive else 771
    if 'texture_file' in p:
        d['textureFileName'] = p.str('texture_file')
    else:
        png = render_texture(p.str('texture', 'dot'), tmp)
        # the named picture is the same texture, for readers that skip the embedded data
        d['textureFileName'] = 'FX_%s.png' % p.str('texture', 'dot').capitalize()
        d['textureImageData'] = base64.b64encode(gzip.compress(png, mtime=0)).decode()
    out = os.path.join(tmp, 'out.plist')
    with open(out, 'w', encoding='utf-8') as f:
        f.write(plist(d))
    return {p.name: out}
