/*
 * Reads a whole script and turns each line that holds a command into a Command, stopping at the
 * first line it refuses. The text is split and numbered, comments are cut, and the first word is
 * looked up in a table of commands that take only numbers, then compared with host, shot and
 * expect. A number is checked for form, then for range, before it is stored, so whoever plays the
 * script can index the numbers by the command's kind. After a failure the output may still hold
 * the commands of earlier lines and must not be played.
 */
#include "shell/script.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "engine/core/echo.h"
#include "shell/host_settings.h"

namespace shell {
namespace {

// What each command's numbers are: times, point coordinates or tilts.
enum class Unit { Time, Coordinate, Tilt };

struct Shape {
    Command::Kind kind;
    std::vector<Unit> numbers;  // the numbers that follow the command word
};

// The map is built on the first call and shared afterwards, so iterators taken from separate
// calls, as parseLine does with find and end, belong to the same map.
const std::map<std::string, Shape>& shapes() {
    using K = Command::Kind;
    constexpr Unit t = Unit::Time, c = Unit::Coordinate, g = Unit::Tilt;
    static const std::map<std::string, Shape> s{
        {"wait", {K::Wait, {t}}},  {"tap", {K::Tap, {c, c}}},   {"down", {K::Down, {c, c}}},
        {"move", {K::Move, {c, c}}}, {"up", {K::Up, {c, c}}},   {"drag", {K::Drag, {c, c, c, c, t}}},
        {"back", {K::Back, {}}},   {"tilt", {K::Tilt, {g, g, g}}}, {"tree", {K::Tree, {}}}};
    return s;
}

// "" when `v` is in range for its unit, else why not.
std::string outOfRange(Unit unit, double v) {
    char text[160];
    switch (unit) {
        case Unit::Time:
            if (v < 0) return "a time cannot be negative";
            if (v > kMostSeconds) {
                std::snprintf(text, sizeof text, "a time is at most %.0f seconds", kMostSeconds);
                return text;
            }
            return {};
        case Unit::Coordinate:
            if (std::fabs(v) > kMostCoordinate) {
                std::snprintf(text, sizeof text, "a point lies within %.0f of the origin", kMostCoordinate);
                return text;
            }
            return {};
        case Unit::Tilt:
            if (std::fabs(v) > kMostTilt) {
                std::snprintf(text, sizeof text, "a tilt is at most %g g along each axis", kMostTilt);
                return text;
            }
            return {};
    }
    return {};
}

// The whole word must be used up, so "12x" is refused where strtod stops. "inf", "nan" and an
// overflow such as "1e999" do parse, but fail the finite test; the range checks that follow rely
// on that, since a NaN would slip past their comparisons.
bool readNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

// The blank bytes that separate words; a line of nothing else is blank. The same set serves
// the blank-line test and the word splitter, so no line is one and not the other.
constexpr const char* kBlank = " \t\r\f\v";

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> w;
    for (std::size_t at = line.find_first_not_of(kBlank); at != std::string::npos;) {
        const std::size_t end = line.find_first_of(kBlank, at);
        // The last word on a line may have no blank after it; then the rest of the line is taken
        // and the loop ends.
        w.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? end : line.find_first_not_of(kBlank, end);
    }
    return w;
}

// Blanks inside the text stay: "  a b " becomes "a b".
std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(kBlank);
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(kBlank);
    return s.substr(a, b - a + 1);
}

// The cast matters where char is signed: the bytes of a UTF-8 name are 0x80 and up, and as
// negative numbers they would count as control bytes.
bool hasControlBytes(const std::string& s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

// Parses one non-empty line; false with a reason.
bool parseLine(const std::string& line, Command& c, std::string& why) {
    const std::vector<std::string> w = words(line);
    if (w.empty()) {
        why = "blank line";  // the caller skips these; kept so that no line can slip through
        return false;
    }
    const std::string& name = w[0];
    const auto shape = shapes().find(name);
    if (shape != shapes().end()) {
        c.kind = shape->second.kind;
        const std::vector<Unit>& units = shape->second.numbers;
        const std::size_t n = units.size();
        // The words are known not to be empty here, so the subtraction cannot wrap. "drag 1 2 3 4"
        // has 4 numbers where 5 are needed and is refused.
        if (w.size() - 1 != n) {
            why = name + " takes " + (n == 0 ? std::string("nothing") : std::to_string(n) + " number" + (n > 1 ? "s" : ""));
            return false;
        }
        for (std::size_t i = 0; i < n; ++i) {
            double v = 0;
            if (!readNumber(w[i + 1], v)) {
                why = name + ": " + eng::echoed(w[i + 1]) + " is not a number";
                return false;
            }
            if (const std::string range = outOfRange(units[i], v); !range.empty()) {
                why = name + ": " + eng::echoed(w[i + 1]) + ": " + range;
                return false;
            }
            c.numbers.push_back(v);
        }
        return true;
    }
    if (name == "host") {
        c.kind = Command::Kind::Host;
        if (w.size() < 3) {
            why = "host takes KEY VALUE";
            return false;
        }
        // The search for the key below starts after the command word; otherwise, in "host s 1",
        // the key "s" would be found inside "host".
        c.key = w[1];
        // The value is the rest of the line (an activity order may hold spaces).
        const auto at = line.find(w[1], line.find(name) + name.size()) + w[1].size();
        c.value = trimmed(line.substr(at));
        // An empty reason means the setting was accepted, so a bad one is refused here and not in
        // the middle of a run.
        why = checkHostSetting(c.key, c.value);
        return why.empty();
    }
    if (name == "shot") {
        c.kind = Command::Kind::Shot;
        // Session::shot joins this name to the shots folder and adds ".png", so a slash would
        // point into another folder.
        if (w.size() != 2 || w[1].find('/') != std::string::npos || w[1] == "." || w[1] == ".." ||
            hasControlBytes(w[1])) {
            why = "shot takes one NAME (a file name without folders)";
            return false;
        }
        c.key = w[1];
        return true;
    }
    if (name == "expect") {
        c.kind = Command::Kind::ExpectScene;
        if (w.size() != 3 || w[1] != "scene") {
            why = "expect takes: scene CLASS";
            return false;
        }
        c.key = w[2];
        return true;
    }
    why = "unknown command " + eng::echoed(name);
    return false;
}

}  // namespace

bool parseScript(const std::string& text, Script& out, std::string& error) {
    // Cleared first, so that a Script used twice does not keep its old commands.
    out.commands.clear();
    // A byte-order mark, as some editors write at the start of a UTF-8 file.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    std::istringstream in(text.compare(0, kBom.size(), kBom) == 0 ? text.substr(kBom.size()) : text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++number;
        const auto hash = line.find('#');
        // The cut comes before any parsing, so a host value ends at a '#' as well.
        if (hash != std::string::npos) line.resize(hash);
        if (trimmed(line).empty()) continue;
        Command c;
        c.line = number;
        std::string why;
        if (!parseLine(line, c, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        out.commands.push_back(std::move(c));
    }
    return true;
}

bool loadScript(const std::string& path, Script& out, std::string& error) {
    // Binary mode keeps the bytes as they are; the '\r' of a Windows line ending is then dropped
    // as a blank.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + eng::echoed(path);
        return false;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail bit on `text`, but only its string is read,
    // so the result is a script without commands.
    text << in.rdbuf();
    if (!parseScript(text.str(), out, error)) {
        error = eng::echoed(path) + ": " + error;
        return false;
    }
    return true;
}

}  // namespace shell
