#!/usr/bin/env python3
"""Contact sheet for reviewing generated pictures: every PNG of a pack whose name starts with one
of the given prefixes, scaled into a grid of labelled cells on a checkerboard (which shows the
transparent areas), written as one PNG.

    python3 tools/contact_sheet.py --pack build/assets --prefix TPV_ --out tpv.png
"""

import argparse
import base64
import os
import struct
import subprocess
import sys
import tempfile


def png_size(path):
    with open(path, 'rb') as f:
        head = f.read(24)
    if head[:8] != b'\x89PNG\r\n\x1a\n':
        return None
    return struct.unpack('>II', head[16:24])


def esc(s):
    return s.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


def sheet(files, cell, cols, out):
    rows = (len(files) + cols - 1) // cols
    lab = 28
    W, H = cols * cell, rows * (cell + lab)
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             'width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H),
             '<defs><pattern id="chk" width="20" height="20" patternUnits="userSpaceOnUse">'
             '<rect width="20" height="20" fill="#e8e8e8"/><rect width="10" height="10" fill="#cfcfcf"/>'
             '<rect x="10" y="10" width="10" height="10" fill="#cfcfcf"/></pattern></defs>',
             '<rect width="%d" height="%d" fill="#ffffff"/>' % (W, H)]
    for k, path in enumerate(files):
        x, y = (k % cols) * cell, (k // cols) * (cell + lab)
        w, h = png_size(path) or (1, 1)
        s = min((cell - 8) / w, (cell - 8) / h)
        dw, dh = w * s, h * s
        with open(path, 'rb') as f:
            data = base64.b64encode(f.read()).decode()
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="url(#chk)"/>' % (x + 2, y + 2, cell - 4, cell - 4))
        parts.append('<image x="%.1f" y="%.1f" width="%.1f" height="%.1f" xlink:href="data:image/png;base64,%s"/>'
                     % (x + (cell - dw) / 2, y + (cell - dh) / 2, dw, dh, data))
        name = os.path.basename(path)
        parts.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="12" text-anchor="middle">%s</text>'
                     % (x + cell / 2, y + cell + 12, esc(name[:34])))
        parts.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="11" fill="#777" text-anchor="middle">'
                     '%dx%d</text>' % (x + cell / 2, y + cell + 25, w, h))
    parts.append('</svg>')
    with tempfile.NamedTemporaryFile('w', suffix='.svg', delete=False, encoding='utf-8') as f:
        f.write(''.join(parts))
        src = f.name
    try:
        subprocess.run(['rsvg-convert', '-o', out, src], check=True)
    finally:
        os.unlink(src)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--pack', required=True, help='generated pack folder')
    ap.add_argument('--prefix', action='append', required=True, help='name prefix, e.g. TPV_ (repeatable)')
    ap.add_argument('--out', required=True, help='PNG to write')
    ap.add_argument('--cell', type=int, default=220)
    ap.add_argument('--cols', type=int, default=8)
    a = ap.parse_args(argv)
    files = sorted(os.path.join(a.pack, n) for n in os.listdir(a.pack)
                   if n.endswith('.png') and any(n.startswith(p) for p in a.prefix))
    if not files:
        print('contact_sheet: no pictures start with %s' % ', '.join(a.prefix), file=sys.stderr)
        return 1
    sheet(files, a.cell, min(a.cols, len(files)), a.out)
    print('contact_sheet: %d pictures -> %s' % (len(files), a.out))
    return 0


if __name__ == '__main__':
    sys.exit(main())
