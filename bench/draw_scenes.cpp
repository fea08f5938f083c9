// The drawing benchmark: every front screen and every registered activity, entered and played
// in a real window through SDL's OpenGL renderer (under a virtual display started here when
// there is none), on 540x960 and 1080x2340.
//
// Per scene and size it prints the worst and mean frame work (input, update, draw, present;
// the 60 Hz wait excluded) while entering (the fade in) and while playing (seeded taps, drags
// and tilts away from the screen's pinned controls), the draw calls and the pixels filled (in
// screens) that the canvas counted where it submits, the pictures held (decoded surfaces and
// textures, in MB), the peak resident memory, frames held back while pictures were still
// being decoded, and the ratio of the game's frame to the same quads drawn by a bare
// SDL_RenderGeometry loop. Each size (and each way of loading pictures) runs in a process of its
// own, so resident memory is its own; the bare loop runs the same tour again in another, as the
// copies of the pictures it draws from would stay in the memory figures of later scenes.
//
// The figures go to build/release/bench/draw-figures.json; a later run prints its change
// against them. Options:
//   --side-by-side   also run the old way of loading pictures (decoded in full when a scene
//                    builds them, surfaces kept) in the same run, for a before/after table
//   --only NAME      just the scenes whose class contains NAME
//   --size WxH       just that one of the two sizes
//   --exact-cuts     quads partly hidden cut under scissors (a call a part) rather than into
//                    quads of their own, for comparing the pixels filled
//   --compare-cuts   every 30th frame played is drawn again uncut, cut under scissors and cut
//                    into quads: the pixels filled and how far the cut frames' channels lie
//                    from the uncut one are printed per scene (the frame times then mean little)
//   --rounds N       tours every scene N times and prints, after each round, resident memory,
//                    the heap in use and free, and the pictures held: what a leak would grow
#include <SDL.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/activity_table.h"
#include "app/app_delegate.h"
#include "app/catalogue.h"
#include "app/globals.h"
#include "engine/backend/sdl/sdl_canvas.h"
#include "engine/backend/sdl/sdl_images.h"
#include "engine/backend/sdl/window_backend.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/director/runtime.h"
#include "engine/media/draw_list.h"
#include "engine/media/texture.h"
#include "screens/front_screens.h"

extern char** environ;

namespace {

bool g_exactCuts = false;  // --exact-cuts
bool g_compareCuts = false;  // --compare-cuts

// One frame drawn again three ways, against the uncut one.
struct Cut_Comparison {
    int Frames = 0;
    double Merged = 0, Exact = 0, Split = 0;  // screens filled, summed
    double Exact_Calls = 0, Split_Calls = 0, Merged_Calls = 0;
    std::size_t Channels = 0, Exact_Apart = 0, Split_Apart = 0;
    int Exact_Worst = 0, Split_Worst = 0;

    void Add(eng::SdlCanvas& canvas, const eng::DrawList& list, eng::Size size) {
        auto drawn = [&](bool trimming, bool exact, double& screens, double& calls) {
            canvas.setTrimming(trimming);
            canvas.setExactCuts(exact);
            canvas.draw(list, size);
            screens += canvas.stats().screens();
            calls += static_cast<double>(canvas.stats().drawCalls);
            SDL_Surface* s = canvas.readPixels(size);
            std::vector<std::uint8_t> px;
            if (!s) return px;
            const auto* p = static_cast<const std::uint8_t*>(s->pixels);
            for (int y = 0; y < s->h; ++y) px.insert(px.end(), p + y * s->pitch, p + y * s->pitch + s->w * 4);
            SDL_FreeSurface(s);
            return px;
        };
        const auto merged = drawn(false, false, Merged, Merged_Calls);
        const auto exact = drawn(true, true, Exact, Exact_Calls);
        const auto split = drawn(true, false, Split, Split_Calls);
        canvas.setTrimming(true);
        canvas.setExactCuts(g_exactCuts);
        ++Frames;
        if (merged.size() != exact.size() || merged.size() != split.size()) return;
        Channels += merged.size();
        for (std::size_t i = 0; i < merged.size(); ++i) {
            const int e = std::abs(int(merged[i]) - int(exact[i])), t = std::abs(int(merged[i]) - int(split[i]));
            Exact_Apart += e != 0;
            Split_Apart += t != 0;
            Exact_Worst = std::max(Exact_Worst, e);
            Split_Worst = std::max(Split_Worst, t);
        }
    }
};

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPlayFrames = 120;     // 2 s of play a scene
constexpr int kMostEntryFrames = 90; // a fade longer than this is cut short
constexpr int kMinimalFrames = 12;   // frames drawn twice: by the game, then by the bare loop
const char* const kSizes[] = {"540x960", "1080x2340"};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double residentMb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

struct Tour_Stop {
    std::string Name;           // the class of its root layer
    game::Scene_Maker Make;
    int Level;                  // Selected_Level while it runs
    eng::Transition Entry;
};

// Every scene the way the game enters it: the loading screen first, its tiles to the main
// screen, the main screen's fade to the level select, then each activity with the level
// select's fade (the shortest, so the least time to get ready).
std::vector<Tour_Stop> tour() {
    std::vector<Tour_Stop> stops;
    stops.push_back({"Loading_Screen", game::Make_Loading_Screen, -1, eng::Transition::none()});
    stops.push_back({"MainScreen", game::Make_Main_Screen, -1, eng::Transition::tiles(eng::TransitionKind::TilesDown)});
    stops.push_back({"LevelScreen", game::Make_Level_Screen, 0, eng::Transition::fade(0.5f)});
    for (const game::Registered_Activity& a : game::Registered_Activities()) {
        const game::Activity_Row& row = game::Row_Of(a.Id);
        stops.push_back({row.Class_Name, a.Make, row.Number, eng::Transition::fade(0.3f)});
    }
    return stops;
}

std::string nameOf(const eng::Scene& scene) {
    const eng::Node* root = scene.rootLayer();
    return root ? root->className() : scene.className();
}

// The same quads drawn the least way SDL allows: one SDL_RenderGeometry a batch, each picture
// from a texture of its own (copied from the canvas's when first met, kept till the end).
struct Minimal_Frame {
    Minimal_Frame() = default;
    Minimal_Frame(const Minimal_Frame&) = delete;
    Minimal_Frame& operator=(const Minimal_Frame&) = delete;
    ~Minimal_Frame() {
        for (auto& [id, t] : Textures)
            if (t) SDL_DestroyTexture(t);
    }
    std::map<int, SDL_Texture*> Textures;

    struct Batch {
        SDL_Texture* Texture;
        SDL_BlendMode Blend;
        std::vector<SDL_Vertex> Vertices;
        std::vector<int> Indices;
    };
    std::vector<Batch> Batches;

    void Load(const eng::DrawList& list, eng::SdlCanvas& canvas, eng::Size size) {
        Batches.clear();
        const float sx = size.width / eng::kDesignSize.width, sy = size.height / eng::kDesignSize.height;
        for (const eng::DrawCommand& c : list.commands()) {
            if (c.kind != eng::DrawCommand::Kind::Triangles || c.count == 0) continue;
            Batch b;
            b.Texture = nullptr;
            if (c.texture) {
                auto [it, fresh] = Textures.emplace(c.texture, nullptr);
                if (fresh) it->second = canvas.copyPicture(c.texture);
                b.Texture = it->second;
            }
            if (c.texture && !b.Texture) continue;
            b.Blend = c.blend == eng::Blend::Additive ? SDL_BLENDMODE_ADD
                      : c.blend == eng::Blend::None   ? SDL_BLENDMODE_NONE
                                                      : SDL_BLENDMODE_BLEND;
            std::map<std::uint32_t, int> remap;
            for (std::uint32_t i = c.first; i < c.first + c.count; ++i) {
                const std::uint32_t v = list.indices()[i];
                auto [it, fresh] = remap.emplace(v, static_cast<int>(b.Vertices.size()));
                if (fresh) {
                    const eng::Vertex& in = list.vertices()[v];
                    SDL_Vertex out;
                    out.position = {in.x * sx, size.height - in.y * sy};
                    out.color = {in.color.r, in.color.g, in.color.b, in.color.a};
                    out.tex_coord = {in.u, in.v};
                    b.Vertices.push_back(out);
                }
                b.Indices.push_back(it->second);
            }
            Batches.push_back(std::move(b));
        }
    }

    void Draw(SDL_Renderer* r) const {
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Batch& b : Batches) {
            if (b.Texture) SDL_SetTextureBlendMode(b.Texture, b.Blend);
            else SDL_SetRenderDrawBlendMode(r, b.Blend);
            SDL_RenderGeometry(r, b.Texture, b.Vertices.data(), static_cast<int>(b.Vertices.size()),
                               b.Indices.data(), static_cast<int>(b.Indices.size()));
        }
        SDL_RenderPresent(r);
    }
};

// Frame work figures of one stretch of frames.
struct Spell {
    double Worst = 0, Sum = 0;
    int Frames = 0;
    void Add(double v) {
        Worst = std::max(Worst, v);
        Sum += v;
        ++Frames;
    }
    double Mean() const { return Frames ? Sum / Frames : 0; }
};

// Seeded input for a scene: taps every 0.2 s, a drag every second, a slow tilt, all inside
// the design area and clear of the pinned settings and done controls.
class Player {
public:
    explicit Player(unsigned seed) : m_Random(seed) {}

    void Before_Frame(eng::Director& d, int f) {
        const eng::Node* root = d.runningScene() ? d.runningScene()->rootLayer() : nullptr;
        auto world = [root](eng::Vec2 p) { return root ? root->toWorld(p) : p; };
        if (m_Up) {
            d.queueTouch(eng::InputEvent::Kind::TouchUp, world(m_At));
            m_Up = false;
        }
        if (m_Drag_Left > 0) {
            m_At = m_At + m_Step;
            d.queueTouch(--m_Drag_Left == 0 ? eng::InputEvent::Kind::TouchUp : eng::InputEvent::Kind::TouchMove,
                         world(m_At));
        } else if (f % 60 == 30) {
            m_At = Point();
            m_Step = (Point() - m_At) * (1.0f / 15.0f);
            m_Drag_Left = 15;
            d.queueTouch(eng::InputEvent::Kind::TouchDown, world(m_At));
        } else if (f % 12 == 0) {
            m_At = Point();
            d.queueTouch(eng::InputEvent::Kind::TouchDown, world(m_At));
            m_Up = true;
        }
        eng::Acceleration a;
        a.x = 0.5 * std::sin(f * 0.05);
        a.y = 0.5 * std::cos(f * 0.05);
        a.timestamp = d.gameTime();
        d.queueTilt(a);
    }

private:
    eng::Vec2 Point() {
        std::uniform_real_distribution<float> x(60, 580), y(120, 860);
        const float px = x(m_Random);
        return {px, y(m_Random)};
    }

    std::mt19937 m_Random;
    eng::Vec2 m_At, m_Step;
    int m_Drag_Left = 0;
    bool m_Up = false;
};

// Runs one frame, then waits for the next 60 Hz tick; returns the frame's work in ms.
class Pacer {
public:
    double Frame(eng::Director& d) {
        const auto t0 = Clock::now();
        d.frame(static_cast<float>(kFrame));
        const auto t1 = Clock::now();
        m_Next = m_Next.time_since_epoch().count() == 0 || t1 > m_Next + Tick() ? t1 : m_Next;
        m_Next += Tick();
        std::this_thread::sleep_until(m_Next);
        return ms(t1 - t0);
    }

private:
    static Clock::duration Tick() { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame)); }
    Clock::time_point m_Next{};
};

// ---- one size in one process ------------------------------------------------------------

int runChild(const std::string& sizeText, const std::string& mode, const std::string& only, const std::string& out,
             bool withBare, int rounds) {
    int w = 0, h = 0;
    if (std::sscanf(sizeText.c_str(), "%dx%d", &w, &h) != 2) return 2;
    eng::setLogToStderr(false);
    const char* assets = std::getenv("QB_ASSETS");
    eng::setAssetRoot(assets ? assets : QB_BENCH_ASSETS);
    eng::seedRandom(1);

    eng::WindowOptions options;
    options.window = {static_cast<float>(w), static_cast<float>(h)};
    options.title = "Quillabee bench";
    options.decodeAhead = mode != "before";
    eng::WindowBackend backend(options);
    if (!backend.isOpen()) {
        std::fprintf(stderr, "draw_scenes: no window for %s\n", sizeText.c_str());
        return 3;
    }
    Json result;
    result["renderer"] = backend.rendererName();
    {
        eng::Runtime runtime(backend);
        eng::Director& d = runtime.director();
        eng::SdlCanvas& canvas = *backend.canvas();
        canvas.setExactCuts(g_exactCuts);
        eng::DrawList empty;
        for (int i = 0; i < 10; ++i) backend.present(empty);
        result["empty_window_mb"] = residentMb();

        game::Application_Did_Finish_Launching();  // fit, registrations, music; runs the loading screen
        Pacer pacer;
        double tourPeak = 0;
        const double screen = static_cast<double>(w) * h;
        bool first = true;
        for (int round = 0; round < rounds; ++round) {
            for (const Tour_Stop& stop : tour()) {
                game::Selected_Level = stop.Level;
                Spell entry, play;
                double calls = 0, pixels = 0, mostPixels = 0, peak = 0;
                int mostCalls = 0;
                if (!only.empty() && stop.Name.find(only) == std::string::npos && !first) continue;
                const int heldBefore = backend.heldFrames();
                // The scene is built inside a frame's work, as a button's callback builds it.
                const auto t0 = Clock::now();
                std::unique_ptr<eng::Scene> scene = stop.Make();
                const double build = ms(Clock::now() - t0);
                const std::string name = nameOf(*scene);
                if (first) d.runScene(std::move(scene));
                else d.replaceScene(std::move(scene), stop.Entry);
                first = false;
                const bool show = std::getenv("QB_BENCH_FRAMES") != nullptr;  // each entry frame, for digging
                entry.Add(build + pacer.Frame(d));
                for (int f = 0; d.inTransition() && f < kMostEntryFrames; ++f) {
                    const double work = pacer.Frame(d);
                    entry.Add(work);
                    if (show)
                        std::fprintf(stderr, "%s entry %d: %.1f ms, %zu calls, held %d, %zu cached, %d textures\n", name.c_str(), f, work,
                                     canvas.stats().drawCalls, backend.heldFrames(), eng::textures().size(), canvas.held().textures);
                }
                peak = std::max(peak, residentMb());
                Player player(static_cast<unsigned>(std::hash<std::string>{}(name)));
                Cut_Comparison cuts;
                for (int f = 0; f < kPlayFrames; ++f) {
                    player.Before_Frame(d, f);
                    play.Add(pacer.Frame(d));
                    const eng::RenderStats& s = canvas.stats();
                    calls += static_cast<double>(s.drawCalls);
                    mostCalls = std::max(mostCalls, static_cast<int>(s.drawCalls));
                    pixels += s.pixelsFilled / screen;
                    mostPixels = std::max(mostPixels, s.pixelsFilled / screen);
                    if (f % 10 == 0) peak = std::max(peak, residentMb());
                    // After its figures: drawing it again leaves other ones.
                    if (g_compareCuts && f % 30 == 0) {
                        cuts.Add(canvas, d.buildDrawList(), options.window);
                        const double n = cuts.Frames;
                        std::fprintf(stderr,
                                     "CUTS %-20s %4.0fx%-4.0f frame %3d  screens %.2f / %.2f / %.2f  calls %.1f / %.1f / %.1f"
                                     "  channels apart: exact %zu (worst %d), split %zu = %.4f %% (worst %d)\n",
                                     name.c_str(), options.window.width, options.window.height, f, cuts.Merged / n,
                                     cuts.Exact / n, cuts.Split / n, cuts.Merged_Calls / n, cuts.Exact_Calls / n,
                                     cuts.Split_Calls / n, cuts.Exact_Apart, cuts.Exact_Worst, cuts.Split_Apart,
                                     100.0 * cuts.Split_Apart / std::max<std::size_t>(1, cuts.Channels), cuts.Split_Worst);
                    }
                }
                peak = std::max(peak, residentMb());
                tourPeak = std::max(tourPeak, peak);
                // The same frames through the bare loop, in a run of its own: its copies of the
                // pictures are the benchmark's, and the memory they took would stay in the process.
                double game = 0, bare = 0;
                if (withBare) {
                    Minimal_Frame minimal;
                    for (int f = 0; f < kMinimalFrames; ++f) {
                        player.Before_Frame(d, kPlayFrames + f);
                        game += pacer.Frame(d);
                        minimal.Load(d.buildDrawList(), canvas, options.window);
                        const auto m0 = Clock::now();
                        minimal.Draw(backend.renderer());
                        bare += ms(Clock::now() - m0);
                    }
                }
                const eng::SdlCanvas::Held held = canvas.held();
                if (round > 0) continue;  // later rounds only look for growth
                Json& r = result["scenes"][name];
                r["order"] = result["scenes"].size();
                r["entry_worst_ms"] = entry.Worst;
                r["entry_mean_ms"] = entry.Mean();
                r["build_ms"] = build;
                r["play_worst_ms"] = play.Worst;
                r["play_mean_ms"] = play.Mean();
                r["draw_calls"] = calls / kPlayFrames;
                r["draw_calls_most"] = mostCalls;
                r["screens_filled"] = pixels / kPlayFrames;
                r["screens_filled_most"] = mostPixels;
                r["pictures"] = eng::textures().size();
                r["picture_mb"] = static_cast<double>(eng::textures().bytes()) / (1024.0 * 1024.0);
                r["surface_mb"] = static_cast<double>(backend.pictures().surfaceBytes()) / (1024.0 * 1024.0);
                r["texture_mb"] = static_cast<double>(held.bytes) / (1024.0 * 1024.0);
                r["resident_mb"] = peak;
                r["held_frames"] = backend.heldFrames() - heldBefore;
                r["game_over_minimal"] = bare > 0 ? game / bare : 0;
            }
            if (rounds > 1) {
                const struct mallinfo2 heap = mallinfo2();
                const double mb = 1024.0 * 1024.0;
                const Json row = {{"resident_mb", residentMb()},
                                  {"heap_used_mb", static_cast<double>(heap.uordblks + heap.hblkhd) / mb},
                                  {"heap_free_mb", static_cast<double>(heap.fordblks) / mb},
                                  {"texture_mb", static_cast<double>(canvas.held().bytes) / mb},
                                  {"surface_mb", static_cast<double>(backend.pictures().surfaceBytes()) / mb},
                                  {"pictures", eng::textures().size()}};
                std::fprintf(stderr, "round %d: %s\n", round + 1, row.dump().c_str());
                result["rounds"].push_back(row);
            }
        }
        result["tour_peak_mb"] = tourPeak;
    }
    result["peak_resident_mb"] = peakResidentMb();
    std::ofstream(out) << result.dump(1);
    return 0;
}

// ---- the parent: a display, one process per size, the table --------------------------------

pid_t startDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1200x2400x24", "-nolisten", "tcp", nullptr};
    pid_t pid = -1;
    posix_spawn_file_actions_t quiet;  // it tells of each display number it finds taken
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid, "Xvfb", &quiet, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    close(fds[1]);
    char number[32] = {};
    const ssize_t n = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (n <= 0) return -1;
    const std::string display = ":" + std::string(number, std::strcspn(number, "\n"));
    setenv("DISPLAY", display.c_str(), 1);
    return pid;
}

bool runOne(const std::string& size, const std::string& mode, const std::string& only, const std::string& out, bool bare,
            int rounds = 1) {
    std::vector<std::string> args = {"/proc/self/exe", "--child", size, "--mode", mode, "--out", out};
    if (rounds > 1) args.insert(args.end(), {"--rounds", std::to_string(rounds)});
    if (bare) args.push_back("--bare");
    if (g_exactCuts) args.push_back("--exact-cuts");
    if (g_compareCuts) args.push_back("--compare-cuts");
    if (!only.empty()) args.insert(args.end(), {"--only", only});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double num(const Json& j, const char* key) { return j.contains(key) && j[key].is_number() ? j[key].get<double>() : 0; }

void printTable(const Json& figures, const Json& previous) {
    for (const auto& [key, run] : figures.items()) {
        std::printf("\n== %s  (%s renderer)   empty window %.0f MB, tour peak %.0f MB (+%.0f), process peak %.0f MB\n",
                    key.c_str(), run.value("renderer", "?").c_str(), num(run, "empty_window_mb"),
                    num(run, "tour_peak_mb"), num(run, "tour_peak_mb") - num(run, "empty_window_mb"),
                    num(run, "peak_resident_mb"));
        std::printf("%-20s %6s %16s %15s %12s %12s %6s %14s %6s %5s %6s\n", "scene", "build", "entry worst/mean",
                    "play worst/mean", "calls (most)", "screens", "pics", "surf+tex MB", "RSS", "held",
                    "g/min");
        std::vector<std::pair<double, std::string>> order;
        for (const auto& [name, r] : run["scenes"].items()) order.emplace_back(num(r, "order"), name);
        std::sort(order.begin(), order.end());
        // Against the old way in this run (side by side), else against the previous run.
        std::string old = key;
        if (old.size() > 6 && old.compare(old.size() - 6, 6, " after") == 0) old.replace(old.size() - 6, 6, " before");
        const Json* before = old != key && figures.contains(old) ? &figures[old]["scenes"]
                             : previous.contains(key)              ? &previous[key]["scenes"]
                                                                   : nullptr;
        if (before) std::printf("(change rows: against %s)\n", old != key && figures.contains(old) ? old.c_str() : "the previous run");
        for (const auto& [o, name] : order) {
            const Json& r = run["scenes"][name];
            std::printf("%-20.20s %6.1f %7.1f /%7.2f %7.1f /%6.2f %6.0f (%4.0f) %5.2f (%4.2f) %6.0f %6.1f+%6.1f %6.0f %5.0f %6.2f\n",
                        name.c_str(), num(r, "build_ms"), num(r, "entry_worst_ms"), num(r, "entry_mean_ms"), num(r, "play_worst_ms"),
                        num(r, "play_mean_ms"), num(r, "draw_calls"), num(r, "draw_calls_most"),
                        num(r, "screens_filled"), num(r, "screens_filled_most"), num(r, "pictures"),
                        num(r, "surface_mb"), num(r, "texture_mb"), num(r, "resident_mb"), num(r, "held_frames"),
                        num(r, "game_over_minimal"));
            if (before && before->contains(name)) {
                const Json& p = (*before)[name];
                std::printf("%-20s %6.1f %7.1f  %7.2f %7.1f  %6.2f %6.0f  %4s  %5.2f  %4s  %6.0f %6.1f %6.1f %6.0f %5s %6.2f\n",
                            "   change", num(r, "build_ms") - num(p, "build_ms"), num(r, "entry_worst_ms") - num(p, "entry_worst_ms"),
                            num(r, "entry_mean_ms") - num(p, "entry_mean_ms"),
                            num(r, "play_worst_ms") - num(p, "play_worst_ms"),
                            num(r, "play_mean_ms") - num(p, "play_mean_ms"), num(r, "draw_calls") - num(p, "draw_calls"),
                            "", num(r, "screens_filled") - num(p, "screens_filled"), "",
                            num(r, "pictures") - num(p, "pictures"), num(r, "surface_mb") - num(p, "surface_mb"),
                            num(r, "texture_mb") - num(p, "texture_mb"), num(r, "resident_mb") - num(p, "resident_mb"),
                            "", num(r, "game_over_minimal") - num(p, "game_over_minimal"));
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string child, mode = "after", only, out = std::string(QB_BENCH_DIR) + "/draw-figures.json";
    bool sideBySide = false, bare = false;
    int rounds = 1;
    std::string onlySize;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--child") child = value();
        else if (a == "--mode") mode = value();
        else if (a == "--out") out = value();
        else if (a == "--only") only = value();
        else if (a == "--side-by-side") sideBySide = true;
        else if (a == "--bare") bare = true;
        else if (a == "--size") onlySize = value();
        else if (a == "--rounds") rounds = std::max(1, std::atoi(value().c_str()));
        else if (a == "--exact-cuts") g_exactCuts = true;
        else if (a == "--compare-cuts") g_compareCuts = true;
        else {
            std::fprintf(stderr, "usage: %s [--side-by-side] [--only NAME] [--size WxH] [--exact-cuts] [--compare-cuts] [--rounds N] [--out FILE]\n", argv[0]);
            return 2;
        }
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!child.empty()) return runChild(child, mode, only, out, bare, rounds);

    pid_t display = -1;
    const char* shown = std::getenv("DISPLAY");
    if (!shown || !*shown) {
        display = startDisplay();
        if (display < 0) {
            std::fprintf(stderr, "draw_scenes: no display and no Xvfb to start\n");
            return 3;
        }
    }
    Json previous;
    if (std::ifstream in(out); in) previous = Json::parse(in, nullptr, false);
    if (previous.is_discarded()) previous = Json::object();
    Json figures = Json::object();
    std::vector<std::string> modes = sideBySide ? std::vector<std::string>{"before", "after"}
                                                : std::vector<std::string>{"after"};
    int failed = 0;
    for (const char* size : kSizes) {
        if (!onlySize.empty() && onlySize != size) continue;
        for (const std::string& m : modes) {
            const std::string part = out + "." + m + "." + size, barePart = part + ".bare";
            if (!runOne(size, m, only, part, false, rounds) || !runOne(size, m, only, barePart, true)) {
                std::fprintf(stderr, "draw_scenes: the %s run (%s) failed\n", size, m.c_str());
                ++failed;
                continue;
            }
            std::ifstream in(part), inBare(barePart);
            Json run = Json::parse(in, nullptr, false), ratios = Json::parse(inBare, nullptr, false);
            if (run.contains("scenes") && ratios.contains("scenes"))
                for (auto& [name, r] : run["scenes"].items())
                    if (ratios["scenes"].contains(name)) r["game_over_minimal"] = ratios["scenes"][name]["game_over_minimal"];
            figures[std::string(size) + " " + m] = std::move(run);
            std::remove(part.c_str());
            std::remove(barePart.c_str());
        }
    }
    if (display > 0) {
        kill(display, SIGTERM);
        waitpid(display, nullptr, 0);
    }
    printTable(figures, previous);
    std::ofstream(out) << figures.dump(1);
    std::printf("\nfigures written to %s%s\n", out.c_str(),
                previous.empty() ? "" : " (changes against the previous run's figures shown)");
    return failed ? 1 : 0;
}
