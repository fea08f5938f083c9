#include "engine/physics/outline_loader.h"

#include <box2d/box2d.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace eng {
namespace {

using tinyxml2::XMLElement;

// The value element that follows <key>name</key> in a <dict>, or nullptr.
const XMLElement* valueOf(const XMLElement* dict, const char* name) {
    if (!dict) return nullptr;
    for (const XMLElement* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key"))
        if (k->GetText() && !std::strcmp(k->GetText(), name)) return k->NextSiblingElement();
    return nullptr;
}

float number(const XMLElement* dict, const char* name, float fallback) {
    const XMLElement* v = valueOf(dict, name);
    if (!v) return fallback;
    if (!std::strcmp(v->Name(), "true")) return 1;
    if (!std::strcmp(v->Name(), "false")) return 0;
    const char* text = v->GetText();
    if (!text) return fallback;
    char* end = nullptr;
    const float f = std::strtof(text, &end);
    return end != text && std::isfinite(f) ? f : fallback;
}

bool flag(const XMLElement* dict, const char* name) {
    const XMLElement* v = valueOf(dict, name);
    return v && (!std::strcmp(v->Name(), "true") || (v->GetText() && std::atoi(v->GetText()) != 0));
}

// "{x,y}" (spaces allowed) -> a point.
bool point(const char* text, Vec2& out) {
    if (!text) return false;
    while (*text == ' ' || *text == '{') ++text;
    char* end = nullptr;
    out.x = std::strtof(text, &end);
    if (end == text) return false;
    const char* q = end;
    while (*q == ' ' || *q == ',') ++q;
    out.y = std::strtof(q, &end);
    return end != q && out.isFinite();
}

// Box2D would assert on these: too few distinct points or no area once in metres.
bool usable(const std::vector<b2Vec2>& v) {
    if (v.size() < 3 || v.size() > b2_maxPolygonVertices) return false;
    const float weld = 0.5f * b2_linearSlop;
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        bool unique = true;
        for (std::size_t j = 0; j < i; ++j)
            if (b2DistanceSquared(v[i], v[j]) < weld * weld) unique = false;
        if (unique) ++distinct;
    }
    if (distinct < 3) return false;
    float area = 0;
    for (std::size_t i = 0; i < v.size(); ++i) area += b2Cross(v[i], v[(i + 1) % v.size()]);
    return std::fabs(area) * 0.5f > 16.0f * b2_epsilon;
}

}  // namespace

BodyOutlines::BodyOutlines(float pixelsPerMetre)
    : m_ratio(pixelsPerMetre > 0 ? pixelsPerMetre : kPixelsPerMetre) {}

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
            logOnce("OUTLINE:twice:" + name, "OUTLINE: \"%s\" in \"%s\" is already known; the first kept",
                    name.c_str(), file.c_str());
            continue;
        }
        Outline outline;
        const XMLElement* anchor = valueOf(body, "anchorpoint");
        if (anchor && !point(anchor->GetText(), outline.anchor)) outline.anchor = {0.5f, 0.5f};
        const XMLElement* fixtures = valueOf(body, "fixtures");
        for (const XMLElement* f = fixtures ? fixtures->FirstChildElement("dict") : nullptr; f;
             f = f->NextSiblingElement("dict")) {
            OutlineFixture fx;
            fx.density = number(f, "density", 0);
            fx.friction = number(f, "friction", 0);
            fx.restitution = number(f, "restitution", 0);
            auto bits = [&](const char* key, float fallback) {
                return static_cast<long>(number(f, key, fallback));
            };
            fx.categoryBits = static_cast<std::uint16_t>(bits("filter_categoryBits", 1));
            fx.maskBits = static_cast<std::uint16_t>(bits("filter_maskBits", 65535));
            fx.groupIndex = static_cast<std::int16_t>(bits("filter_groupIndex", 0));
            fx.sensor = flag(f, "isSensor");
            const XMLElement* polygons = valueOf(f, "polygons");
            for (const XMLElement* p = polygons ? polygons->FirstChildElement("array") : nullptr; p;
                 p = p->NextSiblingElement("array")) {
                std::vector<Vec2> poly;
                for (auto* s = p->FirstChildElement("string"); s; s = s->NextSiblingElement("string")) {
                    Vec2 v;
                    if (point(s->GetText(), v)) poly.push_back(v);
                }
                fx.polygons.push_back(std::move(poly));
            }
            outline.fixtures.push_back(std::move(fx));
        }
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
        logOnce("OUTLINE:shape:" + shape, "OUTLINE: no shape \"%s\"", shape.c_str());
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
            metres.clear();
            for (const Vec2& v : poly) metres.push_back({v.x / m_ratio, v.y / m_ratio});
            if (!usable(metres)) {
                logOnce("OUTLINE:poly:" + shape,
                        "OUTLINE: \"%s\": skipped a polygon of %zu vertices (3 to 8, convex, with area)",
                        shape.c_str(), poly.size());
                continue;
            }
            b2PolygonShape polygon;
            polygon.Set(metres.data(), static_cast<int32>(metres.size()));
            def.shape = &polygon;
            body->CreateFixture(&def);
            ++made;
        }
    }
    return made;
}

Vec2 BodyOutlines::anchorPoint(const std::string& shape) const {
    if (const Outline* o = find(shape)) return o->anchor;
    logOnce("OUTLINE:shape:" + shape, "OUTLINE: no shape \"%s\"", shape.c_str());
    return {0.5f, 0.5f};
}

void BodyOutlines::clear() {
    m_shapes.clear();
    m_files.clear();
}

}  // namespace eng
