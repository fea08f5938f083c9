"""The physics outline file of the balloon toys and basket, from the same geometry the pictures
are drawn on (toys.py), in the loader's property-list layout."""

import os

from registry import producer
import toys


def _body(name, polys, anchor, density, friction, restitution):
    out = ['\t\t<key>%s</key>' % name, '\t\t<dict>',
           '\t\t\t<key>anchorpoint</key>', '\t\t\t<string>{%g,%g}</string>' % anchor,
           '\t\t\t<key>fixtures</key>', '\t\t\t<array>', '\t\t\t\t<dict>',
           '\t\t\t\t\t<key>density</key><real>%g</real>' % density,
           '\t\t\t\t\t<key>friction</key><real>%g</real>' % friction,
           '\t\t\t\t\t<key>restitution</key><real>%g</real>' % restitution,
           '\t\t\t\t\t<key>filter_categoryBits</key><integer>1</integer>',
           '\t\t\t\t\t<key>filter_maskBits</key><integer>65535</integer>',
           '\t\t\t\t\t<key>filter_groupIndex</key><integer>0</integer>',
           '\t\t\t\t\t<key>isSensor</key><false/>',
           '\t\t\t\t\t<key>polygons</key>', '\t\t\t\t\t<array>']
    for poly in polys:
        out.append('\t\t\t\t\t\t<array>' + ''.join('<string>{%g,%g}</string>' % (x, y) for x, y in poly) + '</array>')
    out += ['\t\t\t\t\t</array>', '\t\t\t\t</dict>', '\t\t\t</array>', '\t\t</dict>']
    return out


@producer('outline', 'outline', deps=('toys.py',))
def outline(p, tmp):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', '<dict>',
             '\t<key>metadata</key>', '\t<dict>', '\t\t<key>format</key><integer>1</integer>',
             '\t\t<key>ptm_ratio</key><real>%g</real>' % p.float('ptm', 32), '\t</dict>',
             '\t<key>bodies</key>', '\t<dict>']
    for k in sorted(toys.ITEMS):
        lines += _body('Pop_Item_%d' % k, toys.outline_polygons(toys.ITEMS[k], toys.ITEM_SIZE), (0.5, 0.5),
                       1.0, 0.5, 0.3 if k != 1 else 0.1)
    lines += _body('Pop_Basket_Back', toys.outline_polygons(toys.BASKET, toys.BASKET_SIZE), (0.5, 0.5), 1.0, 0.8, 0.0)
    lines += ['\t</dict>', '</dict>', '</plist>', '']
    out = os.path.join(tmp, 'out.plist')
    with open(out, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines))
    return {p.name: out}
