// quillabee in a browser tab: the desktop program's options (the page turns its query string
// into them), the same game, host, script commands and trace, with the frame loop handed to
// the browser. The page (page/quillabee.js) mounts the settings folder on IndexedDB, writes
// the script it fetched, and reads the trace lines from standard output.
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/director/director.h"
#include "engine/director/runtime.h"
#include "engine/media/store.h"
#include "host/host_calls.h"
#include "shell/desktop_host.h"
#include "shell/options.h"
#include "shell/program.h"
#include "shell/script.h"
#include "shell/script_runner.h"
#include "shell/session.h"
#include "shell/trace_writer.h"
#include "web/web_backend.h"

namespace web {
namespace {

// A script's frames run back to back for at most this long in one animation frame, so that a
// scripted run goes faster than real time and the page still draws and answers.
constexpr double kScriptBudgetMs = 12.0;

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One scripted command, played a frame at a time.
class ScriptPlayer {
public:
    ScriptPlayer(const shell::Script& script, shell::Session& session) : m_script(script), m_session(session) {}

    bool done() const { return m_next >= m_script.commands.size() || m_session.quitting(); }
    int failed() const { return m_failed; }

    /// Runs the commands that take no frame, then one frame of the next command.
    void advance() {
        using K = shell::Command::Kind;
        while (!done()) {
            const shell::Command& c = m_script.commands[m_next];
            if (m_frame == 0 && shell::runInstant(c, m_session, m_failed)) {
                ++m_next;
                continue;
            }
            const auto& n = c.numbers;
            const eng::Vec2 a{static_cast<float>(n.size() > 1 ? n[0] : 0), static_cast<float>(n.size() > 1 ? n[1] : 0)};
            bool finished = true;
            switch (c.kind) {
                case K::Wait:
                    if (m_frame == 0) m_until = m_session.director().gameTime() + n[0] - m_session.director().frameInterval() / 2;
                    finished = m_session.director().gameTime() >= m_until;
                    if (!finished) m_session.step();
                    break;
                case K::Tap:
                    if (m_frame == 0) m_session.down(a);
                    else m_session.up(a);
                    finished = m_frame == 1;
                    break;
                case K::Down: m_session.down(a); break;
                case K::Move: m_session.move(a); break;
                case K::Up: m_session.up(a); break;
                case K::Back: m_session.back(); break;
                case K::Tilt: m_session.tilt(n[0], n[1], n[2]); break;
                case K::Drag: {
                    // As Session::drag: down, one move a frame for the time given, up.
                    const eng::Vec2 b{static_cast<float>(n[2]), static_cast<float>(n[3])};
                    const double frames = n[4] / m_session.director().frameInterval() + 0.5;
                    const int steps = frames < 1e9 ? std::max(1, static_cast<int>(frames)) : 1000000000;
                    if (m_frame == 0) m_session.down(a);
                    else if (m_frame <= steps) m_session.move(a + (b - a) * (static_cast<float>(m_frame) / steps));
                    else m_session.up(b);
                    finished = m_frame > steps;
                    break;
                }
                default: break;
            }
            if (finished) {
                ++m_next;
                m_frame = 0;
            } else {
                ++m_frame;
            }
            return;
        }
    }

private:
    const shell::Script& m_script;
    shell::Session& m_session;
    std::size_t m_next = 0;
    long long m_frame = 0;  // frames of the current command played so far
    double m_until = 0;
    int m_failed = 0;
};

class WebRun {
public:
    explicit WebRun(shell::Options options) : m_options(std::move(options)) {}

    /// Everything before the first frame; an exit code when the run cannot start.
    int start() {
        eng::setAssetRoot("/assets");
        if (!m_options.script.empty()) {
            std::string error;
            if (!shell::loadScript(m_options.script, m_script, error)) {
                std::fprintf(stderr, "quillabee: %s\n", error.c_str());
                return shell::kExitBadInput;
            }
        }
        if (!m_options.trace.empty()) {
            std::string error;
            if (!m_trace.open(m_options.trace, error)) {
                std::fprintf(stderr, "quillabee: %s\n", error.c_str());
                return shell::kExitBadInput;
            }
        }
        if (m_options.seed) eng::seedRandom(*m_options.seed);
        for (const auto& [key, value] : m_options.host) m_host.Set(key, value);
        game::Set_Host(&m_host);
        m_store = std::make_unique<eng::Store>(eng::settingsPathFor(m_options.dataDir));
        m_synced = readWhole(m_store->file());

        eng::WindowOptions w;
        w.window = m_options.window;
        // No worker threads in this build: pictures are decoded as they are loaded.
        w.decodeAhead = false;
        if (eng::assetExists("Toadler.ttf")) w.cardFont = eng::assetPath("Toadler.ttf");
        // Scripts run on the virtual clock, frame for frame as the desktop's headless runs.
        m_backend = std::make_unique<WebBackend>(w, !m_options.script.empty());
        if (!m_backend->isOpen()) {
            std::fprintf(stderr, "quillabee: cannot open the canvas (is WebGL there?)\n");
            return shell::kExitCannotStart;
        }
        eng::setUrlOpener([](const std::string& address) {
            if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) {
                eng::logf("URL: not a web address, not opened: %s", address.c_str());
                return;
            }
            EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
        });
        m_runtime = std::make_unique<eng::Runtime>(*m_backend, m_store.get());
        eng::Director& director = m_runtime->director();
        director.onBackground = [&director] { director.stopLoop(); };
        director.onForeground = [&director] { director.startLoop(); };
        shell::openFirstScene(director, m_options);
        m_session = std::make_unique<shell::Session>(director, *m_backend, m_host, m_options.shots);
        if (!m_options.script.empty()) m_player = std::make_unique<ScriptPlayer>(m_script, *m_session);
        return -1;
    }

    /// One animation frame.
    void tick() {
        const double begun = emscripten_get_now();
        bool going = true;
        if (m_player) {
            do m_player->advance();
            while (!m_player->done() && emscripten_get_now() - begun < kScriptBudgetMs);
            going = !m_player->done();
        } else {
            going = m_session->step();
        }
        const bool drew = m_backend->showFrame();
        syncSettings();
        if (drew) EM_ASM({ if (Module.quillabeeFrame) Module.quillabeeFrame($0); }, emscripten_get_now() - begun);
        if (!going) finish();
    }

private:
    // The settings file is copied to IndexedDB whenever it changed (the game writes it at
    // once when a setting changes), so a closed tab keeps it.
    void syncSettings() {
        m_store->flush();
        std::string now = readWhole(m_store->file());
        if (now == m_synced) return;
        m_synced = std::move(now);
        EM_ASM({
            Module.quillabeeSyncs = (Module.quillabeeSyncs || 0) + 1;
            FS.syncfs(false, function(err) {
                Module.quillabeeSyncs--;
                if (err) console.error('settings not saved: ' + err);
            });
        });
    }

    void finish() {
        emscripten_cancel_main_loop();
        const int failedShots = m_session->failedShots();
        const int failed = m_player ? m_player->failed() : 0;
        syncSettings();
        m_player.reset();
        m_session.reset();
        m_runtime.reset();
        eng::setUrlOpener(nullptr);
        game::Set_Host(nullptr);
        const bool traced = m_trace.close();
        int code = failed == 0 ? shell::kExitOk : shell::kExitExpectFailed;
        if (!traced || failedShots > 0) code = shell::kExitOutputFailed;
        std::fflush(stdout);
        std::fflush(stderr);
        EM_ASM({ if (Module.quillabeeDone) Module.quillabeeDone($0); }, code);
    }

    shell::Options m_options;
    shell::Script m_script;
    shell::TraceWriter m_trace;
    shell::Desktop_Host m_host;
    std::unique_ptr<eng::Store> m_store;
    std::string m_synced;
    std::unique_ptr<WebBackend> m_backend;
    std::unique_ptr<eng::Runtime> m_runtime;
    std::unique_ptr<shell::Session> m_session;
    std::unique_ptr<ScriptPlayer> m_player;
};

void tickRun(void* run) { static_cast<WebRun*>(run)->tick(); }

}  // namespace
}  // namespace web

int main(int argc, char** argv) {
    shell::Options options;
    std::string error;
    if (!shell::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "quillabee: %s\n", error.c_str());
        EM_ASM({ if (Module.quillabeeDone) Module.quillabeeDone($0); }, shell::kExitBadInput);
        return shell::kExitBadInput;
    }
    // Lives as long as the page: the browser calls the loop after main has returned.
    auto* run = new web::WebRun(std::move(options));
    const int refused = run->start();
    if (refused >= 0) {
        EM_ASM({ if (Module.quillabeeDone) Module.quillabeeDone($0); }, refused);
        return refused;
    }
    emscripten_set_main_loop_arg(web::tickRun, run, 0, 0);
    return 0;
}
