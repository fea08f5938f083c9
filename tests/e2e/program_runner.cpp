/*
 * Starts the program under test as a child process, waits for it, and hands back its exit code and
 * captured output as a ProgramRun. The helpers then turn that output into JSON events, pick events
 * by name, and measure the pictures a run wrote. Setup problems are recorded as test failures and
 * not thrown, so a run that never started comes back with its default exit code.
 */
#include "tests/e2e/program_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace qbtest {
namespace {

// A file that cannot be opened reads as an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keyed by name with the whole entry as value, so an extra "A=2" added after the inherited "A=1"
// replaces it. Entries without '=' are dropped.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
    std::map<std::string, std::string> vars;
    auto add = [&](const std::string& entry) {
        const auto eq = entry.find('=');
        if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry;
    };
    for (char** e = environ; *e; ++e) add(*e);
    for (const std::string& e : extra) add(e);
    std::vector<std::string> out;
    for (const auto& v : vars) out.push_back(v.second);
    return out;
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    ProgramRun run;
    const char* program = std::getenv("QB_PROGRAM");
    if (!program) {
        ADD_FAILURE() << "QB_PROGRAM is not set";
        return run;
    }
    // Deleted with its files when the function returns, so both outputs are read into the result
    // before that.
    TempFolder io;
    const std::string outPath = io.path() + "/out", errPath = io.path() + "/err";

    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argStore's strings, so argStore must be complete here and outlive the
    // spawn; envStore below follows the same rule.
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = mergedEnvironment(env);
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    // With files in place of pipes, a child that prints a lot cannot block on a full pipe while
    // the parent sits in waitpid.
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // Returns the error number itself, hence strerror(rc) and not errno.
    const int rc = posix_spawn(&pid, program, &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(rc);
        return run;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Killed by signal 6, for example, gives 134.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    return run;
}

std::vector<nlohmann::json> parseTrace(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The false turns exceptions off: a bad line, even an empty one, yields a non-object,
        // fails the test and is skipped.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(j.is_object()) << "not a JSON object: " << line;
        if (j.is_object()) lines.push_back(std::move(j));
    }
    return lines;
}

std::vector<nlohmann::json> eventsNamed(const std::vector<nlohmann::json>& trace, const std::string& ev) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& j : trace)
        if (j.value("ev", "") == ev) out.push_back(j);
    return out;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-e2e-XXXXXX").string();
    // mkdtemp overwrites the X's in place; on failure m_path stays empty and the destructor
    // removes nothing.
    if (::mkdtemp(pattern.data())) m_path = pattern;
    else ADD_FAILURE() << "cannot make a temporary folder";
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& text) const {
    const std::string path = m_path + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

int distinctColours(const std::string& png, int& width, int& height) {
    width = height = 0;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return 0;
    // Gives each pixel one 32-bit value to compare, alpha included.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return 0;
    width = s->w;
    height = s->h;
    std::set<std::uint32_t> colours;
    for (int y = 0; y < s->h; ++y) {
        // Rows are pitch bytes apart, which can be more than 4 * w.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) colours.insert(row[x]);
    }
    SDL_FreeSurface(s);
    return static_cast<int>(colours.size());
}

}  // namespace qbtest
