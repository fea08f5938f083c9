// The physics outline file: every shape the balloon pop adds is there with its anchor point, and
// its polygons are convex, counter-clockwise, at most eight vertices, and lie on its picture.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>

#include "tests/assets/pack.h"

namespace qbtest {
namespace {

// Checks the physics outlines against the pictures they belong to. The test walks the property
// list from the root to the bodies, then through each shape's fixtures and polygons, and uses
// valueOf at the dictionary levels. In such a list a key and its value are neighbouring siblings,
// so valueOf returns the element after the matching key, or null, and doesn't look into nested
// dictionaries. The picture's size and the anchor point give the bounds that each vertex must
// keep.
const tinyxml2::XMLElement* valueOf(const tinyxml2::XMLElement* dict, const char* key) {
    for (const auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key"))
        if (k->GetText() && std::string(k->GetText()) == key) return k->NextSiblingElement();
    return nullptr;
}

TEST(AssetOutlines, MatchTheToyAndBasketPictures) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile((packDir() + "/Pop_Item_Plist.plist").c_str()), tinyxml2::XML_SUCCESS);
    const auto* root = doc.FirstChildElement("plist")->FirstChildElement("dict");
    ASSERT_NE(root, nullptr);
    const auto* meta = valueOf(root, "metadata");
    ASSERT_NE(meta, nullptr);
    EXPECT_DOUBLE_EQ(valueOf(meta, "ptm_ratio")->DoubleText(), 32.0);
    const auto* bodies = valueOf(root, "bodies");
    ASSERT_NE(bodies, nullptr);
    std::vector<std::string> shapes = {"Pop_Basket_Back"};
    for (int k = 1; k <= 6; ++k) shapes.push_back("Pop_Item_" + std::to_string(k));
    for (const auto& shape : shapes) {
        const auto* body = valueOf(bodies, shape.c_str());
        ASSERT_NE(body, nullptr) << shape;
        double ax = -1, ay = -1;
        ASSERT_EQ(std::sscanf(valueOf(body, "anchorpoint")->GetText(), "{%lf,%lf}", &ax, &ay), 2) << shape;
        EXPECT_TRUE(ax >= 0 && ax <= 1 && ay >= 0 && ay <= 1) << shape;
        // A missing picture becomes an empty string, which pngInfo rejects, so it fails just like
        // a file that is not a PNG.
        auto pic = pngInfo(readFile(packDir() + "/" + shape + ".png").value_or(""));
        ASSERT_TRUE(pic) << shape << ".png";
        // Vertices count from the anchor point with y up: a picture 100 wide with its anchor at
        // 0.5 spans -50 to 50.
        const double left = -ax * pic->width, right = (1 - ax) * pic->width;
        const double bottom = -ay * pic->height, top = (1 - ay) * pic->height;
        int polygons = 0;
        for (const auto* fx = valueOf(body, "fixtures")->FirstChildElement("dict"); fx; fx = fx->NextSiblingElement("dict")) {
            for (const auto* poly = valueOf(fx, "polygons")->FirstChildElement("array"); poly;
                 poly = poly->NextSiblingElement("array")) {
                std::vector<std::pair<double, double>> v;
                for (const auto* s = poly->FirstChildElement("string"); s; s = s->NextSiblingElement("string")) {
                    double x, y;
                    ASSERT_EQ(std::sscanf(s->GetText(), "{%lf,%lf}", &x, &y), 2) << shape;
                    EXPECT_TRUE(x >= left - 0.5 && x <= right + 0.5 && y >= bottom - 0.5 && y <= top + 0.5)
                        << shape << ": vertex " << x << "," << y << " off its picture";
                    v.push_back({x, y});
                }
                // This stops the test, because the turns below need three corners to mean
                // anything.
                ASSERT_GE(v.size(), 3u) << shape;
                EXPECT_LE(v.size(), 8u) << shape;
                for (size_t i = 0; i < v.size(); ++i) {
                    auto [x0, y0] = v[i];
                    // The modulo wraps round, so the corners at the last and first vertices are
                    // tested too.
                    auto [x1, y1] = v[(i + 1) % v.size()];
                    auto [x2, y2] = v[(i + 2) % v.size()];
                    // Cross product of two successive edges, positive for a left turn: (0,0),
                    // (2,0), (2,2) gives 2*2 - 0*0 = 4. A clockwise corner is negative and three
                    // points in line give 0, so both fail.
                    double turn = (x1 - x0) * (y2 - y1) - (y1 - y0) * (x2 - x1);
                    EXPECT_GT(turn, 0) << shape << ": polygon not convex and counter-clockwise";
                }
                ++polygons;
            }
        }
        // Without this count a body with no polygons would pass, as the loops would check nothing.
        EXPECT_GT(polygons, 0) << shape;
    }
}

}  // namespace
}  // namespace qbtest
