// Physics outline files: whatever the bytes, every shape the loader keeps makes fixtures that
// Box2D takes without an assert (its asserts abort the game), on a body that then falls in a
// world for a few steps, and every polygon kept is convex with 3 to 8 points.
#include <box2d/box2d.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/outline_loader.h"
#include "fuzz/fuzz_check.h"

namespace {

using tinyxml2::XMLElement;

// The shape names of the file, found the way the loader finds them.
std::vector<std::string> shapeNames(const std::string& xml) {
    std::vector<std::string> names;
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) return names;
    const XMLElement* plist = doc.FirstChildElement("plist");
    const XMLElement* root = plist ? plist->FirstChildElement("dict") : doc.FirstChildElement("dict");
    const XMLElement* bodies = nullptr;
    for (const XMLElement* k = root ? root->FirstChildElement("key") : nullptr; k && !bodies;
         k = k->NextSiblingElement("key"))
        if (k->GetText() && !std::strcmp(k->GetText(), "bodies")) bodies = k->NextSiblingElement();
    for (const XMLElement* k = bodies ? bodies->FirstChildElement("key") : nullptr; k; k = k->NextSiblingElement("key"))
        if (k->GetText()) names.emplace_back(k->GetText());
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qbfuzz::watchLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    eng::resetLogOnce();
    const std::string xml = qbfuzz::text(data, size);
    // The game's ratio, and an odd one: the checks are made in metres.
    for (const float ratio : {eng::kPixelsPerMetre, 3.0f}) {
        eng::BodyOutlines outlines(ratio);
        if (!outlines.addText("fuzz.plist", xml)) continue;
        b2World world(b2Vec2(0, -10));
        b2BodyDef floorDef;
        b2Body* floor = world.CreateBody(&floorDef);
        b2PolygonShape ground;
        ground.SetAsBox(100, 1, b2Vec2(0, -20), 0);
        floor->CreateFixture(&ground, 0);
        int bodies = 0;
        for (const std::string& name : shapeNames(xml)) {
            const eng::Outline* o = outlines.find(name);
            if (!o || ++bodies > 16) continue;
            QB_CHECK(std::isfinite(o->anchor.x) && std::isfinite(o->anchor.y), name);
            for (const eng::OutlineFixture& f : o->fixtures) {
                QB_CHECK(std::isfinite(f.density) && f.density >= 0, name);
                for (const auto& poly : f.polygons) {
                    QB_CHECK(poly.size() >= 3 && poly.size() <= 8, name + ": " + std::to_string(poly.size()));
                    for (std::size_t i = 0; i < poly.size(); ++i) {
                        const eng::Vec2 a = poly[i], b = poly[(i + 1) % poly.size()], c = poly[(i + 2) % poly.size()];
                        const double turn = (double(b.x) - a.x) * (double(c.y) - b.y) - (double(b.y) - a.y) * (double(c.x) - b.x);
                        QB_CHECK(turn > 0, name + ": not convex and counter-clockwise");
                    }
                }
            }
            b2BodyDef def;
            def.type = b2_dynamicBody;
            b2Body* body = world.CreateBody(&def);
            outlines.addFixturesTo(body, name);
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
                QB_CHECK(static_cast<const b2PolygonShape*>(f->GetShape())->m_count <= b2_maxPolygonVertices, name);
            QB_CHECK(std::isfinite(body->GetMass()) && std::isfinite(body->GetInertia()), name);
        }
        for (int i = 0; i < 5; ++i) world.Step(1.0f / 60, 8, 3);
    }
    return 0;
}
