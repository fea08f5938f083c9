// Pictures of the pack: every file the manifest names exists, every picture is an RGBA PNG of its
// declared size that decodes, pictures swapped on one node share a size, and the pictures the game
// looks through are transparent where it does (and opaque where they act as a stencil).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>

#include "tests/assets/pack.h"

namespace qbtest {
namespace {

namespace fs = std::filesystem;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface loadRgba(const std::string& name) {
    SDL_Surface* raw = IMG_Load((packDir() + "/" + name).c_str());
    if (!raw) return Surface();
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return Surface(conv);
}

const Uint8* pixelAt(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
}

int alphaAt(SDL_Surface* s, double x, double y) {
    int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
    if (ix < 0 || iy < 0 || ix >= s->w || iy >= s->h) return -1;
    const auto* px = static_cast<const Uint8*>(s->pixels) + iy * s->pitch + ix * 4;
    return px[3];
}

TEST(AssetPack, ManifestReadsAndEveryFileWasProduced) {
    const Manifest& m = sourceManifest();
    ASSERT_EQ(m.error, "");
    ASSERT_FALSE(m.entries.empty());
    ASSERT_TRUE(fs::is_directory(packDir())) << "no pack at " << packDir() << " (build the target assets)";
    for (const auto& f : m.producedFiles()) {
        std::error_code ec;
        EXPECT_TRUE(fs::is_regular_file(packDir() + "/" + f, ec) && fs::file_size(packDir() + "/" + f, ec) > 0)
            << f << " was not produced";
    }
}

TEST(AssetPictures, AreRgbaPngsOfTheirDeclaredSizeThatDecode) {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    int checked = 0;
    for (const auto& e : sourceManifest().entries) {
        if (e.templ == "skeleton" || e.name.size() < 4 || e.name.compare(e.name.size() - 4, 4, ".png") != 0) continue;
        auto want = parseSize(e.get("size"));
        ASSERT_TRUE(want) << e.name << " declares no size";
        auto bytes = readFile(packDir() + "/" + e.name);
        ASSERT_TRUE(bytes) << e.name;
        auto info = pngInfo(*bytes);
        ASSERT_TRUE(info) << e.name << " is not a PNG";
        EXPECT_EQ(std::make_pair(info->width, info->height), *want) << e.name;
        EXPECT_EQ(info->colorType, 6) << e.name << " has no alpha channel";
        EXPECT_EQ(info->bitDepth, 8) << e.name;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        Surface s(IMG_LoadPNG_RW(rw));
        SDL_RWclose(rw);
        ASSERT_TRUE(s) << e.name << ": " << IMG_GetError();
        EXPECT_EQ(std::make_pair(s->w, s->h), *want) << e.name;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The content scales' variants (engine/media/texture.h): at scale S a picture of density D has
// `Sx/NAME` at its size times D x S, rounded half up, wherever that differs from NAME's pixels,
// and no variant where it does not (the engine then loads NAME).
TEST(AssetPictures, EachContentScaleHasThePixelsItsDensityAsks) {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    int variants = 0;
    for (const auto& e : sourceManifest().entries) {
        if (e.name.size() < 4 || e.name.compare(e.name.size() - 4, 4, ".png") != 0) continue;
        const auto size = parseSize(e.get("size"));
        ASSERT_TRUE(size) << e.name;
        const double density = std::stod(e.get("density", "1"));
        for (int scale : {1, 2}) {
            const double k = density * scale;
            const std::pair<int, int> want(std::max(1, static_cast<int>(std::floor(size->first * k + 0.5))),
                                           std::max(1, static_cast<int>(std::floor(size->second * k + 0.5))));
            const std::string file = std::to_string(scale) + "x/" + e.name;
            const auto bytes = readFile(packDir() + "/" + file);
            if (want == *size) {
                EXPECT_FALSE(bytes) << file << " is made but the plain picture serves that scale";
                continue;
            }
            ASSERT_TRUE(bytes) << file << " was not produced";
            const auto info = pngInfo(*bytes);
            ASSERT_TRUE(info) << file << " is not a PNG";
            EXPECT_EQ(std::make_pair(info->width, info->height), want) << file;
            EXPECT_LE(std::max(info->width, info->height), 4096) << file << " is above what the engine decodes";
            EXPECT_EQ(info->colorType, 6) << file << " has no alpha channel";
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            Surface decoded(IMG_LoadPNG_RW(rw));
            SDL_RWclose(rw);
            EXPECT_TRUE(decoded) << file << ": " << IMG_GetError();
            ++variants;
        }
    }
    EXPECT_GT(variants, 0);
}

// Pictures that replace one another on the same sprite.
TEST(AssetPictures, PicturesSwappedOnOneNodeShareASize) {
    std::vector<std::vector<std::string>> groups = {
        {"KWV_Window_Close.png", "KWV_Window_Open.png", "KWV_Window_Up.png"},
        {"SE_Inner_Egg_1.png", "SE_Inner_Egg_2.png", "SE_Inner_Egg_3.png", "SE_Inner_Egg_4.png",
         "SE_Inner_Egg_Back.png", "SE_Outer_Egg_1_1.png"},
        {"SE_Yellow_Egg_Back.png", "SE_Yellow_Egg_Up.png"},
        {"Cooking_Stove_On.png", "Cooking_Stove_Off.png"}, {"Cooking_tong_1.png", "Cooking_tong_2.png"},
        {"Cooking_Switch_On.png", "Cooking_Switch_Off.png"}, {"Cooking_Oven_On.png", "Cooking_Oven_Off.png"},
        {"Cooking_Donut.png", "Cooking_FryDonut.png", "Cooking_Donut_Cut.png"},
        {"C1V_MainBowel_Spoon.png", "C1V_Use_Spoon.png"}, {"C1V_Milk_Thumb.png", "C1V_Milk_Use.png"},
        {"MS_Sound_On.png", "MS_Sound_Off.png"}, {"MS_Music_On.png", "MS_Music_Off.png"},
        {"BT_Sound_on.png", "BT_Sound_off.png"}, {"BT_Music_on.png", "BT_Music_off.png"},
        {"DV_Main_Circle.png", "DV_Main_Selected_Circle.png", "DV_Side_Circle.png"}, {"DV_Happy.png", "DV_Normal.png"},
        {"VO_Object_2_2.png", "VO_Object_2_2_1.png"}, {"VO_Object_2_6.png", "VO_Object_2_6_1.png", "VO_Object_2_6_2.png"},
        {"VO_Object_Eyeball.png", "VO_Object_Eyelash.png"}, {"VO_Category_Icon_1.png", "VO_Category_Icon_2.png"},
        {"Pop_Basket_Back.png", "Pop_Basket_Up.png"}, {"IS_Basket_Back.png", "IS_Basket_Front.png"},
        {"TCV_Branch_1.png", "TCV_Branch_2.png"}, {"RT_Full_Image_1.png", "RT_Full_Image_7.png"},
    };
    auto family = [&](const std::string& pattern, int from, int to) {
        std::vector<std::string> g;
        for (int k = from; k <= to; ++k) {
            char buf[96];
            std::snprintf(buf, sizeof buf, pattern.c_str(), k);
            g.push_back(buf);
        }
        groups.push_back(g);
    };
    for (int k = 1; k <= 26; ++k) groups.push_back({"ABCD_Popit_" + std::to_string(k) + ".png",
                                                    "ABCD_Popit_Click_" + std::to_string(k) + ".png"});
    for (int k = 1; k <= 19; ++k) groups.push_back({"TPV_Press_Btn_" + std::to_string(k) + ".png",
                                                    "TPV_UnPress_Btn_" + std::to_string(k) + ".png"});
    for (int s = 1; s <= 5; ++s) family("SE_Outer_Egg_" + std::to_string(s) + "_%d.png", 1, 5);
    for (int s = 1; s <= 3; ++s)
        for (int k = 1; k <= 4; ++k) {
            std::string t = std::to_string(s) + "_" + std::to_string(k) + ".png";
            groups.push_back({"SM_Shadow_" + t, "SM_Thumb_" + t, "SM_Use_" + t});
        }
    family("C1V_MainBowel_Mix_%d.png", 1, 8);
    family("Cooking_Oven_Door_%d.png", 1, 3);
    family("LD_Loading_%d.png", 1, 4);
    family("FF_Hand_%d.png", 1, 6);
    family("Phone_Ch_Lips_%d.png", 1, 3);
    family("VO_Battery_%d.png", 1, 4);
    family("VO_Signal_%d.png", 1, 3);
    family("Common_Wifi_2_%d.png", 1, 4);
    family("VO_Object_Mouth_%d.png", 1, 3);
    family("VO_Object_Bg_%d.png", 0, 4);
    family("Animal_Name_Plate_%d.png", 1, 10);
    family("SE_Toy_%d.png", 1, 5);
    family("C3V_Paste_Use_%d.png", 1, 5);
    family("C3V_Cream_Use_%d.png", 1, 5);
    family("C3V_Toppings_Use_%d.png", 1, 5);
    family("Cooking_Bowl_Liquid_%d.png", 1, 5);
    family("Cooking_Cube_Thumb_%d.png", 1, 5);
    family("RP_Rocket_Thumb_%d.png", 1, 5);
    family("Pop_Balloon_%d.png", 1, 6);
    for (const auto& g : groups) {
        auto first = pngInfo(readFile(packDir() + "/" + g[0]).value_or(""));
        ASSERT_TRUE(first) << g[0];
        for (const auto& name : g) {
            auto info = pngInfo(readFile(packDir() + "/" + name).value_or(""));
            ASSERT_TRUE(info) << name;
            EXPECT_EQ(std::make_pair(info->width, info->height), std::make_pair(first->width, first->height))
                << name << " differs in size from " << g[0];
        }
    }
}

struct AlphaProbe {
    const char* picture;
    double x, y;     // picture pixels, y down
    bool clear;      // true: must be see-through; false: must be opaque
};

TEST(AssetPictures, SeeThroughWhereTheGameLooksThroughOpaqueWhereItMasks) {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    std::vector<AlphaProbe> probes = {
        {"VO_Phone.png", 434.35, 1500 - 1131.2, true},        // the display window
        {"VO_Phone.png", 434.35, 1500 - 300, false},          // the key area
        {"VO_UP_BG.png", 430, 750 + (568 - 518.5), true},     // over the phone
        {"VO_UP_BG.png", 40, 40, false},                      // around it
        {"Message_Mobile.png", 575, 700, true},               // the chat screen
        {"Message_Mobile.png", 575, 1800, false},             // the emoji tray
        {"Phone_Number_Panel.png", 410, 90, false},           // the digits' stencil
        {"Musical_Ch.png", 323.17 - 48, 1000 - 813.33, true}, // the eye sockets show the whites behind
        {"Musical_Ch.png", 323.17 + 48, 1000 - 813.33, true},
    };
    // The house front: a hole at each of the eight windows, wall between them.
    const double windows[8][2] = {{120, 880}, {499, 880}, {308, 691}, {118, 497},
                                  {499, 497}, {308, 305}, {119, 117}, {496, 117}};
    for (auto& w : windows) probes.push_back({"KWV_BG3.png", (w[0] - 320) / 0.6 + 1067 / 2.0,
                                              (633 - w[1]) / 0.6 + 2000 / 2.0, true});
    probes.push_back({"KWV_BG3.png", (214 - 320) / 0.6 + 533.5, (633 - 880) / 0.6 + 1000, false});
    probes.push_back({"KWV_BG3.png", (308 - 320) / 0.6 + 533.5, (633 - 400) / 0.6 + 1000, false});
    for (const auto& p : probes) {
        Surface s = loadRgba(p.picture);
        ASSERT_TRUE(s) << p.picture;
        int a = alphaAt(s.get(), p.x, p.y);
        if (p.clear) EXPECT_EQ(a, 0) << p.picture << " at " << p.x << "," << p.y;
        else EXPECT_EQ(a, 255) << p.picture << " at " << p.x << "," << p.y;
    }
}

// The dimmer is one see-through black: at the full opacity the germs give it, and at the 200
// the overlay's popups fade it to, what lies under it is darker but still shows.
TEST(AssetPictures, DimmerIsSeeThroughBlackThatStillDims) {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    Surface s = loadRgba("Black_Screen.png");
    ASSERT_TRUE(s);
    const int alpha = pixelAt(s.get(), 0, 0)[3];
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) {
            const Uint8* p = pixelAt(s.get(), x, y);
            ASSERT_EQ(p[0] + p[1] + p[2], 0) << "at " << x << "," << y;
            ASSERT_EQ(p[3], alpha) << "at " << x << "," << y;
        }
    for (int opacity : {255, 200}) {
        const double covered = alpha / 255.0 * opacity / 255.0;  // share of the light taken away
        EXPECT_GE(covered, 0.35) << "at opacity " << opacity << " the dimmer hardly dims";
        EXPECT_LE(covered, 0.7) << "at opacity " << opacity << " the dimmer blacks the scene out";
    }
}

// The part of the design area each supported screen shape shows, in design units of the fitted
// layer (the fit of the start-up: the design area scaled undistorted and centred, the screen's
// extra width or height split into two gaps).
struct Shape {
    int width, height;
};
const Shape kShapes[] = {{480, 800}, {540, 960}, {720, 1280}, {1080, 2340}, {1536, 2048}};

struct Fit {
    double gapWidth = 0, gapHeight = 0;
};
Fit fitOf(Shape s) {
    const double r = (s.height * 640.0) / (s.width * 1136.0);
    const double scaleX = r > 1 ? 1 : r, scaleY = r > 1 ? 1 / r : 1;
    return {(1 / scaleX - 1) * 640 * 0.5, (1 / scaleY - 1) * 1136 * 0.5};
}

/// The box of the pixels that pass `is`, or nothing.
std::optional<SDL_Rect> boxOf(SDL_Surface* s, const std::function<bool(const Uint8*)>& is) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (is(pixelAt(s, x, y))) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return std::nullopt;
    return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool near(const Uint8* p, int r, int g, int b, int tolerance) {
    return p[3] > 200 && std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
           std::abs(p[2] - b) <= tolerance;
}

// A title stays inside the part of its picture that every screen shape shows. The pictures are
// placed as the screens place them: the loading screen's background at the design centre, the
// level select's header at 1120 above the bottom, moved up by the top gap (its top runs off).
TEST(AssetPictures, TitlesSitWhereEveryScreenShapeShowsThem) {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    struct Title {
        const char* picture;
        double x, y;         // where the picture's centre is, design units
        bool belowTopGap;    // y counts from the top gap (y + gap height)
        std::function<bool(const Uint8*)> is;  // the title's pixels
    };
    const Title titles[] = {
        {"LD_BG.png", 320, 568, false, [](const Uint8* p) { return near(p, 0x6b, 0x3f, 0xa0, 24); }},  // its outline
        {"LS_Panel.png", 320, 1120, true, [](const Uint8* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235 && p[3] > 200; }},
    };
    for (const Title& t : titles) {
        Surface s = loadRgba(t.picture);
        ASSERT_TRUE(s) << t.picture;
        const std::optional<SDL_Rect> box = boxOf(s.get(), t.is);
        ASSERT_TRUE(box) << t.picture << " shows no title";
        for (const Shape& shape : kShapes) {
            const Fit f = fitOf(shape);
            const double cy = t.y + (t.belowTopGap ? f.gapHeight : 0);
            // The screen's edges in picture pixels (y down).
            const double left = -f.gapWidth - t.x + s->w / 2.0, right = 640 + f.gapWidth - t.x + s->w / 2.0;
            const double top = s->h / 2.0 - (1136 + f.gapHeight - cy), bottom = s->h / 2.0 - (-f.gapHeight - cy);
            EXPECT_TRUE(box->x >= left + 4 && box->x + box->w <= right - 4 && box->y >= top + 4 &&
                        box->y + box->h <= bottom - 4)
                << t.picture << ": the title (" << box->x << "," << box->y << " " << box->w << "x" << box->h
                << ") is cut on a " << shape.width << "x" << shape.height << " screen, which shows " << left << ".."
                << right << " x " << top << ".." << bottom;
        }
    }
}

// Pictures that stand free on the screen fade out inside their own frame: nothing of them, their
// shadows included, is cut by the picture's edge.
TEST(AssetPictures, FreeStandingPicturesStayInsideTheirFrame) {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    std::vector<std::string> names = {"MS_Clouds1.png", "TCV_Cloud.png"};
    for (int k = 1; k <= 4; ++k) {
        names.push_back("TPV_Main_Toy_" + std::to_string(k) + ".png");
        names.push_back("TPV_Panel_Toy_" + std::to_string(k) + ".png");
    }
    for (const std::string& name : names) {
        Surface s = loadRgba(name);
        ASSERT_TRUE(s) << name;
        int worst = 0;
        for (int x = 0; x < s->w; ++x)
            worst = std::max({worst, int(pixelAt(s.get(), x, 0)[3]), int(pixelAt(s.get(), x, s->h - 1)[3])});
        for (int y = 0; y < s->h; ++y)
            worst = std::max({worst, int(pixelAt(s.get(), 0, y)[3]), int(pixelAt(s.get(), s->w - 1, y)[3])});
        EXPECT_LE(worst, 2) << name << " is cut by its frame";
    }
}

// A cloud's soft shadow follows its outline and fades to nothing: no see-through pixel lies next
// to a clearly drawn one, as it would where a shadow stops at a box.
TEST(AssetPictures, CloudShadowsFollowTheirShape) {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    for (const char* name : {"MS_Clouds1.png", "TCV_Cloud.png"}) {
        Surface s = loadRgba(name);
        ASSERT_TRUE(s) << name;
        int hard = 0;
        for (int y = 1; y + 1 < s->h; ++y)
            for (int x = 1; x + 1 < s->w; ++x) {
                if (pixelAt(s.get(), x, y)[3] != 0) continue;
                const int next = std::max({pixelAt(s.get(), x - 1, y)[3], pixelAt(s.get(), x + 1, y)[3],
                                           pixelAt(s.get(), x, y - 1)[3], pixelAt(s.get(), x, y + 1)[3]});
                if (next > 12) ++hard;
            }
        EXPECT_EQ(hard, 0) << name << " has hard see-through edges";
    }
}

// The pop-it toys: every bubble of the game's table (activities/pop/toys_popit_view.cpp) stands
// on its toy, with a rim of toy around it, in the big picture and in the small one of the
// bottom panel.
TEST(AssetPictures, PopItBubblesSitOnTheirToys) {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    const std::optional<std::string> code = readFile(sourceDir() + "/activities/pop/toys_popit_view.cpp");
    ASSERT_TRUE(code);
    const std::regex table(R"(Toy_(\d)_Bubbles\[\] = \{([^;]*)\};)");
    const std::regex spot(R"(\{(\d+), \{([\d.]+)f?, ([\d.]+)f?\}\})");
    int toys = 0;
    for (auto t = std::sregex_iterator(code->begin(), code->end(), table); t != std::sregex_iterator(); ++t) {
        const int toy = std::stoi((*t)[1]);
        const std::string body = (*t)[2];
        Surface main = loadRgba("TPV_Main_Toy_" + std::to_string(toy) + ".png");
        Surface panel = loadRgba("TPV_Panel_Toy_" + std::to_string(toy) + ".png");
        ASSERT_TRUE(main && panel) << "toy " << toy;
        int index = 0;
        for (auto b = std::sregex_iterator(body.begin(), body.end(), spot); b != std::sregex_iterator(); ++b) {
            ++index;
            const int picture = std::stoi((*b)[1]);
            const double x = std::stod((*b)[2]), y = main->h - std::stod((*b)[3]);
            auto bubble = pngInfo(readFile(packDir() + "/TPV_Press_Btn_" + std::to_string(picture) + ".png").value_or(""));
            ASSERT_TRUE(bubble);
            const double r = bubble->width / 2.0 * (toy == 1 && (index == 9 || index == 10) ? 0.85 : 1.0) + 6;
            for (int k = 0; k < 36; ++k) {
                const double a = k * M_PI / 18;
                EXPECT_EQ(alphaAt(main.get(), x + r * std::cos(a), y + r * std::sin(a)), 255)
                    << "toy " << toy << ", bubble " << index << " is not wholly on the toy";
            }
            EXPECT_EQ(alphaAt(panel.get(), x * panel->w / main->w, y * panel->h / main->h), 255)
                << "toy " << toy << ", bubble " << index << " in the panel picture";
        }
        EXPECT_GT(index, 0) << "toy " << toy;
        ++toys;
    }
    EXPECT_EQ(toys, 4);
}

// The surprise egg hides what it holds: the capsule's halves and the toy (shown at half size),
// all centred on the egg, lie inside the whole inner egg, so nothing peeks out beside it before
// it opens.
TEST(AssetPictures, SurpriseEggHidesTheCapsuleAndTheToy) {
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    Surface egg = loadRgba("SE_Inner_Egg_1.png");
    ASSERT_TRUE(egg);
    struct Inside {
        std::string picture;
        double scale;  // in the egg's units
    };
    std::vector<Inside> held = {{"SE_Yellow_Egg_Back.png", 1}, {"SE_Yellow_Egg_Up.png", 1}};
    for (int k = 1; k <= 5; ++k) held.push_back({"SE_Toy_" + std::to_string(k) + ".png", 0.5});
    for (const Inside& in : held) {
        Surface s = loadRgba(in.picture);
        ASSERT_TRUE(s) << in.picture;
        int out = 0;
        for (int y = 0; y < s->h; y += 2)
            for (int x = 0; x < s->w; x += 2) {
                if (pixelAt(s.get(), x, y)[3] <= 40) continue;
                const double ex = egg->w / 2.0 + (x - s->w / 2.0) * in.scale;
                const double ey = egg->h / 2.0 + (y - s->h / 2.0) * in.scale;
                if (alphaAt(egg.get(), ex, ey) < 250) ++out;
            }
        EXPECT_EQ(out, 0) << in.picture << " shows beside the egg";
    }
}

}  // namespace
}  // namespace qbtest
