// The desktop program headless, end to end: scripts in, trace lines, exit codes and pictures
// out, as the contract in README.md says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "app/catalogue.h"
#include "tests/e2e/program_runner.h"

namespace qbtest {
namespace {

using nlohmann::json;

// Three touches that start on empty space (each counts as a tap), the back key, a tilt that
// rolls the ball to the right, then the tree, a picture and the check.
constexpr const char* kTour = R"(# a short tour of the showcase
expect scene Showcase
wait 0.5
tap 320 500        # a ripple, a sound, the counter
tap 100 150
wait 0.2
drag 560 420 260 400 0.3
back               # the ball goes home (it is there already)
wait 0.7
tilt 0.5 0 0
wait 0.5
tilt 0 0 0
tree
shot tour
expect scene Showcase
)";

// Depth-first search of a `tree` event's nodes.
const json* findNode(const json& nodes, const std::string& name) {
    for (const json& n : nodes) {
        if (n.value("name", "") == name) return &n;
        if (const json* f = findNode(n["children"], name)) return f;
    }
    return nullptr;
}

// {"t":<seconds, three decimals>,"ev":"<lower-case name>"... }
bool traceLineShaped(const std::string& line) {
    const std::string head = "{\"t\":";
    if (line.rfind(head, 0) != 0 || line.back() != '}') return false;
    std::size_t i = head.size();
    const std::size_t digits = i;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
    if (i == digits || i + 4 > line.size() || line[i] != '.') return false;
    for (int k = 1; k <= 3; ++k)
        if (!std::isdigit(static_cast<unsigned char>(line[i + k]))) return false;
    i += 4;
    const std::string ev = ",\"ev\":\"";
    if (line.compare(i, ev.size(), ev) != 0) return false;
    i += ev.size();
    const std::size_t name = i;
    while (i < line.size() && (std::islower(static_cast<unsigned char>(line[i])) || line[i] == '-')) ++i;
    return i > name && i + 1 < line.size() && line[i] == '"' && (line[i + 1] == ',' || line[i + 1] == '}');
}

bool anyLogContains(const std::vector<json>& trace, const std::string& fragment) {
    for (const json& e : eventsNamed(trace, "log"))
        if (e.value("text", "").find(fragment) != std::string::npos) return true;
    return false;
}

class TourTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TourTest, TracesScenesInputTreeExpectAndShot) {
    const auto [w, h] = GetParam();
    TempFolder dir;
    const std::string script = dir.write("tour.script", kTour);
    const std::string shots = dir.path() + "/shots";
    const ProgramRun run = runProgram({"--headless", "--showcase", "--window", std::to_string(w) + "x" + std::to_string(h),
                                       "--data", dir.path(), "--seed", "7", "--script", script, "--trace", "-",
                                       "--shots", shots});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Every line: {"t":<seconds to the millisecond>,"ev":"<name>",...}, times never going back.
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(traceLineShaped(line)) << line;
    const std::vector<json> trace = parseTrace(run.out);
    ASSERT_FALSE(trace.empty());
    for (std::size_t i = 1; i < trace.size(); ++i) EXPECT_LE(trace[i - 1]["t"], trace[i]["t"]);

    const auto scenes = eventsNamed(trace, "scene");
    const auto running = eventsNamed(trace, "running");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "Showcase");
    EXPECT_EQ(scenes[0]["transition"], "none");
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0]["name"], "Showcase");

    // Input arrived where the script put it: three taps counted, one sound each, the back
    // key heard, the ball rolled right by the tilt (and stopped when it ended).
    const auto sounds = eventsNamed(trace, "sound");
    EXPECT_EQ(sounds.size(), 3u);
    for (const json& s : sounds) EXPECT_EQ(s["file"], "Button_Press.mp3");
    EXPECT_TRUE(anyLogContains(trace, "SHOWCASE: back key"));

    const auto trees = eventsNamed(trace, "tree");
    ASSERT_EQ(trees.size(), 1u);
    const json& nodes = trees[0]["nodes"];
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]["class"], "Scene");
    ASSERT_EQ(nodes[0]["children"].size(), 1u);
    const json& layer = nodes[0]["children"][0];
    EXPECT_EQ(layer["class"], "Showcase");
    EXPECT_EQ(layer["box"], json({0, 0, 640, 1136}));  // the root layer's own units
    const json* taps = findNode(nodes, "taps");
    ASSERT_NE(taps, nullptr);
    EXPECT_EQ((*taps)["class"], "Label");
    EXPECT_EQ((*taps)["text"], "taps: 3");
    const json* ball = findNode(nodes, "ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ((*ball)["class"], "Sprite");
    EXPECT_GT((*ball)["position"][0].get<double>(), 400);
    EXPECT_NEAR((*ball)["position"][1].get<double>(), 300, 0.001);
    // A box is in the units `tap` takes: a bee's box holds the bee's own position (its parent
    // is the root layer) and is at least the picture's size at its scale.
    const json* bee = findNode(nodes, "bee3");
    ASSERT_NE(bee, nullptr);
    const json& box = (*bee)["box"];
    const double px = (*bee)["position"][0], py = (*bee)["position"][1];
    EXPECT_LE(box[0].get<double>(), px);
    EXPECT_GE(box[0].get<double>() + box[2].get<double>(), px);
    EXPECT_LE(box[1].get<double>(), py);
    EXPECT_GE(box[1].get<double>() + box[3].get<double>(), py);
    EXPECT_GE(box[2].get<double>(), 96 * (*bee)["scale"][0].get<double>() - 0.01);

    const auto expects = eventsNamed(trace, "expect");
    ASSERT_EQ(expects.size(), 2u);
    for (const json& e : expects) {
        EXPECT_EQ(e["ok"], true);
        EXPECT_EQ(e["what"], "scene Showcase");
    }

    const std::string png = shots + "/tour.png";
    EXPECT_TRUE(anyLogContains(trace, "SHOT: wrote " + png));
    int pw = 0, ph = 0;
    EXPECT_GE(distinctColours(png, pw, ph), 3) << "the shot is missing or blank";
    EXPECT_EQ(pw, w);
    EXPECT_EQ(ph, h);
}

// The same script on two device screens: design units make it play the same.
INSTANTIATE_TEST_SUITE_P(Screens, TourTest, ::testing::Values(std::make_pair(540, 960), std::make_pair(320, 568)));

// --open N runs the game's start-up and then starts straight in activity N (1: the letter
// popit), or in the scene of the level select's phone (101) or messenger (102) button.
TEST(Open, StartsInTheActivityAfterTheStartUp) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", "ABCD_Popit"}, {"101", "Phone_View"}, {"102", "Message_View"}};
    for (const auto& [number, scene] : cases) {
        SCOPED_TRACE(number);
        TempFolder dir;
        const std::string script = dir.write("open.script", std::string("wait 0.5\nexpect scene ") + scene + "\n");
        const ProgramRun run =
            runProgram({"--headless", "--data", dir.path(), "--open", number, "--script", script, "--trace", "-"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<json> trace = parseTrace(run.out);
        std::vector<std::string> running;
        for (const json& e : eventsNamed(trace, "running")) running.push_back(e["name"]);
        EXPECT_EQ(running, (std::vector<std::string>{"Loading_Screen", scene}));
        // The start-up's first-run settings were stored in the --data folder.
        const auto stored = eventsNamed(trace, "store");
        EXPECT_FALSE(stored.empty());
        EXPECT_TRUE(std::filesystem::exists(dir.path() + "/settings.ini"));
    }
}

// Where a script starts: the level select (0), or the number its first line names
// ("# --open 103") for a scene that nothing in the game opens.
std::string opensIn(const std::string& script) {
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    const std::string mark = "# --open ";
    return first.rfind(mark, 0) == 0 ? first.substr(mark.size()) : "0";
}

// Every script in tests/e2e/scripts plays an activity from the level select (--open 0, or its
// own number) and back: each one runs to its end with every expect holding, and its pictures
// show something.
TEST(ActivityScripts, PlayThroughFromTheLevelSelect) {
    const char* source = std::getenv("QB_SOURCE");
    ASSERT_NE(source, nullptr) << "QB_SOURCE is not set";
    std::vector<std::string> scripts;
    const std::filesystem::path folder = std::filesystem::path(source) / "tests/e2e/scripts";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder << " is missing";
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".script") scripts.push_back(entry.path().string());
    std::sort(scripts.begin(), scripts.end());
    ASSERT_FALSE(scripts.empty()) << "no activity script in " << folder;

    // Every activity in the game is played by a script: one checks that it is on screen.
    game::Register_Activities();
    std::string all;
    for (const std::string& script : scripts) {
        std::ifstream in(script);
        all += std::string(std::istreambuf_iterator<char>(in), {}) + "\n";
    }
    auto checked = [&all](const std::string& name) {
        const std::string expect = "expect scene " + name;
        for (auto at = all.find(expect); at != std::string::npos; at = all.find(expect, at + 1)) {
            const char next = all[at + expect.size()];
            if (next == '\n' || next == ' ' || next == '\t' || next == '#' || next == '\r') return true;
        }
        return false;
    };
    for (const game::Registered_Activity& a : game::Registered_Activities()) {
        const char* name = game::Row_Of(a.Id).Class_Name;
        EXPECT_TRUE(checked(name)) << "no script plays " << name;
    }

    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        TempFolder dir;
        const ProgramRun run = runProgram({"--headless", "--open", opensIn(script), "--seed", "1", "--data", dir.path(),
                                           "--script", script, "--shots", dir.path() + "/shots", "--trace", "-"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::vector<json> trace = parseTrace(run.out);
        const auto expects = eventsNamed(trace, "expect");
        EXPECT_FALSE(expects.empty()) << "a script checks where it is";
        for (const json& e : expects) EXPECT_EQ(e["ok"], true) << e["what"];
        const std::string wrote = "SHOT: wrote ";
        for (const json& e : eventsNamed(trace, "log")) {
            const std::string text = e.value("text", "");
            if (text.rfind(wrote, 0) != 0) continue;
            int w = 0, h = 0;
            EXPECT_GE(distinctColours(text.substr(wrote.size()), w, h), 3) << text;
        }
    }
}

struct ExitCase {
    const char* name;
    std::vector<std::string> args;
    std::optional<std::string> script;  // none: no --script
    int code;
    const char* message;  // on standard error (or, with --help, standard output)
};

TEST(ExitCodes, FollowTheContract) {
    const std::vector<ExitCase> cases = {
        {"all expects hold", {}, "wait 0.1\nexpect scene Showcase\n", 0, ""},
        {"an expect fails", {}, "expect scene Showcase\nexpect scene MainScreen\n", 1, "MainScreen"},
        {"unknown command", {}, "wait 0.1\n\njump 1 2\n", 2, "line 3"},
        {"not a number", {}, "# two\ntap 10 ten\n", 2, "line 2"},
        {"missing number", {}, "wait\n", 2, "line 1"},
        {"negative wait", {}, "wait -1\n", 2, "line 1"},
        {"unknown host key", {}, "host colour red\n", 2, "line 1"},
        {"bad host time", {}, "host consent after:soon\n", 2, "line 1"},
        {"a form feed alone on a line", {}, "\f\nwait 0.1\n\v\nexpect scene Showcase\n", 0, ""},
        {"a byte-order mark", {}, "\xEF\xBB\xBF" "expect scene Showcase\n", 0, ""},
        {"a wait without end", {}, "wait 1e308\n", 2, "line 1: wait: \"1e308\": a time is at most 1000000 seconds"},
        {"a drag of 1e9 seconds", {}, "drag 0 0 10 10 1e9\n", 2, "line 1"},
        {"binary bytes", {}, "tap \x01\x02\xff 3\n", 2, "\"\\x01\\x02\\xFF\" is not a number"},
        {"a 100000-digit number", {}, "wait " + std::string(100000, '9') + "\n", 2, "(100000 bytes)"},
        {"a newline in an option", {"--window", "540\nx960"}, std::nullopt, 2, "\"540\\nx960\""},
        {"a flag with a value", {"--showcase=yes"}, std::nullopt, 2, "--showcase takes no value"},
        {"unknown option", {"--bogus"}, std::nullopt, 2, "--bogus"},
        {"option without value", {"--seed"}, std::nullopt, 2, "--seed"},
        {"unknown --host key", {"--host", "colour=red"}, std::nullopt, 2, "colour"},
        {"bad window", {"--window", "540"}, std::nullopt, 2, "--window"},
        {"bad activity", {"--open", "55"}, std::nullopt, 2, "--open"},
        {"bad monkey", {"--monkey", "-3"}, std::nullopt, 2, "--monkey"},
        {"missing script", {"--script", "/nonexistent/tour.script"}, std::nullopt, 2, "/nonexistent/tour.script"},
        {"trace cannot be written", {"--trace", "/nonexistent/trace.jsonl"}, std::nullopt, 2, "/nonexistent/trace.jsonl"},
        {"help", {"--help"}, std::nullopt, 0, "--trace"},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        std::vector<std::string> args{"--headless", "--showcase", "--data", dir.path(), "--trace", "-"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (c.script) {
            args.push_back("--script");
            args.push_back(dir.write("case.script", *c.script));
        }
        const ProgramRun run = runProgram(args);
        EXPECT_EQ(run.exitCode, c.code) << run.err;
        const std::string& text = c.code == 0 && !c.script ? run.out : run.err;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        if (c.code == 2) {
            // Refused before anything starts: not one trace line, one line of explanation.
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
        if (c.code == 1) {
            const auto expects = eventsNamed(parseTrace(run.out), "expect");
            ASSERT_EQ(expects.size(), 2u);
            EXPECT_EQ(expects[0]["ok"], true);
            EXPECT_EQ(expects[1]["ok"], false);
            EXPECT_EQ(expects[1]["what"], "scene MainScreen");
        }
    }
}

// Output that cannot be written, as on a full disk (/dev/full takes nothing): the run ends,
// standard error says which output failed, and the exit code is 4, whatever the expects did.
TEST(ExitCodes, OutputThatCannotBeWrittenEndsWithCodeFour) {
    struct Case {
        const char* what;
        std::vector<std::string> args;  // beside the script's
        const char* message;
        bool shotLost;
    };
    TempFolder dir;
    const std::string full = dir.path() + "/full";  // a shots folder whose picture is /dev/full
    std::filesystem::create_directories(full);
    std::filesystem::create_symlink("/dev/full", full + "/look.png");
    const Case cases[] = {
        {"the trace", {"--trace", "/dev/full", "--shots", dir.path() + "/shots"}, "cannot write the trace \"/dev/full\": No space left on device", false},
        {"a shot", {"--shots", full}, "1 picture could not be written", true},
        {"a shots folder that cannot be made", {"--shots", "/dev/full/shots"}, "1 picture could not be written", true},
    };
    const std::string script = dir.write("look.script", "wait 0.1\nshot look\nexpect scene Showcase\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"--headless", "--showcase", "--data", dir.path(), "--script", script};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = runProgram(args);
        EXPECT_EQ(run.exitCode, 4) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        if (c.shotLost) {
            EXPECT_EQ(run.err.find("SHOT: wrote"), std::string::npos) << run.err;
        }
    }
    // The trace on standard output, and standard output a full disk.
    const char* program = std::getenv("QB_PROGRAM");
    ASSERT_NE(program, nullptr);
    const std::string err = dir.path() + "/err";
    const std::string command = std::string("'") + program + "' --headless --showcase --data '" + dir.path() +
                                "' --script '" + script + "' --shots '" + dir.path() + "/shots' --trace - >/dev/full 2>'" +
                                err + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4);
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("cannot write the trace to standard output: No space left on device"), std::string::npos)
        << text.str();
}

// The monkey plays for a few seconds and exits 0 with the number of live nodes; the same seed
// gives the same run, line for line, and another seed another run.
TEST(Monkey, RepeatsWithItsSeedAndStaysBounded) {
    TempFolder dir;
    const std::string script = dir.write("look.script", "wait 0.2\ntree\n");
    // Each run starts from no settings at all, as the first does.
    auto play = [&](const char* seed) {
        TempFolder data;
        return runProgram({"--headless", "--open", "1", "--data", data.path(), "--seed", seed, "--script", script, "--monkey", "4",
                           "--trace", "-"});
    };
    const ProgramRun a = play("43"), b = play("43"), c = play("44");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    ASSERT_EQ(c.exitCode, 0) << c.err;

    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);

    const std::vector<json> trace = parseTrace(a.out);
    EXPECT_GT(eventsNamed(trace, "sound").size(), 5u) << "the monkey hardly touched anything";
    // "MONKEY: ... N nodes alive", once the four seconds after the script's 0.2 are over.
    double end = -1;
    int alive = -1;
    for (const json& e : eventsNamed(trace, "log")) {
        const std::string text = e.value("text", "");
        const auto tail = text.find(" nodes alive");
        if (text.rfind("MONKEY: ", 0) != 0 || tail == std::string::npos) continue;
        const auto number = text.rfind(' ', tail - 1) + 1;
        alive = std::stoi(text.substr(number, tail - number));
        end = e["t"].get<double>();
    }
    ASSERT_GE(alive, 0) << "no MONKEY line";
    EXPECT_GE(end, 4.19);
    EXPECT_LT(alive, 100) << "nodes pile up";
}

}  // namespace
}  // namespace qbtest

namespace qbtest {
namespace {

// The real game from start-up: loading screen, main screen, level select, an activity, as the
// headless demo of `make play` tours it.
TEST(Demo, ToursTheGameFromStartUp) {
    const char* source = std::getenv("QB_SOURCE");
    ASSERT_NE(source, nullptr) << "QB_SOURCE is not set";
    TempFolder dir;
    const ProgramRun run = runProgram({"--headless", "--seed", "3", "--data", dir.path(), "--script",
                                       std::string(source) + "/shell/demo.script", "--shots", dir.path(),
                                       "--trace", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> running;
    for (const json& e : eventsNamed(parseTrace(run.out), "running")) running.push_back(e["name"]);
    EXPECT_EQ(running, (std::vector<std::string>{"Loading_Screen", "MainScreen", "LevelScreen", "ABCD_Popit"}));
    // The host heard the screen names and how the loading wait ended.
    EXPECT_NE(run.out.find("\"method\":\"firebaseEvent\""), std::string::npos);
    EXPECT_NE(run.out.find("\"Below60\""), std::string::npos);
}

}  // namespace
}  // namespace qbtest

namespace qbtest {
namespace {

// Ten minutes of game time of random input over the whole game, from start-up: no crash, no
// sanitizer report (either ends the program with an error), and the scene stays small.
TEST(Monkey, TenMinutesOverTheWholeGame) {
    for (const char* seed : {"5", "11"}) {
        SCOPED_TRACE(seed);
        TempFolder data;
        const ProgramRun run =
            runProgram({"--headless", "--seed", seed, "--data", data.path(), "--monkey", "600", "--trace", "-"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        int alive = -1, scenes = 0;
        for (const json& e : parseTrace(run.out)) {
            if (e["ev"] == "running") ++scenes;
            if (e["ev"] != "log") continue;
            const std::string text = e.value("text", "");
            const auto tail = text.find(" nodes alive");
            if (text.rfind("MONKEY: ", 0) != 0 || tail == std::string::npos) continue;
            const auto number = text.rfind(' ', tail - 1) + 1;
            alive = std::stoi(text.substr(number, tail - number));
        }
        EXPECT_GE(alive, 0) << "no MONKEY line";
        EXPECT_LT(alive, 2000) << "nodes pile up";
        EXPECT_GT(scenes, 3) << "the monkey never left the first screens";
    }
}

// The lines a long run is judged by (make soak): the scenes the game has, first, then one
// progress line a game minute with the live nodes and a scene of the game.
TEST(Monkey, LogsTheScenesOfTheGameAndItsProgressEachMinute) {
    TempFolder data;
    const ProgramRun run =
        runProgram({"--headless", "--seed", "5", "--data", data.path(), "--monkey", "150", "--trace", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    game::Register_Activities();
    std::vector<std::string> want = {"Loading_Screen", "MainScreen", "LevelScreen"};
    for (const game::Registered_Activity& a : game::Registered_Activities())
        want.push_back(game::Row_Of(a.Id).Class_Name);

    std::vector<std::string> scenes;
    std::vector<int> minutes;
    for (const json& e : eventsNamed(parseTrace(run.out), "log")) {
        const std::string text = e.value("text", "");
        if (const std::string head = "MONKEY: scenes of the game: "; text.rfind(head, 0) == 0) {
            EXPECT_TRUE(scenes.empty()) << "the scenes are logged twice";
            std::istringstream words(text.substr(head.size()));
            for (std::string w; words >> w;) scenes.push_back(w);
            continue;
        }
        int t = 0, nodes = 0;
        char scene[64] = {};
        if (std::sscanf(text.c_str(), "MONKEY: t=%d nodes=%d scene=%63s", &t, &nodes, scene) != 3) continue;
        SCOPED_TRACE(text);
        EXPECT_FALSE(scenes.empty()) << "progress before the scenes of the game";
        // A move under way when the minute is up (a held finger, a drag) finishes first.
        const int minute = 60 * (static_cast<int>(minutes.size()) + 1);
        EXPECT_GE(t, minute);
        EXPECT_LE(t, minute + 2);
        EXPECT_GE(e["t"].get<double>(), t);
        EXPECT_GT(nodes, 0);
        EXPECT_NE(std::find(want.begin(), want.end(), scene), want.end()) << "not a scene of the game";
        minutes.push_back(t);
    }
    EXPECT_EQ(scenes, want);
    EXPECT_EQ(minutes.size(), 2u) << "150 s hold two game minutes";
}

}  // namespace
}  // namespace qbtest

namespace qbtest {
namespace {

// Every number of the trace to 0.001, nested ones too: the 0.3 s fade from the main screen to
// the level select prints as 0.3, not as the float's 0.30000001192092896.
TEST(Trace, EveryNumberIsRoundedToTheMillisecond) {
    TempFolder dir;
    // The main screen follows the loading screen after about 8 s (an ad is ready after 3 s);
    // its play button shows 4.3 s later and leads on 1.3 s after the tap.
    const std::string script = dir.write("play.script", "wait 16\ntap 320 174\nwait 2\ntree\n");
    const ProgramRun run =
        runProgram({"--headless", "--data", dir.path(), "--seed", "3", "--script", script, "--trace", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> trace = parseTrace(run.out);
    std::function<void(const json&, const std::string&)> check = [&](const json& j, const std::string& where) {
        if (j.is_number_float())
            EXPECT_EQ(j.get<double>(), std::round(j.get<double>() * 1000.0) / 1000.0) << where;
        else if (j.is_object())
            for (auto it = j.begin(); it != j.end(); ++it) check(it.value(), where + "." + it.key());
        else if (j.is_array())
            for (const json& v : j) check(v, where + "[]");
    };
    for (const json& e : trace) check(e, e.value("ev", ""));
    bool faded = false;
    for (const json& e : eventsNamed(trace, "scene"))
        if (e["name"] == "LevelScreen") {
            EXPECT_EQ(e["duration"].get<double>(), 0.3);
            faded = true;
        }
    EXPECT_TRUE(faded) << "the play button did not lead to the level select";
    EXPECT_EQ(run.out.find("0000000"), std::string::npos) << "float noise in the trace";
}

// Standard error tells what happened, not every poll: the consent the loading screen asks for
// every 0.6 s is logged when its answer changes (no, then yes), and so is the ad it asks about.
TEST(HostLog, APollIsLoggedOnlyWhenItsAnswerChanges) {
    TempFolder dir;
    const std::string script = dir.write("wait.script", "wait 8\n");
    const ProgramRun run = runProgram({"--headless", "--data", dir.path(), "--seed", "3", "--host",
                                       "consent=after:2", "--host", "ad-ready=after:4", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> consent, ad;
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("HOST: CheckConsent()") != std::string::npos) consent.push_back(line);
        if (line.find("HOST: isLoadinterstitialAd()") != std::string::npos) ad.push_back(line);
    }
    ASSERT_EQ(consent.size(), 2u) << run.err;
    EXPECT_NE(consent[0].find("\"NO\""), std::string::npos) << consent[0];
    EXPECT_NE(consent[1].find("\"YES\""), std::string::npos) << consent[1];
    ASSERT_EQ(ad.size(), 2u) << run.err;
    EXPECT_NE(ad[0].find("\"NO\""), std::string::npos) << ad[0];
    EXPECT_NE(ad[1].find("\"YES\""), std::string::npos) << ad[1];
}

// A host value is outside text: a newline in it is shown escaped and cannot make a line of its own.
TEST(HostLog, AHostValueWithANewlineStaysOnItsLine) {
    TempFolder dir;
    const std::string script = dir.write("wait.script", "wait 1\n");
    const ProgramRun run = runProgram({"--headless", "--data", dir.path(), "--host", "consent=YES\nFORGED: line", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("HOST: CheckConsent() -> \"YES\\nFORGED: line\""), std::string::npos) << run.err;
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);) EXPECT_NE(line.rfind("FORGED", 0), 0u) << line;
}

}  // namespace
}  // namespace qbtest
