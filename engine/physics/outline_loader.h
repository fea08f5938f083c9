// Physics-body outlines: named shapes read from property-list files, turned into Box2D
// fixtures on request. One shared instance (bodyOutlines()) holds every shape loaded.
//
// File layout (docs/asset-formats.md, "Physics-body outlines"; the asset pack writes it):
//
//   <plist version="1.0"><dict>
//     <key>metadata</key><dict>
//       <key>format</key><integer>1</integer>
//       <key>ptm_ratio</key><real>32</real>           (informative; the loader's ratio is used)
//     </dict>
//     <key>bodies</key><dict>
//       <key>SHAPE_NAME</key><dict>
//         <key>anchorpoint</key><string>{0.5,0.5}</string>
//         <key>fixtures</key><array>
//           <dict>
//             <key>density</key><real>1</real>
//             <key>friction</key><real>0.5</real>
//             <key>restitution</key><real>0.2</real>
//             <key>filter_categoryBits</key><integer>1</integer>
//             <key>filter_maskBits</key><integer>65535</integer>
//             <key>filter_groupIndex</key><integer>0</integer>
//             <key>isSensor</key><false/>
//             <key>polygons</key><array>
//               <array><string>{-20,-20}</string><string>{20,-20}</string><string>{0,25}</string></array>
//             </array>
//           </dict>
//         </array>
//       </dict>
//     </dict>
//   </dict></plist>
//
// - anchorpoint: the body's origin as a point of the picture's unit square (0,0 bottom left);
//   set it as the sprite's anchor so that picture and fixtures line up.
// - Polygon vertices: picture pixels relative to the anchor point, y up, convex, 3 to 8 per
//   polygon. They are divided by the loader's pixels-per-metre ratio (the game's 32) when the
//   fixtures are made.
//
// Every polygon is made one that Box2D takes, or dropped, when the file is read: its convex
// hull (points closer than Box2D's weld distance merged, nearly collinear ones left out), cut
// into a fan of pieces of at most eight points when it has more; a polygon or piece with a point
// beyond kMostOutlineCoordinate, fewer than three distinct points, no area, thinner than
// Box2D's linear slop, or so far from the anchor for its size that its inertia is lost in
// float is dropped. Numbers out of range (density 0..1e6, friction and restitution 0..100,
// filter bits 0..65535, group -32768..32767, an anchor within 10 of the unit square) take
// their defaults. Each shape with any of this gets one log line. So `Outline::polygons` holds
// only pieces Box2D takes at the ratio of the time of reading; addFixturesTo checks them again
// at the ratio of its own time.
//
// Missing files and unknown shapes are logged once ("OUTLINE: ") and add nothing.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/units.h"

class b2Body;

namespace eng {

/// The farthest a polygon point may lie from its shape's anchor, in picture pixels.
constexpr float kMostOutlineCoordinate = 16384.0f;

struct OutlineFixture {
    float density = 0, friction = 0, restitution = 0;
    std::uint16_t categoryBits = 1, maskBits = 0xFFFF;
    std::int16_t groupIndex = 0;
    bool sensor = false;
    std::vector<std::vector<Vec2>> polygons;  // picture pixels from the anchor point; convex,
                                              // counter-clockwise, 3 to 8 points each
};

struct Outline {
    Vec2 anchor{0.5f, 0.5f};
    std::vector<OutlineFixture> fixtures;
};

class BodyOutlines {
public:
    explicit BodyOutlines(float pixelsPerMetre = kPixelsPerMetre);

    float pixelsPerMetre() const { return m_ratio; }
    /// Applies to fixtures made from now on. Values <= 0 are refused.
    void setPixelsPerMetre(float ratio);

    /// Adds the shapes of the named file in the asset folder. A file already added adds
    /// nothing again; a shape name already known keeps its first outline. False when the file
    /// is missing or broken (logged once).
    bool addFile(const std::string& file);
    /// Adds shapes from the text of an outline file (named `file` in messages).
    bool addText(const std::string& file, const std::string& xml);

    /// Creates the fixtures of `shape` on `body`; returns how many. Unknown shape (logged once)
    /// or null body: none.
    int addFixturesTo(b2Body* body, const std::string& shape) const;
    /// The shape's anchor point in the picture's unit square; the centre (logged once) when
    /// the shape is unknown.
    Vec2 anchorPoint(const std::string& shape) const;

    bool has(const std::string& shape) const { return m_shapes.count(shape) != 0; }
    const Outline* find(const std::string& shape) const;
    std::size_t shapeCount() const { return m_shapes.size(); }
    /// Forgets every shape and file.
    void clear();

private:
    float m_ratio;
    std::unordered_map<std::string, Outline> m_shapes;
    std::set<std::string> m_files;
};

/// The shared instance the game uses.
BodyOutlines& bodyOutlines();

}  // namespace eng
