#include "shell/program.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "app/app_delegate.h"
#include "app/catalogue.h"
#include "app/globals.h"
#include "app/router.h"
#include "screens/front_screens.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/desktop_browser.h"
#include "engine/backend/sdl/window_backend.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/director/runtime.h"
#include "engine/media/store.h"
#include "host/host_calls.h"
#include "shell/desktop_host.h"
#include "shell/monkey.h"
#include "shell/script.h"
#include "shell/script_runner.h"
#include "shell/session.h"
#include "shell/showcase.h"
#include "shell/trace_writer.h"

namespace shell {
namespace {

// Game seconds a headless run with neither script nor monkey plays: the start-up.
constexpr double kHeadlessIdleSeconds = 1.0;

bool isFolder(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string programFolder(const char* argv0) {
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string(argv0 ? argv0 : "");
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// QB_ASSETS, else the pack the build generated, else ./assets next to the program.
std::string findAssets(const char* argv0) {
    if (const char* env = std::getenv("QB_ASSETS"); env && *env) return env;
#ifdef QB_DEFAULT_ASSETS
    if (isFolder(QB_DEFAULT_ASSETS)) return QB_DEFAULT_ASSETS;
#endif
    return programFolder(argv0) + "/assets";
}


std::unique_ptr<eng::Backend> makeBackend(const Options& o) {
    if (o.headless) {
        eng::HeadlessOptions h;
        h.window = o.window;
        h.drawFrames = false;  // frames are drawn only for shots
        return std::make_unique<eng::HeadlessBackend>(h);
    }
    eng::WindowOptions w;
    w.window = o.window;
    if (eng::assetExists("Toadler.ttf")) w.cardFont = eng::assetPath("Toadler.ttf");
    auto window = std::make_unique<eng::WindowBackend>(w);
    if (!window->isOpen()) return nullptr;
    return window;
}

}  // namespace

void openFirstScene(eng::Director& director, const Options& o) {
    if (o.showcase) {
        director.runScene(makeShowcaseScene());
        return;
    }
    game::Application_Did_Finish_Launching();
    if (!o.open) return;
    if (const game::Scene_Maker maker = game::Opened_Scene(*o.open)) {
        game::Selected_Level = *o.open;
        director.runScene(maker());
        return;
    }
    eng::logf("OPEN: activity %d is not in the game yet; the game starts as usual", *o.open);
}

int runProgram(const Options& o, const char* argv0) {
    const std::string assets = findAssets(argv0);
    eng::setAssetRoot(assets);

    // Everything that can be refused is checked before the engine starts.
    Script script;
    if (!o.script.empty()) {
        std::string error;
        if (!loadScript(o.script, script, error)) {
            std::fprintf(stderr, "quillabee: %s\n", error.c_str());
            return kExitBadInput;
        }
    }
    TraceWriter trace;  // outlives the engine: its last events are traced too
    if (!o.trace.empty()) {
        std::string error;
        if (!trace.open(o.trace, error)) {
            std::fprintf(stderr, "quillabee: %s\n", error.c_str());
            return kExitBadInput;
        }
    }
    if (!isFolder(assets)) eng::logf("ASSETS: no asset folder at %s; pictures and sounds are missing", assets.c_str());
    if (o.seed) eng::seedRandom(*o.seed);

    Desktop_Host host;
    for (const auto& [key, value] : o.host) host.Set(key, value);
    game::Set_Host(&host);
    eng::Store store(eng::settingsPathFor(o.dataDir));

    std::unique_ptr<eng::Backend> backend = makeBackend(o);
    if (!backend) {
        std::fprintf(stderr, "quillabee: cannot open a window (is there a display?); --headless runs without one\n");
        game::Set_Host(nullptr);
        return kExitCannotStart;
    }
    // Only a window opens web pages for real; headless runs trace and log them.
    if (!o.headless) eng::installDesktopBrowser();

    int failed = 0;
    int failedShots = 0;
    {
        eng::Runtime runtime(*backend, &store);
        eng::Director& director = runtime.director();
        // The app in the background stops its frame loop, as on a phone (the game's start-up
        // installs its own handlers that do the same).
        director.onBackground = [&director] { director.stopLoop(); };
        director.onForeground = [&director] { director.startLoop(); };
        openFirstScene(director, o);

        Session session(director, *backend, host, o.shots);
        if (!o.script.empty()) failed = runScript(script, session);
        if (o.monkeySeconds > 0) runMonkey(session, o.monkeySeconds);
        if (o.script.empty() && o.monkeySeconds <= 0) {
            if (o.headless) {
                session.wait(kHeadlessIdleSeconds);
            } else {
                while (session.step()) {
                }
            }
        }
        store.flush();
        failedShots = session.failedShots();
    }
    if (!o.headless) eng::setUrlOpener(nullptr);
    game::Set_Host(nullptr);
    // A lost output outweighs a failed expect: what the run shows cannot be trusted.
    const bool traced = trace.close();  // reports its own failure on standard error
    if (failedShots > 0)
        std::fprintf(stderr, "quillabee: %d picture%s could not be written (see the SHOT lines)\n", failedShots,
                     failedShots == 1 ? "" : "s");
    if (!traced || failedShots > 0) return kExitOutputFailed;
    return failed == 0 ? kExitOk : kExitExpectFailed;
}

}  // namespace shell
