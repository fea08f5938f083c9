// Skeletons as saved: NAME.json (bones, slots, the default skin's region attachments, animations)
// and NAME.atlas (the atlas pages and their regions), in the layouts of docs/asset-formats.md
// ("Skeleton"). Each skeleton is parsed once and shared by every node that shows it; a node
// keeps only its own pose (engine/fx/skeleton_node.h).
//
// Read: bones (parent, x, y, rotation, scale, length), slots (bone, attachment, colour, in draw
// order), region attachments of the default skin, and timelines for bone rotate, translate and
// scale and slot attachment and colour, linear or stepped (Bezier curves are read as linear).
// Anything else in a file is ignored, with one log line naming what was skipped.
// A missing or broken file gives nullptr and one "SKELETON: " log line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/fx/fx_color.h"

namespace eng {

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise (the skeleton convention)
    float scaleX = 1, scaleY = 1;
    float length = 0;
};

/// A region attachment, ready to draw: its corners in its bone's space and where they are
/// in the atlas page, both in the order bottom-left, bottom-right, top-left, top-right.
struct AttachmentData {
    std::string name;
    int page = -1;  // -1: its region is missing from the atlas (not drawn)
    Vec2 corners[4];
    Vec2 uv[4];     // page pixels, origin top-left
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;  // index into `attachments`; -1: none shown
    ColorF color;
    std::vector<AttachmentData> attachments;  // the default skin's for this slot
};

enum class Curve : std::uint8_t { Linear, Stepped };

struct FloatKey { float time; float value; Curve curve; };
struct PairKey { float time; float x, y; Curve curve; };
struct ColorKey { float time; ColorF color; Curve curve; };
struct AttachmentKey { float time; int attachment; };  // index in the slot; -1: none

struct BoneTimelines {
    int bone = 0;
    std::vector<FloatKey> rotate;    // degrees added to the setup rotation
    std::vector<PairKey> translate;  // added to the setup position
    std::vector<PairKey> scale;      // multiplying the setup scale
};

struct SlotTimelines {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // the time of its last key
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
};

struct AtlasPage {
    std::string picture;
    Size size;  // as the atlas gives it; the picture's own size is used when it differs
};

struct SkeletonData {
    std::string name;
    std::vector<BoneData> bones;  // parents before children
    std::vector<SlotData> slots;  // in draw order
    std::vector<AnimationData> animations;
    std::vector<AtlasPage> pages;

    /// Index of the named animation, -1 when there is none.
    int findAnimation(const std::string& name) const;
};

/// The skeleton `name` (reads name + ".json" and name + ".atlas"; names may hold spaces), parsed
/// on first use and cached. nullptr, logged once, when a file is missing or broken.
std::shared_ptr<const SkeletonData> skeletonData(const std::string& name);

/// Parses the texts of a skeleton; nullptr (logged once under `name`) when they are broken.
std::shared_ptr<SkeletonData> parseSkeleton(const std::string& name, const std::string& json,
                                            const std::string& atlas);

/// Forgets every parsed skeleton.
void clearSkeletonData();

}  // namespace eng
