// The outline loader against a small file: fixtures and their settings, vertices scaled by the
// pixels-per-metre ratio, anchor points, loading twice, and what is refused.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/outline_loader.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace eng;

// The settings go in as ready-made key and value text, and each polygon, a run of point strings,
// gets its own array. One fixture entry can therefore hold several polygons.
std::string fixture(const std::string& settings, const std::vector<std::string>& polygons) {
    std::string out = "<dict>" + settings + "<key>polygons</key><array>";
    for (const std::string& p : polygons) out += "<array>" + p + "</array>";
    return out + "</array></dict>";
}

std::string body(const std::string& name, const std::string& anchor,
                 const std::vector<std::string>& fixtures) {
    std::string out = "<key>" + name + "</key><dict><key>anchorpoint</key><string>" + anchor +
                      "</string><key>fixtures</key><array>";
    for (const std::string& f : fixtures) out += f;
    return out + "</array></dict>";
}

// The header states a ratio of 32, yet the first test also builds outlines at 64 and expects
// half-size shapes. The ratio given to BodyOutlines decides, not this one.
std::string file(const std::vector<std::string>& bodies) {
    std::string out = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>metadata</key><dict>"
                      "<key>format</key><integer>1</integer><key>ptm_ratio</key><real>32</real></dict>"
                      "<key>bodies</key><dict>";
    for (const std::string& b : bodies) out += b;
    return out + "</dict></dict></plist>";
}

const char* kTriangle = "<string>{-32,-32}</string><string>{32,-32}</string><string>{0,64}</string>";
// The spaces after a comma and inside the braces are part of the test: all four points must still
// be read, since a test expects four vertices.
const char* kSquare =
    "<string>{0,0}</string><string>{64, 0}</string><string>{ 64,64 }</string><string>{0,64}</string>";

class Outlines : public ::testing::Test {
protected:
    qbtest::TempAssets assets;
    std::vector<std::string> log;
    // The id that addLogListener returned. TearDown needs it to take the listener off again.
    int listener = 0;
    b2World world{b2Vec2(0, -10)};

    // Captures the log and writes two files: Toys.plist with a good shape, Toy, and a troublesome
    // one, Bad; and More.plist, which repeats Toy and adds Ball.
    void SetUp() override {
        setLogToStderr(false);
        // Messages told only once would stay silent if an earlier test had already caused them,
        // and the tests that expect exactly one line would fail.
        resetLogOnce();
        // The callback holds this fixture's pointer, so it must be removed before the fixture
        // dies. Each line is copied into a string, because a string_view does not own its text.
        listener = addLogListener([this](std::string_view l) { log.emplace_back(l); });
        const std::string solid =
            "<key>density</key><real>2</real><key>friction</key><real>0.4</real>"
            "<key>restitution</key><real>0.1</real><key>filter_categoryBits</key><integer>2</integer>"
            "<key>filter_maskBits</key><integer>5</integer><key>filter_groupIndex</key><integer>-3</integer>"
            "<key>isSensor</key><false/>";
        // No friction or filter keys here, so this fixture shows which defaults the loader fills
        // in.
        const std::string sensor = "<key>density</key><real>0</real><key>isSensor</key><true/>";
        // A convex outline in anticlockwise order, one point more than a Box2D polygon may have.
        const std::string nine = "<string>{0,0}</string><string>{10,0}</string><string>{20,5}</string>"
                                 "<string>{25,15}</string><string>{20,25}</string><string>{10,30}</string>"
                                 "<string>{0,30}</string><string>{-5,20}</string><string>{-5,10}</string>";
        const std::string line = "<string>{0,0}</string><string>{10,10}</string><string>{20,20}</string>";
        // Toy yields three Box2D fixtures: one for each of the two solid polygons, then the
        // sensor. The tests count on that number and order.
        const std::string toy =
            body("Toy", "{0.25,0.75}", {fixture(solid, {kTriangle, kSquare}), fixture(sensor, {kTriangle})});
        assets.file("Toys.plist", file({toy, body("Bad", "{0.5,0.5}", {fixture(solid, {nine, line})})}));
        // This Toy differs from the one in Toys.plist, with another anchor and one fixture instead
        // of three, so a count tells which of the two was kept.
        assets.file("More.plist", file({body("Toy", "{0,0}", {fixture(solid, {kTriangle})}),
                                        body("Ball", "{0.5,0}", {fixture(solid, {kSquare})})}));
    }
    void TearDown() override {
        removeLogListener(listener);
        setLogToStderr(true);
    }
    // The body starts at the origin without fixtures and belongs to the world, which frees it when
    // the test ends unless it is destroyed sooner.
    b2Body* newBody() {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        return world.CreateBody(&def);
    }
    // Counts the log lines that contain the fragment. A line counts once even if the fragment
    // occurs in it twice, since the comparison adds 0 or 1.
    int lines(const std::string& fragment) const {
        int n = 0;
        for (const std::string& l : log) n += l.find(fragment) != std::string::npos;
        return n;
    }
};

std::vector<b2Fixture*> fixturesOf(b2Body* b) {
    std::vector<b2Fixture*> out;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) out.push_back(f);
    std::reverse(out.begin(), out.end());  // Box2D lists the newest first
    return out;
}

// The polygon's vertices, sorted, so the hull's own ordering does not matter.
std::vector<std::pair<float, float>> verticesOf(const b2Fixture* f) {
    // The cast is valid only for polygon fixtures, the one kind these tests look at.
    const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
    std::vector<std::pair<float, float>> out;
    for (int i = 0; i < p->m_count; ++i) out.push_back({p->m_vertices[i].x, p->m_vertices[i].y});
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(Outlines, FixturesCarryTheFileSettingsAndVerticesInMetres) {
    for (float ratio : {32.0f, 64.0f}) {
        SCOPED_TRACE(ratio);
        BodyOutlines outlines(ratio);
        ASSERT_TRUE(outlines.addFile("Toys.plist"));
        b2Body* b = newBody();
        EXPECT_EQ(outlines.addFixturesTo(b, "Toy"), 3);
        // In creation order, 0 is the triangle, 1 the square and 2 the sensor.
        const auto fx = fixturesOf(b);
        ASSERT_EQ(fx.size(), 3u);
        for (int i : {0, 1}) {
            EXPECT_FLOAT_EQ(fx[i]->GetDensity(), 2.0f);
            EXPECT_FLOAT_EQ(fx[i]->GetFriction(), 0.4f);
            EXPECT_FLOAT_EQ(fx[i]->GetRestitution(), 0.1f);
            EXPECT_EQ(fx[i]->GetFilterData().categoryBits, 2);
            EXPECT_EQ(fx[i]->GetFilterData().maskBits, 5);
            EXPECT_EQ(fx[i]->GetFilterData().groupIndex, -3);
            EXPECT_FALSE(fx[i]->IsSensor());
        }
        EXPECT_TRUE(fx[2]->IsSensor());
        EXPECT_EQ(fx[2]->GetFilterData().maskBits, 0xFFFF) << "defaults where the file is silent";
        const float k = 32.0f / ratio;  // the triangle spans 64 pixels: 2 m at 32, 1 m at 64
        // Listed by x and then y, to match the sorted result. At ratio 32, k is 1 and the top
        // vertex is at 64 / 32 = 2 m; at 64, k is 0.5 and it is at 1 m.
        const std::vector<std::pair<float, float>> triangle = {{-1 * k, -1 * k}, {0, 2 * k}, {1 * k, -1 * k}};
        const auto got = verticesOf(fx[0]);
        ASSERT_EQ(got.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got[i].first, triangle[i].first, 1e-5f);
            EXPECT_NEAR(got[i].second, triangle[i].second, 1e-5f);
        }
        EXPECT_EQ(verticesOf(fx[1]).size(), 4u);
        world.DestroyBody(b);
    }
}

TEST_F(Outlines, AnchorPointsAndUnknownShapesLoggedOnce) {
    BodyOutlines outlines;
    ASSERT_TRUE(outlines.addFile("Toys.plist"));
    EXPECT_EQ(outlines.anchorPoint("Toy"), Vec2(0.25f, 0.75f));
    EXPECT_EQ(outlines.anchorPoint("Nope"), Vec2(0.5f, 0.5f)) << "the centre: a sprite's own anchor";
    b2Body* b = newBody();
    EXPECT_EQ(outlines.addFixturesTo(b, "Nope"), 0);
    // Asked for again so that the count below shows the second miss adds no log line.
    EXPECT_EQ(outlines.addFixturesTo(b, "Nope"), 0);
    EXPECT_EQ(b->GetFixtureList(), nullptr);
    EXPECT_EQ(lines("OUTLINE: no shape \"Nope\""), 1);
    // A null body is accepted and gets no fixtures, even for a shape that is known.
    EXPECT_EQ(outlines.addFixturesTo(nullptr, "Toy"), 0);
}

TEST_F(Outlines, LoadingAFileTwiceAddsNothingTwiceAndFirstShapesStay) {
    BodyOutlines outlines;
    ASSERT_TRUE(outlines.addFile("Toys.plist"));
    const std::size_t shapes = outlines.shapeCount();
    // Loading the same file again still reports success, although it brings no new shape.
    ASSERT_TRUE(outlines.addFile("Toys.plist"));
    EXPECT_EQ(outlines.shapeCount(), shapes);
    EXPECT_EQ(outlines.addFixturesTo(newBody(), "Toy"), 3);

    ASSERT_TRUE(outlines.addFile("More.plist"));
    EXPECT_EQ(outlines.shapeCount(), shapes + 1) << "Ball is new; Toy is known already";
    // Three fixtures, not the one from More.plist nor both sets together: the first Toy was
    // neither replaced nor extended.
    EXPECT_EQ(outlines.addFixturesTo(newBody(), "Toy"), 3);
    EXPECT_EQ(outlines.anchorPoint("Ball"), Vec2(0.5f, 0));
    EXPECT_EQ(lines("\"Toy\" in \"More.plist\" is already known"), 1);
}

TEST_F(Outlines, MissingFilesAddNothingAndPolygonsBox2DRefusesAreSplitOrDropped) {
    BodyOutlines outlines;
    EXPECT_FALSE(outlines.addFile("Missing.plist"));
    EXPECT_FALSE(outlines.addFile("Missing.plist"));
    EXPECT_EQ(outlines.shapeCount(), 0u);
    EXPECT_EQ(lines("Missing.plist"), 1);
    // The text stops before its closing tags, so the file exists but cannot be parsed, and that
    // too must return false.
    assets.file("Broken.plist", "<plist><dict><key>bodies</key>");
    EXPECT_FALSE(outlines.addFile("Broken.plist"));

    ASSERT_TRUE(outlines.addFile("Toys.plist"));
    // Nine points (Box2D takes at most eight) become two fixtures that cover the same convex
    // polygon; three on one line make none. One line tells both, when the file is read.
    b2Body* b = newBody();
    EXPECT_EQ(outlines.addFixturesTo(b, "Bad"), 2);
    float area = 0;
    for (b2Fixture* f : fixturesOf(b)) {
        EXPECT_LE(static_cast<const b2PolygonShape*>(f->GetShape())->m_count, 8);
        b2MassData m;
        f->GetMassData(&m);
        // Mass divided by density gives the area in square metres. This works because the fixtures
        // of Bad have density 2; a density of 0 would leave nothing to divide.
        area += m.mass / f->GetDensity();
    }
    const std::vector<std::pair<float, float>> nine = {{0, 0},   {10, 0},  {20, 5},  {25, 15}, {20, 25},
                                                       {10, 30}, {0, 30},  {-5, 20}, {-5, 10}};
    float pixels = 0;
    for (std::size_t i = 0; i < nine.size(); ++i) {
        const auto [x0, y0] = nine[i];
        const auto [x1, y1] = nine[(i + 1) % nine.size()];
        // The shoelace formula: each edge adds half a cross product, and the modulo above joins
        // the last point to the first. The nine points give 700 square pixels.
        pixels += 0.5f * (x0 * y1 - x1 * y0);
    }
    // Areas shrink by the square of the ratio, so 700 / 1024 is about 0.684 square metres. A gap
    // or an overlap between the two pieces would change the sum.
    EXPECT_NEAR(area, pixels / (32.0f * 32.0f), 1e-4f);
    EXPECT_EQ(lines("OUTLINE: \"Bad\" in \"Toys.plist\": dropped 1 polygon"), 1);
    EXPECT_EQ(lines("split 1 polygon"), 1);
    EXPECT_EQ(lines("\"Toy\""), 0) << "a good shape says nothing";
    // The free function hands out the same object on each call, so shapes loaded through it are
    // shared by its callers.
    EXPECT_EQ(&bodyOutlines(), &bodyOutlines());
}

// Polygons that made Box2D assert and abort the game, each alone on a dynamic body: a bad one
// is dropped (or repaired) with one log line, a body that got fixtures has a sound mass, and
// the world steps on.
TEST_F(Outlines, PolygonsThatAbortedBox2DAreDroppedAndTheGameGoesOn) {
    struct Case {
        const char* name;
        // Ready-made point strings; left empty, the case uses the twelve-point polygon built
        // below.
        std::string points;
        int fixtures;  // made from the case's polygon
    };
    // Takes the coordinates as text, so that "nan" and "1e300" reach the parser exactly as
    // written.
    auto pts = [](std::initializer_list<std::pair<const char*, const char*>> list) {
        std::string s;
        for (const auto& [x, y] : list) s += std::string("<string>{") + x + "," + y + "}</string>";
        return s;
    };
    // Two cases in numbers, at 32 pixels to the metre: the far square has sides of about 0.009 m
    // but lies 20 m out on each axis, so its inertia of about 1e-9 is lost beside an offset term
    // near 0.07. The thin triangle is 0.05 / 32 = 0.0016 m high, below Box2D's slop of 0.005 m.
    const std::vector<Case> cases = {
        // Inertia about the anchor cancels in float: b2Body::ResetMassData's assert.
        {"far from the anchor", pts({{"640", "640"}, {"640.3", "640"}, {"640.3", "640.3"}, {"640", "640.3"}}), 0},
        {"huge coordinates", pts({{"-1e30", "-1e30"}, {"1e30", "-1e30"}, {"0", "1e30"}}), 0},
        {"beyond a float", pts({{"0", "0"}, {"1e300", "0"}, {"0", "64"}}), 0},
        {"not a number", pts({{"nan", "0"}, {"64", "0"}, {"0", "64"}}), 0},
        // b2PolygonShape::Set: fewer than three points after welding, or a hull of no area.
        {"one point thrice", pts({{"5", "5"}, {"5", "5"}, {"5", "5"}}), 0},
        {"welded to two", pts({{"0", "0"}, {"64", "0"}, {"64.01", "0.01"}, {"0.01", "0"}}), 0},
        {"on one line", pts({{"0", "0"}, {"32", "32"}, {"64", "64"}, {"16", "16"}}), 0},
        {"an area only in round-off", pts({{"-746.3", "-1628.8"}, {"769.3", "72.6"}, {"11.5", "-778.1"}}), 0},
        {"thinner than the slop", pts({{"0", "0"}, {"1000", "0"}, {"500", "0.05"}}), 0},
        // More points than a polygon takes: cut into pieces of at most eight.
        {"twelve points", "", 2},
        {"a non-convex dart, its hull kept", pts({{"0", "0"}, {"64", "32"}, {"0", "64"}, {"16", "32"}}), 1},
    };
    // Twelve points, 30 degrees apart and anticlockwise on a circle of radius 40 pixels. Cut in
    // two along one line they make 14 corners, which fits two polygons of at most eight.
    std::string twelve;
    for (int k = 0; k < 12; ++k) {
        const double a = k * 2 * 3.14159265358979 / 12;
        twelve += "<string>{" + std::to_string(40 * std::cos(a)) + "," + std::to_string(40 * std::sin(a)) + "}</string>";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case calls its shape "Case", so lines left from the one before would be counted
        // again here.
        log.clear();
        resetLogOnce();
        const std::string density = "<key>density</key><real>1</real>";
        const std::string shape = "Case";
        const std::string text =
            file({body(shape, "{0.5,0.5}", {fixture(density, {c.points.empty() ? twelve : c.points})})});
        // A new set for each case: shapes already known are kept, so a shared one would go on
        // answering with the first "Case".
        BodyOutlines outlines;
        // Reading succeeds even when the shape's only polygon is dropped; the loss shows in the
        // fixture count and the log.
        ASSERT_TRUE(outlines.addText(std::string(c.name) + ".plist", text));
        b2Body* b = newBody();
        EXPECT_EQ(outlines.addFixturesTo(b, shape), c.fixtures);
        for (b2Fixture* f : fixturesOf(b))
            EXPECT_LE(static_cast<const b2PolygonShape*>(f->GetShape())->m_count, b2_maxPolygonVertices);
        // Mass is checked only where fixtures were made, as a body without them has no shape to
        // take it from.
        if (c.fixtures > 0) {
            EXPECT_GT(b->GetMass(), 0.0f);
            EXPECT_GT(b->GetInertia(), 0.0f);
        }
        // Dropping (0 fixtures) and splitting (2) are each told in one line. The dart, whose hull
        // simply replaces it, gives 1 fixture and no line.
        EXPECT_EQ(lines("OUTLINE: \"Case\""), c.fixtures == 1 ? 0 : 1) << "one line for the shape";
        // Stepping makes Box2D use the new mass and shapes; a bad value would spread into the
        // position, which must stay finite.
        for (int i = 0; i < 10; ++i) world.Step(1.0f / 60, 8, 3);
        EXPECT_TRUE(std::isfinite(b->GetPosition().y));
        world.DestroyBody(b);
    }
}

// Numbers that do not fit what they become (filter bits of 16, densities of a float) take
// their defaults, told in one line; before, 1e30 went into an integer conversion.
TEST_F(Outlines, OutOfRangeNumbersTakeTheirDefaults) {
    // The bad values fail in different ways: 1e30 is too large, friction and the mask are
    // negative, and 99999 exceeds the 32767 of a signed 16-bit group. Restitution is in range and
    // must come through unchanged.
    const std::string settings =
        "<key>density</key><real>1e30</real><key>friction</key><real>-3</real>"
        "<key>restitution</key><real>0.5</real><key>filter_categoryBits</key><real>1e30</real>"
        "<key>filter_maskBits</key><integer>-5</integer><key>filter_groupIndex</key><integer>99999</integer>"
        "<key>isSensor</key><integer>99999999999999999999999</integer>";
    BodyOutlines outlines;
    ASSERT_TRUE(outlines.addText("Range.plist", file({body("Odd", "{1e30,0.5}", {fixture(settings, {kSquare})})})));
    const Outline* o = outlines.find("Odd");
    ASSERT_NE(o, nullptr);
    // Only x was out of range; y was 0.5 already, which is also its default.
    EXPECT_EQ(o->anchor, Vec2(0.5f, 0.5f));
    ASSERT_EQ(o->fixtures.size(), 1u);
    const OutlineFixture& fx = o->fixtures[0];
    EXPECT_EQ(fx.density, 0.0f);
    EXPECT_EQ(fx.friction, 0.0f);
    EXPECT_FLOAT_EQ(fx.restitution, 0.5f);
    EXPECT_EQ(fx.categoryBits, 1);
    EXPECT_EQ(fx.maskBits, 0xFFFF);
    EXPECT_EQ(fx.groupIndex, 0);
    EXPECT_TRUE(fx.sensor) << "any number but 0 is true";
    // The settings are listed in alphabetical order, not in file order. Restitution and isSensor
    // are missing because both were accepted.
    EXPECT_EQ(lines("OUTLINE: \"Odd\" in \"Range.plist\": out of range, the default used: anchorpoint, density, "
                    "filter_categoryBits, filter_groupIndex, filter_maskBits, friction"),
              1);
}

}  // namespace
