// How sharp the pack's pictures are on the screens the game supports: every picture drawn in
// every scene's first three seconds, on each screen shape, is magnified (screen pixels per
// picture pixel, along its most stretched direction) by at most 1.25 and shrunk to no less than
// 0.5 along its most squeezed one. The fit's content scale picks the `1x/` and `2x/` variants.
// Each screen prints its counts, the pictures out of bounds and the most picture memory one
// scene held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/catalogue.h"
#include "app/fit.h"
#include "app/router.h"
#include "engine/media/texture.h"
#include "engine/scene/sprite.h"
#include "screens/front_screens.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace eng;

constexpr float kMostStretch = 1.25f;
constexpr float kMostShrink = 0.5f;

// Pictures that no one density holds in bounds, with the reason (their density stays 1).
const std::map<std::string, std::string> kAllowed = {
    {"Black_Screen.png", "one flat colour, drawn three times its size as the tutorial's dimmer"},
    {"TJM_BG.png", "a vertical sky gradient, stretched three times upwards behind the tree climb"},
    {"Common_BF_2.png", "the phone's battery fill, drawn at scales 0.36 and 0.6 of its size"},
    {"FCV_Spinner_1.png", "the fidget spinner at 0.6 and its chooser button at 0.15 of its size"},
    {"FCV_Spinner_2.png", "the same picture as the spinner and as its chooser button"},
    {"FCV_Spinner_3.png", "the same picture as the spinner and as its chooser button"},
    {"FCV_Spinner_4.png", "the same picture as the spinner and as its chooser button"},
};

struct Scale_Seen {
    float Most = 0;      // largest magnification
    float Least = 1e9f;  // smallest
    std::string Where;   // scene and node of the largest / smallest
    std::string Least_Where;
};

/// The magnification of `s`'s picture on a `window` screen: the linear part of
/// screen-from-texel, as its two singular values (largest, smallest).
std::pair<float, float> Magnification(const Sprite& s, Size window) {
    const Affine w = s.nodeToWorld();
    const TextureRef& t = s.texture();
    const Rect r = s.region();
    const Size content = s.contentSize();
    // Texel -> content units: the region spans region.size design units of the texture, which
    // holds pixelWidth() texels across its width() units.
    const float ux = content.width / (r.size.width * static_cast<float>(t->pixelWidth()) / static_cast<float>(t->width()));
    const float uy = content.height / (r.size.height * static_cast<float>(t->pixelHeight()) / static_cast<float>(t->height()));
    // Design space -> window pixels.
    const float px = window.width / kDesignSize.width, py = window.height / kDesignSize.height;
    const double a = px * w.a * ux, c = px * w.c * uy, b = py * w.b * ux, d = py * w.d * uy;
    const double sum = a * a + b * b + c * c + d * d, det = a * d - b * c;
    const double root = std::sqrt(std::max(0.0, sum * sum - 4 * det * det));
    return {static_cast<float>(std::sqrt((sum + root) / 2)), static_cast<float>(std::sqrt(std::max(0.0, (sum - root) / 2)))};
}

struct Screen {
    Size Pixels;
    const char* Name;
};

class Sharpness : public qbtest::GameFixture, public ::testing::WithParamInterface<Screen> {
protected:
    Sharpness() { options.window = GetParam().Pixels; }

    std::map<std::string, Scale_Seen> seen;
    std::size_t most_bytes = 0;  // the most picture memory one scene held
    std::map<std::pair<std::string, const Node*>, std::pair<float, std::string>> largest_least;

    void Settle_Least() {
        for (const auto& [key, value] : largest_least) {
            Scale_Seen& p = seen[key.first];
            if (value.first > 0 && value.first < p.Least) p.Least = value.first, p.Least_Where = value.second;
        }
        largest_least.clear();
    }

    void Walk(const Node& n, const std::string& scene) {
        if (!n.isVisible()) return;
        if (const auto* s = dynamic_cast<const Sprite*>(&n); s && s->texture() && n.opacity() > 0) {
            const TextureRef& t = s->texture();
            if (!t->placeholder() && textures().declaredSize(t->name()) && s->region().size.width > 0 &&
                s->region().size.height > 0) {
                const auto [most, least] = Magnification(*s, GetParam().Pixels);
                Scale_Seen& p = seen[t->name()];
                const std::string where = scene + " '" + n.name() + "'";
                if (most > p.Most) p.Most = most, p.Where = where;
                // A node's smallest size is its largest over the samples: one growing into
                // place (a pop-in) counts at its full size.
                auto& [node_least, node_where] = largest_least[{t->name(), &n}];
                if (least > node_least) node_least = least, node_where = where;
            }
        }
        for (std::size_t i = 0; i < n.childCount(); ++i) Walk(*n.childAt(i), scene);
    }

    // The first frame, then every half second of the first three (entry animations settle).
    void Tour(const std::string& name, game::Scene_Maker make) {
        run(make());
        textures().purgeUnused();  // what the last scene held (no transition ran to let it go)
        for (int step = 0; step <= 6 && scene(); ++step) {
            if (step > 0) advance(0.5);
            if (scene()) Walk(*scene(), name);
            most_bytes = std::max(most_bytes, textures().bytes());
        }
        Settle_Least();  // before the scene's nodes go and their addresses are reused
    }
};

TEST_P(Sharpness, NoPictureStretchedOrShrunkPastBounds) {
    game::Apply_Fit(director().windowSize());
    game::Register_Front_Screens();
    game::Register_Activities();
    Tour("Loading", game::Make_Loading_Screen);
    Tour("Main", game::Make_Main_Screen);
    Tour("Level", game::Make_Level_Screen);
    for (const game::Registered_Activity& a : game::Registered_Activities())
        Tour(game::Row_Of(a.Id).Class_Name, a.Make);

    int over = 0, under = 0;
    std::string report;
    for (const auto& [file, p] : seen) {
        const bool allowed = kAllowed.count(file) > 0;
        char line[512];
        if (p.Most > kMostStretch) {
            ++over;
            std::snprintf(line, sizeof line, "  stretched %.2f  %s  (%s)%s\n", p.Most, file.c_str(), p.Where.c_str(),
                          allowed ? " allowed" : "");
            report += line;
            if (!allowed) ADD_FAILURE() << file << " stretched " << p.Most << " at " << p.Where;
        }
        if (p.Least < kMostShrink) {
            ++under;
            std::snprintf(line, sizeof line, "  shrunk    %.2f  %s  (%s)%s\n", p.Least, file.c_str(),
                          p.Least_Where.c_str(), allowed ? " allowed" : "");
            report += line;
            if (!allowed) ADD_FAILURE() << file << " shrunk " << p.Least << " at " << p.Least_Where;
        }
    }
    // QB_SHARPNESS_TABLE=FILE appends every picture's range (for choosing manifest densities).
    if (const char* table = std::getenv("QB_SHARPNESS_TABLE")) {
        if (std::FILE* f = std::fopen(table, "a")) {
            for (const auto& [file, p] : seen)
                std::fprintf(f, "%s %s %.4f %.4f\n", GetParam().Name, file.c_str(), p.Least, p.Most);
            std::fclose(f);
        }
    }
    std::printf("%s: content scale %d, %zu pictures, %d stretched past %.2f, %d shrunk past %.2f, "
                "at most %.1f MB of pictures in one scene\n%s",
                GetParam().Name, textures().contentScale(), seen.size(), over, kMostStretch, under, kMostShrink,
                static_cast<double>(most_bytes) / (1 << 20), report.c_str());
}

INSTANTIATE_TEST_SUITE_P(Screens, Sharpness,
                         ::testing::Values(Screen{{480, 800}, "480x800"}, Screen{{540, 960}, "540x960"},
                                           Screen{{720, 1280}, "720x1280"}, Screen{{1080, 2340}, "1080x2340"},
                                           Screen{{1536, 2048}, "1536x2048"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
