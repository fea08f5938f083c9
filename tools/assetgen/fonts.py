"""Fonts: free TrueType faces copied from Debian's font packages under the names the game uses,
each with its licence beside it (NAME.LICENSE.txt: the package's copyright file, then the OFL
text where the package ships it)."""

import gzip
import os
import shutil

from registry import producer


@producer('font', 'font')
def font(p, tmp):
    src = p.str('src')
    out = os.path.join(tmp, 'font.ttf')
    shutil.copyfile(src, out)
    lic = os.path.join(tmp, 'licence.txt')
    with open(lic, 'w', encoding='utf-8') as f:
        f.write('%s is a copy of %s (Debian package %s).\n\n' % (p.name, os.path.basename(src), p.str('package')))
        for doc in p.list('licence', sep=';'):
            if not os.path.exists(doc):
                continue
            data = gzip.open(doc).read() if doc.endswith('.gz') else open(doc, 'rb').read()
            f.write('==== %s ====\n\n' % doc)
            f.write(data.decode('utf-8', errors='replace'))
            f.write('\n')
    stem = os.path.splitext(p.name)[0]
    return {p.name: out, stem + '.LICENSE.txt': lic}


@producer('copy', 'file')
def copy(p, tmp):
    """A file taken as it is, for art made elsewhere: src= is relative to the source root."""
    src = p.str('src')
    if not os.path.isabs(src):
        src = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', src)
    out = os.path.join(tmp, 'copy')
    shutil.copyfile(src, out)
    return {p.name: out}
