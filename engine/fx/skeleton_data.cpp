/*
 * Builds a skeleton from two texts: the atlas gives pages and picture regions, the JSON gives
 * bones, slots, attachments and animations. Names are resolved to indices while reading, so the
 * order is fixed: atlas, bones, slots, skins, setup attachments, animations. Content that is not
 * supported is skipped and its description collected, and one log line at the end names what was
 * ignored. The atlas regions serve only the parse; their placement ends up as corners and texture
 * coordinates in each attachment. skeletonData caches results by name, failures included.
 */
#include "engine/fx/skeleton_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/echo.h"

namespace eng {
namespace {

using nlohmann::json;

// No number of a skeleton means anything beyond this (pixels, degrees, seconds, scales); larger
// ones would overflow the floats the pose is computed in.
constexpr double kMostValue = 1e6;

// A name from the file as a log line shows it: plain names as they are, others quoted.
std::string named(const std::string& key) {
    // Also the limit handed to echoed, so a long name from a file cannot flood the log line.
    constexpr std::size_t kMostPlain = 32;
    bool plain = !key.empty() && key.size() <= kMostPlain;
    // The cast matters: isalnum is undefined for negative values, which bytes of non-English text
    // can be where char is signed.
    for (const char c : key)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' ');
    return plain ? key : echoed(key, kMostPlain);
}

// ---- atlas ----------------------------------------------------------------------------

struct Region {
    // Index into the atlas pages in the order the file lists them.
    int page = 0;
    bool rotated = false;
    float x = 0, y = 0, w = 0, h = 0;  // w, h: the upright size
    float origW = 0, origH = 0, offX = 0, offY = 0;
    // Tells an absent "orig" from one of zeros; without it the region's own size stands for the
    // original picture.
    bool hasOrig = false;
};

// Strips "\r" too, since getline leaves it on files with Windows line ends; a blank line there
// would otherwise not count as empty.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// "a, b" or "a,b" -> two numbers, each within kMostValue.
bool pair(const std::string& v, float& a, float& b) {
    const char* p = v.c_str();
    char* end = nullptr;
    const double x = std::strtod(p, &end);
    if (end == p) return false;
    while (*end == ' ' || *end == ',') ++end;
    const char* q = end;
    const double y = std::strtod(q, &end);
    // Written as "not within" so that NaN, which fails every comparison, is refused as well. The
    // outputs are untouched on failure, so callers keep their defaults.
    if (end == q || !(std::fabs(x) <= kMostValue) || !(std::fabs(y) <= kMostValue)) return false;
    a = static_cast<float>(x);
    b = static_cast<float>(y);
    return true;
}

// Reads line by line. A line without a colon is a name: of a page at the start or after a blank
// line, otherwise of a region on the current page. A line with a colon is a property of the region
// last named, or of the page while no region is open. Returns false when a property comes before
// any page, or when there is no page at all.
bool parseAtlas(const std::string& text, std::vector<AtlasPage>& pages,
                std::unordered_map<std::string, Region>& regions) {
    std::istringstream in(text);
    std::string raw;
    bool expectPage = true;  // at the start and after a blank line
    Region* region = nullptr;
    while (std::getline(in, raw)) {
        const std::string line = trim(raw);
        if (line.empty()) {
            expectPage = true;
            // Ends the region too, so that properties after the gap cannot land on it.
            region = nullptr;
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            if (expectPage) {
                pages.push_back({line, {}});
                expectPage = false;
                region = nullptr;
            } else {
                if (pages.empty()) return false;
                // A repeated region name starts afresh below, so the last one wins and nothing of
                // the earlier one remains. The pointer stays valid while the map grows, because
                // unordered_map does not move its elements.
                region = &regions[line];
                *region = Region{};
                region->page = static_cast<int>(pages.size()) - 1;
            }
            continue;
        }
        if (pages.empty()) return false;
        const std::string key = trim(line.substr(0, colon));
        const std::string value = trim(line.substr(colon + 1));
        float a = 0, b = 0;
        if (!region) {
            if (key == "size" && pair(value, a, b)) pages.back().size = {a, b};
            continue;  // format, filter, repeat: the renderer's concern
        }
        // Both spellings of a quarter turn are taken; any other value leaves the region upright.
        if (key == "rotate") region->rotated = value == "true" || value == "90";
        else if (key == "xy" && pair(value, a, b)) { region->x = a; region->y = b; }
        else if (key == "size" && pair(value, a, b)) { region->w = a; region->h = b; }
        else if (key == "orig" && pair(value, a, b)) {
            region->origW = a;
            region->origH = b;
            region->hasOrig = true;
        }
        else if (key == "offset" && pair(value, a, b)) { region->offX = a; region->offY = b; }
    }
    return !pages.empty();
}

// ---- json helpers ---------------------------------------------------------------------

// Numbers out of range read as the fallback; the parse that met one says so in its log line.
bool& outOfRangeSeen() {
    static bool seen = false;
    return seen;
}

// A missing key or a value of another type gives the fallback silently; only a number that is too
// large raises the flag.
float num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    if (!(std::fabs(v) <= kMostValue)) {
        outOfRangeSeen() = true;
        return fallback;
    }
    return static_cast<float>(v);
}

std::string str(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// Reads RRGGBB or RRGGBBAA: "ff8000" gives 1, 128 / 255 = 0.502, 0 and alpha 1. Text of any other
// length, an empty one included, gives opaque white.
ColorF hexColor(const std::string& s) {
    ColorF c;
    if (s.size() != 6 && s.size() != 8) return c;
    auto byte = [&](std::size_t at) {
        return static_cast<float>(std::strtoul(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    c.r = byte(0);
    c.g = byte(2);
    c.b = byte(4);
    c.a = s.size() == 8 ? byte(6) : 1.0f;
    return c;
}

// Only the word "stepped" is told apart. Every other form, such as an array of curve control
// points, plays as linear.
Curve curveOf(const json& key) {
    auto it = key.find("curve");
    return it != key.end() && it->is_string() && it->get<std::string>() == "stepped" ? Curve::Stepped
                                                                                     : Curve::Linear;
}

// Corners of the attachment in its bone's space, from the attachment's own placement and the
// region's trimming (the atlas keeps only the used part of the original picture).
void placeAttachment(AttachmentData& a, const json& j, const Region& r) {
    // The size the whole untrimmed picture is to have in the skeleton; the atlas supplies it when
    // the JSON does not.
    const float width = num(j, "width", r.hasOrig ? r.origW : r.w);
    const float height = num(j, "height", r.hasOrig ? r.origH : r.h);
    const float origW = r.hasOrig && r.origW > 0 ? r.origW : r.w;
    const float origH = r.hasOrig && r.origH > 0 ? r.origH : r.h;
    // Scales atlas pixels to skeleton units. Example: an original of 100 x 100 trimmed to 80 x 60
    // at offset 10, 20 and shown 200 x 100 has kx 2 and ky 1. Then left is -100 + 20 = -80 and
    // right 80, bottom is -50 + 20 = -30 and top 30. A zero original size gives factor 1 to avoid
    // the division.
    const float kx = origW > 0 ? width / origW : 1, ky = origH > 0 ? height / origH : 1;
    const float left = -width * 0.5f + r.offX * kx, bottom = -height * 0.5f + r.offY * ky;
    const float right = left + r.w * kx, top = bottom + r.h * ky;
    const float rot = degToRad(num(j, "rotation", 0));
    const float sx = num(j, "scaleX", 1), sy = num(j, "scaleY", 1);
    const float c = std::cos(rot), s = std::sin(rot);
    // Scales first, then turns, then moves: the first two pairs are the turned x and y axes, each
    // times its own scale, and the last is the position.
    const Affine m{c * sx, s * sx, -s * sy, c * sy, num(j, "x", 0), num(j, "y", 0)};
    // Corners go bottom left, bottom right, top left, top right, and uv below must keep the same
    // order.
    a.corners[0] = m.apply({left, bottom});
    a.corners[1] = m.apply({right, bottom});
    a.corners[2] = m.apply({left, top});
    a.corners[3] = m.apply({right, top});
    // Atlas y grows downwards while the bone's y grows upwards, so the bottom corners take the
    // larger y. The coordinates are in page pixels, not 0..1.
    if (!r.rotated) {
        a.uv[0] = {r.x, r.y + r.h};
        a.uv[1] = {r.x + r.w, r.y + r.h};
        a.uv[2] = {r.x, r.y};
        a.uv[3] = {r.x + r.w, r.y};
    } else {
        // Stored turned a quarter clockwise in an h x w box: the upright top edge is its right edge.
        a.uv[0] = {r.x, r.y};
        // Width and height trade places in the page: the upright bottom right corner lies w below
        // the box's top left.
        a.uv[1] = {r.x, r.y + r.w};
        a.uv[2] = {r.x + r.h, r.y};
        a.uv[3] = {r.x + r.h, r.y + r.w};
    }
}

template <class K>
void sortKeys(std::vector<K>& keys) {
    // Stable, so keys with equal times stay in file order.
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

// Holds the state of one parse. The regions and pages are references and must outlive it. The
// index lookups search m_data, so they see only what has been read so far.
class Parser {
public:
    Parser(std::string name, const std::unordered_map<std::string, Region>& regions,
           const std::vector<AtlasPage>& pages)
        : m_name(std::move(name)), m_regions(regions), m_pages(pages) {}

    std::shared_ptr<SkeletonData> parse(const json& root);
    const std::set<std::string>& skipped() const { return m_skipped; }
    void note(const std::string& what) { skip(what); }

private:
    void skip(const std::string& what) { m_skipped.insert(what); }
    int boneIndex(const std::string& name) const;
    int slotIndex(const std::string& name) const;
    void readBones(const json& bones);
    void readSlots(const json& slots);
    void readSkin(const json& skin);
    void readAnimation(const std::string& name, const json& j);

    std::string m_name;
    const std::unordered_map<std::string, Region>& m_regions;
    const std::vector<AtlasPage>& m_pages;
    std::shared_ptr<SkeletonData> m_data;
    // Runs parallel to m_data->slots. The names wait here because attachments are read after the
    // slots, and parse turns them into indices once the skins are in.
    std::vector<std::string> m_slotSetup;  // each slot's setup attachment name
    // A set, so a problem met a thousand times is reported once, and the report comes out in
    // sorted order.
    std::set<std::string> m_skipped;
};

// Returns the first bone of that name, or -1. Needs m_data to be set, as parse does before any
// reading.
int Parser::boneIndex(const std::string& name) const {
    for (std::size_t i = 0; i < m_data->bones.size(); ++i)
        if (m_data->bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int Parser::slotIndex(const std::string& name) const {
    for (std::size_t i = 0; i < m_data->slots.size(); ++i)
        if (m_data->slots[i].name == name) return static_cast<int>(i);
    return -1;
}

void Parser::readBones(const json& bones) {
    static const std::set<std::string> known = {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY",
                                                "length", "color"};
    for (const json& b : bones) {
        if (!b.is_object()) continue;
        BoneData d;
        d.name = str(b, "name");
        const std::string parent = str(b, "parent");
        // Looks only among bones already stored, so a parent's index is smaller than its child's,
        // and one pass in list order can work out every parent before its children.
        d.parent = parent.empty() ? -1 : boneIndex(parent);
        // The bone is kept but becomes a root. This also covers a parent that is named nowhere in
        // the file.
        if (!parent.empty() && d.parent < 0) skip("bone parents listed after their children");
        d.x = num(b, "x", 0);
        d.y = num(b, "y", 0);
        d.rotation = num(b, "rotation", 0);
        d.scaleX = num(b, "scaleX", 1);
        d.scaleY = num(b, "scaleY", 1);
        d.length = num(b, "length", 0);
        // Unknown settings are reported but do not stop the bone from being used.
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!known.count(it.key())) skip("bone " + named(it.key()));
        m_data->bones.push_back(std::move(d));
    }
}

void Parser::readSlots(const json& slots) {
    for (const json& s : slots) {
        if (!s.is_object()) continue;
        SlotData d;
        d.name = str(s, "name");
        d.bone = boneIndex(str(s, "bone"));
        if (d.bone < 0) {
            skip("slots of unknown bones");
            // Bone 0 exists, since parse gives up on a skeleton without bones before it reads
            // slots. The slot keeps its place in the drawing list.
            d.bone = 0;
        }
        if (s.contains("color")) d.color = hexColor(str(s, "color"));
        if (s.contains("dark")) skip("slot dark colour");
        if (s.contains("blend") && str(s, "blend") != "normal") skip("slot blend modes");
        // Must be pushed together with the slot below, one for one, or the setup attachments would
        // shift to other slots.
        m_slotSetup.push_back(str(s, "attachment"));
        m_data->slots.push_back(std::move(d));
    }
}

// Expects an object of slot names, each holding an object of attachments by name. The slots must
// have been read before.
void Parser::readSkin(const json& skin) {
    for (auto slotIt = skin.begin(); slotIt != skin.end(); ++slotIt) {
        const int slot = slotIndex(slotIt.key());
        if (slot < 0 || !slotIt->is_object()) {
            skip("skin entries of unknown slots");
            continue;
        }
        SlotData& sd = m_data->slots[slot];
        for (auto attIt = slotIt->begin(); attIt != slotIt->end(); ++attIt) {
            const json& a = *attIt;
            if (!a.is_object()) continue;
            const std::string type = str(a, "type");
            // No type at all means a plain picture region; other kinds are reported and left out.
            if (!type.empty() && type != "region") {
                skip(named(type) + " attachments");
                continue;
            }
            if (a.contains("color")) skip("attachment colours");
            AttachmentData ad;
            ad.name = attIt.key();
            const std::string path = str(a, "path");
            // "path" names the atlas picture when it differs from the attachment's own name.
            // Animations and setup still refer to the attachment by its name.
            auto r = m_regions.find(path.empty() ? ad.name : path);
            if (r == m_regions.end()) {
                skip("attachments without an atlas region");
                continue;
            }
            ad.page = r->second.page;
            placeAttachment(ad, a, r->second);
            sd.attachments.push_back(std::move(ad));
        }
    }
}

// Turns one animation's keys into timelines that refer to bones, slots and attachments by index,
// so all three must be complete before it runs.
void Parser::readAnimation(const std::string& name, const json& j) {
    AnimationData anim;
    anim.name = name;
    float last = 0;
    // Tracks the latest key time over all timelines, starting from 0. It becomes the duration, so
    // an animation with keys at 0, 0.5 and 1.2 lasts 1.2 seconds.
    auto seen = [&last](float t) { last = std::max(last, t); };
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "bones" && it.key() != "slots") skip("animation " + named(it.key()));
    }
    if (auto bones = j.find("bones"); bones != j.end() && bones->is_object()) {
        for (auto b = bones->begin(); b != bones->end(); ++b) {
            BoneTimelines tl;
            tl.bone = boneIndex(b.key());
            if (tl.bone < 0 || !b->is_object()) {
                skip("timelines of unknown bones");
                continue;
            }
            for (auto t = b->begin(); t != b->end(); ++t) {
                if (!t->is_array()) continue;
                const bool rotate = t.key() == "rotate", translate = t.key() == "translate",
                           scale = t.key() == "scale";
                if (!rotate && !translate && !scale) {
                    skip("bone " + named(t.key()) + " timelines");
                    continue;
                }
                for (const json& k : *t) {
                    if (!k.is_object()) continue;
                    const float time = num(k, "time", 0);
                    seen(time);
                    const Curve curve = curveOf(k);
                    // The rotation is looked up under "angle" and then under "value", so both
                    // names work. A key with neither means no turn.
                    if (rotate) tl.rotate.push_back({time, num(k, "angle", num(k, "value", 0)), curve});
                    else if (translate) tl.translate.push_back({time, num(k, "x", 0), num(k, "y", 0), curve});
                    else tl.scale.push_back({time, num(k, "x", 1), num(k, "y", 1), curve});
                }
            }
            // Sorting here means the rest of the program gets keys in rising time, whatever order
            // the file had.
            sortKeys(tl.rotate);
            sortKeys(tl.translate);
            sortKeys(tl.scale);
            anim.bones.push_back(std::move(tl));
        }
    }
    if (auto slots = j.find("slots"); slots != j.end() && slots->is_object()) {
        for (auto s = slots->begin(); s != slots->end(); ++s) {
            SlotTimelines tl;
            tl.slot = slotIndex(s.key());
            if (tl.slot < 0 || !s->is_object()) {
                skip("timelines of unknown slots");
                continue;
            }
            // The reference holds because no slot is added once animations are being read.
            const SlotData& sd = m_data->slots[tl.slot];
            for (auto t = s->begin(); t != s->end(); ++t) {
                if (!t->is_array()) continue;
                if (t.key() == "attachment") {
                    for (const json& k : *t) {
                        if (!k.is_object()) continue;
                        const float time = num(k, "time", 0);
                        seen(time);
                        // Stays -1 when the key names no attachment of this slot, as a null name
                        // does. An attachment that was skipped earlier gives -1 too.
                        int index = -1;
                        const std::string shown = str(k, "name");
                        for (std::size_t i = 0; i < sd.attachments.size(); ++i)
                            if (sd.attachments[i].name == shown) index = static_cast<int>(i);
                        // Attachment keys have no curve, since a picture is swapped and not
                        // blended.
                        tl.attachment.push_back({time, index});
                    }
                } else if (t.key() == "color") {
                    for (const json& k : *t) {
                        if (!k.is_object()) continue;
                        const float time = num(k, "time", 0);
                        seen(time);
                        // A key without a colour gets opaque white through hexColor.
                        tl.color.push_back({time, hexColor(str(k, "color")), curveOf(k)});
                    }
                } else {
                    skip("slot " + named(t.key()) + " timelines");
                }
            }
            sortKeys(tl.attachment);
            sortKeys(tl.color);
            anim.slots.push_back(std::move(tl));
        }
    }
    anim.duration = last;
    m_data->animations.push_back(std::move(anim));
}

// Returns nullptr when the root is not an object or yields no bone. Any other section may be
// absent or of the wrong type, and is then passed over.
std::shared_ptr<SkeletonData> Parser::parse(const json& root) {
    if (!root.is_object()) return nullptr;
    m_data = std::make_shared<SkeletonData>();
    m_data->name = m_name;
    m_data->pages = m_pages;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& k = it.key();
        // "skeleton" is accepted without being read, so its presence is not reported as ignored.
        if (k != "skeleton" && k != "bones" && k != "slots" && k != "skins" && k != "animations") skip(named(k));
    }
    if (auto b = root.find("bones"); b != root.end() && b->is_array()) readBones(*b);
    // Everything later relies on at least one bone, above all the fallback to bone 0 in readSlots.
    if (m_data->bones.empty()) return nullptr;
    if (auto s = root.find("slots"); s != root.end() && s->is_array()) readSlots(*s);
    if (auto skins = root.find("skins"); skins != root.end()) {
        // The older layout maps skin names straight to their slots. In both layouts only the skin
        // called "default" is used.
        if (skins->is_object()) {
            for (auto it = skins->begin(); it != skins->end(); ++it) {
                if (it.key() == "default" && it->is_object()) readSkin(*it);
                else skip("skins other than the default");
            }
        } else if (skins->is_array()) {  // the newer layout: [{ "name", "attachments" }]
            for (const json& s : *skins) {
                if (!s.is_object()) continue;
                auto att = s.find("attachments");
                if (str(s, "name") == "default" && att != s.end() && att->is_object()) readSkin(*att);
                else skip("skins other than the default");
            }
        }
    }
    // Can run only after the skins. A slot whose setup name matches none of its attachments keeps
    // the default index of SlotData.
    for (std::size_t i = 0; i < m_data->slots.size(); ++i) {
        SlotData& sd = m_data->slots[i];
        for (std::size_t k = 0; k < sd.attachments.size(); ++k)
            if (sd.attachments[k].name == m_slotSetup[i]) sd.attachment = static_cast<int>(k);
    }
    // Comes last because the keys refer to slots and attachments by index.
    if (auto a = root.find("animations"); a != root.end() && a->is_object())
        for (auto it = a->begin(); it != a->end(); ++it)
            if (it->is_object()) readAnimation(it.key(), *it);
    return m_data;
}

std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> c;
    return c;
}

}  // namespace

// Returns the first match or -1. Names are compared exactly, case included.
int SkeletonData::findAnimation(const std::string& name) const {
    for (std::size_t i = 0; i < animations.size(); ++i)
        if (animations[i].name == name) return static_cast<int>(i);
    return -1;
}

// Parses without touching the cache or the asset folder. The atlas goes first because attachments
// need its regions.
std::shared_ptr<SkeletonData> parseSkeleton(const std::string& name, const std::string& jsonText,
                                            const std::string& atlasText) {
    std::vector<AtlasPage> pages;
    std::unordered_map<std::string, Region> regions;
    if (!parseAtlas(atlasText, pages, regions)) {
        logOnce("SKELETON:" + name, "SKELETON: \"%s.atlas\" is not a texture atlas", name.c_str());
        return nullptr;
    }
    // The false turns exceptions off, so bad text comes back as a discarded value that the next
    // line can test.
    const json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) {
        logOnce("SKELETON:" + name, "SKELETON: \"%s.json\" is not JSON", name.c_str());
        return nullptr;
    }
    Parser parser(name, regions, pages);
    std::shared_ptr<SkeletonData> data;
    // Cleared for each parse, or a bad number in an earlier skeleton would be reported against
    // this one.
    outOfRangeSeen() = false;
    try {
        data = parser.parse(root);
        // Has to be added before skipped() is read below, so that it lands in the same log line.
        if (outOfRangeSeen()) parser.note("numbers out of range (their defaults used)");
    } catch (const std::exception& e) {  // a value of the wrong type deep inside
        logOnce("SKELETON:" + name, "SKELETON: \"%s.json\" is broken: %s", name.c_str(), e.what());
        return nullptr;
    }
    if (!data) {
        logOnce("SKELETON:" + name, "SKELETON: \"%s.json\" has no bones", name.c_str());
        return nullptr;
    }
    if (!parser.skipped().empty()) {
        // A file can name any number of things: the first few tell what is going on.
        constexpr std::size_t kMostNamed = 12;
        std::string what;
        std::size_t n = 0;
        // Walks the whole set even after the limit, because n must end as the full count: with 15
        // entries the line names 12 and adds "and 3 more".
        for (const std::string& s : parser.skipped())
            if (n++ < kMostNamed) what += (what.empty() ? "" : ", ") + s;
        if (n > kMostNamed) what += " and " + std::to_string(n - kMostNamed) + " more";
        logOnce("SKELETON:skipped:" + name, "SKELETON: \"%s\": ignored %s", name.c_str(), what.c_str());
    }
    return data;
}

// The way in for named skeletons: looks in the cache, then reads and parses both files. The result
// is shared by all who ask for the same name.
std::shared_ptr<const SkeletonData> skeletonData(const std::string& name) {
    auto& c = cache();
    auto it = c.find(name);
    if (it != c.end()) return it->second;
    std::string jsonText, atlasText;
    std::shared_ptr<const SkeletonData> data;
    // Both files are required. If the JSON cannot be read, the atlas is not tried.
    if (!readAsset(name + ".json", jsonText) || !readAsset(name + ".atlas", atlasText))
        logOnce("SKELETON:" + name, "SKELETON: cannot read \"%s.json\" and \"%s.atlas\"", name.c_str(),
                name.c_str());
    else
        data = parseSkeleton(name, jsonText, atlasText);
    // parseSkeleton may have returned nullptr after logging; storing that keeps later calls from
    // reading and parsing again.
    c.emplace(name, data);  // a failure is remembered too
    return data;
}

// Skeletons still held elsewhere live on through their shared pointers. Remembered failures are
// dropped too, so a file that has since appeared can load.
void clearSkeletonData() { cache().clear(); }

}  // namespace eng
