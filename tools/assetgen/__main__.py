"""Quillabee asset-pack generator: python3 tools/assetgen --out DIR [options].

Reads assets/manifest and writes every picture, sound, particle, skeleton, outline and font it
lists into DIR, rebuilding only what changed since the last run into that folder.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, HERE)

import build  # noqa: E402


def main(argv=None):
    ap = argparse.ArgumentParser(prog='assetgen', description=__doc__.split('\n')[0])
    ap.add_argument('--manifest', default=os.path.join(HERE, '..', '..', 'assets', 'manifest'))
    ap.add_argument('--out', required=True, help='pack folder to write')
    ap.add_argument('--jobs', '-j', type=int, default=int(os.environ.get('QB_ASSETGEN_JOBS', '0') or 0),
                    help='worker processes (default: the CPUs this process may use)')
    ap.add_argument('--only', action='append', help='only assets whose name starts with this (repeatable)')
    ap.add_argument('--force', action='store_true', help='rebuild even if up to date')
    ap.add_argument('--keep-svg', metavar='DIR', help='also write the SVG source of each picture here')
    ap.add_argument('--quiet', '-q', action='store_true', help='say nothing when all is up to date')
    a = ap.parse_args(argv)
    return build.generate(os.path.abspath(a.manifest), os.path.abspath(a.out), a.jobs, a.only, a.force,
                          a.quiet, os.path.abspath(a.keep_svg) if a.keep_svg else None)


if __name__ == '__main__':
    sys.exit(main())
