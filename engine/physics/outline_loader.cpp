#include "engine/physics/outline_loader.h"

#include <box2d/box2d.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/echo.h"

namespace eng {
namespace {

using tinyxml2::XMLElement;

// Bounds of what a file may hold; beyond them a number takes its default, or a polygon is
// dropped, with one log line per shape.
constexpr double kMostDensity = 1e6;   // kg per square metre
constexpr double kMostFriction = 100;  // friction and restitution, both unitless
constexpr float kMostAnchor = 10;      // how far an anchor may lie outside the unit square

// The value element that follows <key>name</key> in a <dict>, or nullptr.
const XMLElement* valueOf(const XMLElement* dict, const char* name) {
    if (!dict) return nullptr;
    for (const XMLElement* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key"))
        if (k->GetText() && !std::strcmp(k->GetText(), name)) return k->NextSiblingElement();
    return nullptr;
}

// A number from its text: the whole text (but trailing blanks) a finite decimal number.
bool readDouble(const char* text, double& out) {
    if (!text) return false;
    char* end = nullptr;
    out = std::strtod(text, &end);
    if (end == text) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    return *end == '\0' && std::isfinite(out);
}

// What the reader noticed in one shape, told in one log line.
struct Notes {
    std::set<std::string> defaulted;  // keys out of range: their default was used
    std::set<std::string> why;        // why polygons (or pieces of them) were dropped
    int dropped = 0;
    int split = 0;  // polygons of more than eight points made into several fixtures
    bool any() const { return !defaulted.empty() || dropped > 0 || split > 0; }
};

// The value of `name` when it lies in lo..hi; `fallback` when absent, or out of range (noted).
double number(const XMLElement* dict, const char* name, double fallback, double lo, double hi, Notes& notes) {
    const XMLElement* v = valueOf(dict, name);
    if (!v) return fallback;
    double d = 0;
    if (!std::strcmp(v->Name(), "true")) d = 1;
    else if (!std::strcmp(v->Name(), "false")) d = 0;
    else if (!readDouble(v->GetText(), d)) d = std::nan("");
    if (d >= lo && d <= hi) return d;
    notes.defaulted.insert(name);
    return fallback;
}

// A whole number in lo..hi (the filter's bits), else `fallback` (noted).
long whole(const XMLElement* dict, const char* name, long fallback, long lo, long hi, Notes& notes) {
    const double d = number(dict, name, static_cast<double>(fallback), static_cast<double>(lo),
                            static_cast<double>(hi), notes);
    if (d == std::floor(d)) return static_cast<long>(d);
    notes.defaulted.insert(name);
    return fallback;
}

bool flag(const XMLElement* dict, const char* name) {
    const XMLElement* v = valueOf(dict, name);
    if (!v) return false;
    if (!std::strcmp(v->Name(), "true")) return true;
    double d = 0;
    return readDouble(v->GetText(), d) && d != 0;
}

// "{x,y}" (spaces allowed) -> a point. Numbers beyond a float's reach are no point.
bool point(const char* text, Vec2& out) {
    if (!text) return false;
    while (*text == ' ' || *text == '{') ++text;
    char* end = nullptr;
    const double x = std::strtod(text, &end);
    if (end == text) return false;
    const char* q = end;
    while (*q == ' ' || *q == ',') ++q;
    const double y = std::strtod(q, &end);
    const double most = std::numeric_limits<float>::max();
    if (end == q || !(std::fabs(x) <= most) || !(std::fabs(y) <= most)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// ---- polygons Box2D takes -------------------------------------------------------------
//
// b2PolygonShape::Set welds points closer than half the linear slop, wraps the rest in a
// convex hull and asserts when fewer than three points remain or the area vanishes; a body's
// mass update asserts when its rotational inertia, summed about the body origin and moved to
// the centre of mass in float, cancels to nothing, which happens when a polygon lies far from
// the anchor for its size. So every polygon is checked here, in metres at the loader's ratio
// and with the same welding: its hull, cut into a fan of pieces of at most eight points when
// it has more, each piece at least a linear slop thick and near enough to the anchor that its
// inertia survives in float.

struct Metres {
    double x, y;
};

double cross(Metres o, Metres a, Metres b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double distance(Metres a, Metres b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The metres Box2D is given: a float division, as addFixturesTo makes them.
std::vector<Metres> inMetres(const std::vector<Vec2>& pixels, float ratio) {
    std::vector<Metres> m;
    m.reserve(pixels.size());
    for (const Vec2& p : pixels) m.push_back({static_cast<double>(p.x / ratio), static_cast<double>(p.y / ratio)});
    return m;
}

// Indices of the convex hull of `pts`, counter-clockwise, without welded points or points
// that turn by less than the weld (nearly collinear). Empty when fewer than three remain.
std::vector<std::size_t> hull(const std::vector<Metres>& pts) {
    const double weld = 0.5 * b2_linearSlop;
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        bool unique = true;
        for (const std::size_t j : order) unique = unique && distance(pts[i], pts[j]) >= weld;
        if (unique) order.push_back(i);
    }
    if (order.size() < 3) return {};
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return pts[a].x < pts[b].x || (pts[a].x == pts[b].x && pts[a].y < pts[b].y);
    });
    // Andrew's monotone chain: b stays when it lies more than the weld left of the line a-c.
    auto turnsLeft = [&](std::size_t a, std::size_t b, std::size_t c) {
        const double base = distance(pts[a], pts[c]);
        return base > 0 && cross(pts[a], pts[b], pts[c]) / base > weld;
    };
    std::vector<std::size_t> h(2 * order.size());
    std::size_t k = 0;
    for (const std::size_t i : order) {
        while (k >= 2 && !turnsLeft(h[k - 2], h[k - 1], i)) --k;
        h[k++] = i;
    }
    for (std::size_t n = order.size() - 1, lower = k + 1; n-- > 0;) {
        while (k >= lower && !turnsLeft(h[k - 2], h[k - 1], order[n])) --k;
        h[k++] = order[n];
    }
    h.resize(k - 1);  // the last point is the first again
    if (h.size() < 3) return {};
    return h;
}

// "" when Box2D takes the convex piece (counter-clockwise, 3 to 8 points), else why not.
std::string pieceFault(const std::vector<Metres>& p) {
    // Area, centroid and polar moment, from the first point to keep the round-off small.
    const Metres s = p[0];
    double area = 0, cx = 0, cy = 0, moment = 0;
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const double ex = p[i].x - s.x, ey = p[i].y - s.y, fx = p[i + 1].x - s.x, fy = p[i + 1].y - s.y;
        const double d = ex * fy - ey * fx;
        area += 0.5 * d;
        cx += d * (ex + fx) / 6;
        cy += d * (ey + fy) / 6;
        moment += d / 12 * (ex * ex + ex * fx + fx * fx + ey * ey + ey * fy + fy * fy);
    }
    if (!(area > 0)) return "no area";
    cx /= area;
    cy /= area;
    const double aboutCentroid = moment - area * (cx * cx + cy * cy);
    // The least width: over the edges, the farthest point from each edge's line.
    double width = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Metres a = p[i], b = p[(i + 1) % p.size()];
        double farthest = 0;
        for (const Metres& q : p) farthest = std::max(farthest, cross(a, b, q) / distance(a, b));
        width = std::min(width, farthest);
    }
    if (width < b2_linearSlop) return "thinner than Box2D's linear slop";
    // Float keeps about seven digits of the inertia about the anchor, which is the inertia
    // about the centroid plus area x distance squared; what is left must stand well above them.
    const double ax = cx + s.x, ay = cy + s.y;
    const double roundOff = 100.0 * std::numeric_limits<float>::epsilon();
    if (!(aboutCentroid > roundOff * area * (ax * ax + ay * ay))) return "too far from the anchor for its size";
    return {};
}

struct Pieces {
    std::vector<std::vector<Vec2>> kept;  // picture points, each piece convex, ccw, 3 to 8
    std::string why;                      // why the polygon (or a piece) was dropped
    bool split = false;                   // more than one piece was needed
};

// The pieces of `poly` (picture pixels) that Box2D takes at `ratio` pixels a metre.
Pieces usablePieces(const std::vector<Vec2>& poly, float ratio) {
    Pieces out;
    for (const Vec2& v : poly) {
        if (!v.isFinite() || std::fabs(v.x) > kMostOutlineCoordinate || std::fabs(v.y) > kMostOutlineCoordinate) {
            out.why = "a point beyond " + std::to_string(static_cast<int>(kMostOutlineCoordinate)) + " pixels";
            return out;
        }
    }
    const std::vector<Metres> all = inMetres(poly, ratio);
    const std::vector<std::size_t> h = hull(all);
    if (h.empty()) {
        out.why = "fewer than three distinct points, or no area";
        return out;
    }
    out.split = h.size() > static_cast<std::size_t>(b2_maxPolygonVertices);
    // A fan from the first hull point; each piece shares an edge with the next.
    for (std::size_t first = 1; first + 1 < h.size();) {
        const std::size_t last = std::min(first + b2_maxPolygonVertices - 2, h.size() - 1);
        std::vector<Vec2> piece{poly[h[0]]};
        for (std::size_t i = first; i <= last; ++i) piece.push_back(poly[h[i]]);
        first = last;
        // A cut can leave points nearly on the new edge: the piece's own hull drops them.
        const std::vector<Metres> m = inMetres(piece, ratio);
        const std::vector<std::size_t> ph = hull(m);
        std::vector<Vec2> points;
        std::vector<Metres> metres;
        for (const std::size_t i : ph) {
            points.push_back(piece[i]);
            metres.push_back(m[i]);
        }
        const std::string fault = ph.empty() ? std::string("no area") : pieceFault(metres);
        if (!fault.empty()) {
            out.why = fault;
            continue;
        }
        out.kept.push_back(std::move(points));
    }
    return out;
}

std::string joined(const std::set<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += (s.empty() ? "" : ", ") + w;
    return s;
}

void logNotes(const std::string& shape, const std::string& file, const Notes& n) {
    if (!n.any()) return;
    std::string text;
    if (n.dropped > 0)
        text += "dropped " + std::to_string(n.dropped) + " polygon" + (n.dropped == 1 ? "" : "s") + " (" +
                joined(n.why) + ")";
    if (n.split > 0)
        text += (text.empty() ? "" : "; ") + std::string("split ") + std::to_string(n.split) + " polygon" +
                (n.split == 1 ? "" : "s") + " of more than eight points";
    if (!n.defaulted.empty()) text += (text.empty() ? "" : "; ") + ("out of range, the default used: " + joined(n.defaulted));
    logOnce("OUTLINE:notes:" + shape, "OUTLINE: %s in %s: %s", echoed(shape).c_str(), echoed(file).c_str(),
            text.c_str());
}

}  // namespace

BodyOutlines::BodyOutlines(float pixelsPerMetre)
    : m_ratio(pixelsPerMetre > 0 && std::isfinite(pixelsPerMetre) ? pixelsPerMetre : kPixelsPerMetre) {}

void BodyOutlines::setPixelsPerMetre(float ratio) {
    if (ratio > 0 && std::isfinite(ratio)) m_ratio = ratio;
}

BodyOutlines& bodyOutlines() {
    static BodyOutlines shared;
    return shared;
}

bool BodyOutlines::addFile(const std::string& file) {
    if (m_files.count(file)) return true;
    std::string text;
    if (!readAsset(file, text)) {
        logOnce("OUTLINE:" + file, "OUTLINE: cannot read \"%s\"", file.c_str());
        return false;
    }
    return addText(file, text);
}

bool BodyOutlines::addText(const std::string& file, const std::string& xml) {
    if (m_files.count(file)) return true;
    tinyxml2::XMLDocument doc;
    const XMLElement* root = nullptr;
    if (doc.Parse(xml.data(), xml.size()) == tinyxml2::XML_SUCCESS) {
        const XMLElement* plist = doc.FirstChildElement("plist");
        root = plist ? plist->FirstChildElement("dict") : doc.FirstChildElement("dict");
    }
    const XMLElement* bodies = valueOf(root, "bodies");
    if (!bodies || std::strcmp(bodies->Name(), "dict") != 0) {
        logOnce("OUTLINE:" + file, "OUTLINE: \"%s\" holds no bodies", file.c_str());
        return false;
    }
    m_files.insert(file);
    for (const XMLElement* k = bodies->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const XMLElement* body = k->NextSiblingElement();
        if (!k->GetText() || !body || std::strcmp(body->Name(), "dict") != 0) continue;
        const std::string name = k->GetText();
        if (m_shapes.count(name)) {
            logOnce("OUTLINE:twice:" + name, "OUTLINE: %s in %s is already known; the first kept",
                    echoed(name).c_str(), echoed(file).c_str());
            continue;
        }
        Notes notes;
        Outline outline;
        const XMLElement* anchor = valueOf(body, "anchorpoint");
        if (anchor) {
            const bool read = point(anchor->GetText(), outline.anchor);
            if (read && (std::fabs(outline.anchor.x) > kMostAnchor || std::fabs(outline.anchor.y) > kMostAnchor))
                notes.defaulted.insert("anchorpoint");
            if (!read || notes.defaulted.count("anchorpoint")) outline.anchor = {0.5f, 0.5f};
        }
        const XMLElement* fixtures = valueOf(body, "fixtures");
        for (const XMLElement* f = fixtures ? fixtures->FirstChildElement("dict") : nullptr; f;
             f = f->NextSiblingElement("dict")) {
            OutlineFixture fx;
            fx.density = static_cast<float>(number(f, "density", 0, 0, kMostDensity, notes));
            fx.friction = static_cast<float>(number(f, "friction", 0, 0, kMostFriction, notes));
            fx.restitution = static_cast<float>(number(f, "restitution", 0, 0, kMostFriction, notes));
            fx.categoryBits = static_cast<std::uint16_t>(whole(f, "filter_categoryBits", 1, 0, 0xFFFF, notes));
            fx.maskBits = static_cast<std::uint16_t>(whole(f, "filter_maskBits", 0xFFFF, 0, 0xFFFF, notes));
            fx.groupIndex = static_cast<std::int16_t>(whole(f, "filter_groupIndex", 0, -32768, 32767, notes));
            fx.sensor = flag(f, "isSensor");
            const XMLElement* polygons = valueOf(f, "polygons");
            for (const XMLElement* p = polygons ? polygons->FirstChildElement("array") : nullptr; p;
                 p = p->NextSiblingElement("array")) {
                std::vector<Vec2> poly;
                for (auto* s = p->FirstChildElement("string"); s; s = s->NextSiblingElement("string")) {
                    Vec2 v;
                    if (point(s->GetText(), v)) poly.push_back(v);
                }
                Pieces pieces = usablePieces(poly, m_ratio);
                if (!pieces.why.empty()) {
                    ++notes.dropped;
                    notes.why.insert(pieces.why);
                }
                if (pieces.split) ++notes.split;
                for (auto& piece : pieces.kept) fx.polygons.push_back(std::move(piece));
            }
            outline.fixtures.push_back(std::move(fx));
        }
        logNotes(name, file, notes);
        m_shapes.emplace(name, std::move(outline));
    }
    return true;
}

const Outline* BodyOutlines::find(const std::string& shape) const {
    auto it = m_shapes.find(shape);
    return it != m_shapes.end() ? &it->second : nullptr;
}

int BodyOutlines::addFixturesTo(b2Body* body, const std::string& shape) const {
    const Outline* o = find(shape);
    if (!o) {
        logOnce("OUTLINE:shape:" + shape, "OUTLINE: no shape %s", echoed(shape).c_str());
        return 0;
    }
    if (!body) return 0;
    int made = 0;
    std::vector<b2Vec2> metres;
    for (const OutlineFixture& fx : o->fixtures) {
        b2FixtureDef def;
        def.density = fx.density;
        def.friction = fx.friction;
        def.restitution = fx.restitution;
        def.isSensor = fx.sensor;
        def.filter.categoryBits = fx.categoryBits;
        def.filter.maskBits = fx.maskBits;
        def.filter.groupIndex = fx.groupIndex;
        for (const auto& poly : fx.polygons) {
            // Checked again: the ratio may have changed since the file was read.
            const Pieces pieces = usablePieces(poly, m_ratio);
            if (!pieces.why.empty())
                logOnce("OUTLINE:poly:" + shape, "OUTLINE: %s: dropped a polygon at %g pixels a metre (%s)",
                        echoed(shape).c_str(), m_ratio, pieces.why.c_str());
            for (const auto& piece : pieces.kept) {
                metres.clear();
                for (const Vec2& v : piece) metres.push_back({v.x / m_ratio, v.y / m_ratio});
                b2PolygonShape polygon;
                polygon.Set(metres.data(), static_cast<int32>(metres.size()));
                def.shape = &polygon;
                body->CreateFixture(&def);
                ++made;
            }
        }
    }
    return made;
}

Vec2 BodyOutlines::anchorPoint(const std::string& shape) const {
    if (const Outline* o = find(shape)) return o->anchor;
    logOnce("OUTLINE:shape:" + shape, "OUTLINE: no shape %s", echoed(shape).c_str());
    return {0.5f, 0.5f};
}

void BodyOutlines::clear() {
    m_shapes.clear();
    m_files.clear();
}

}  // namespace eng
