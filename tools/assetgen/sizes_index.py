"""The pack's index of picture sizes, picture-sizes.txt: every picture the pack holds with the
size the manifest declares for it (or, for pictures another asset makes, such as a skeleton's
atlas page, the size it was made at). The engine reads it to show a missing or broken picture
as a placeholder of the right size (engine/media/placeholder.h has the format)."""

import os
import struct

import manifest as mf
import registry
from registry import TEMPLATES

INDEX_FILE = 'picture-sizes.txt'
HEADER = 'quillabee-picture-sizes 1'


def _png_size(path):
    try:
        with open(path, 'rb') as f:
            head = f.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != b'\x89PNG\r\n\x1a\n' or head[12:16] != b'IHDR':
        return None
    return struct.unpack('>II', head[16:24])


def sizes(assets, out_dir):
    """{picture file name: (width, height)} for every picture of the pack."""
    found = {}
    for a in assets:
        if TEMPLATES[a.template].kind == 'picture':
            found[a.name] = mf.size_of(a.params)
            continue
        for f in registry.outputs(a):
            if f.lower().endswith('.png'):
                wh = _png_size(os.path.join(out_dir, f))
                if wh:
                    found[f] = wh
    return found


def write(assets, out_dir):
    """Writes the index when its text changed (an up-to-date pack is left untouched)."""
    lines = [HEADER] + ['%dx%d %s' % (w, h, name) for name, (w, h) in sorted(sizes(assets, out_dir).items())]
    text = '\n'.join(lines) + '\n'
    path = os.path.join(out_dir, INDEX_FILE)
    try:
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    except OSError:
        pass
    tmp = path + '.tmp'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(tmp, path)
