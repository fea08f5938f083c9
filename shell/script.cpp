#include "shell/script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "shell/host_settings.h"

namespace shell {
namespace {

struct Shape {
    Command::Kind kind;
    int numbers;  // how many numbers follow the command word
};

const std::map<std::string, Shape>& shapes() {
    using K = Command::Kind;
    static const std::map<std::string, Shape> s{
        {"wait", {K::Wait, 1}}, {"tap", {K::Tap, 2}},   {"down", {K::Down, 2}}, {"move", {K::Move, 2}},
        {"up", {K::Up, 2}},     {"drag", {K::Drag, 5}}, {"back", {K::Back, 0}}, {"tilt", {K::Tilt, 3}},
        {"tree", {K::Tree, 0}}};
    return s;
}

bool readNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Parses one non-empty line; false with a reason.
bool parseLine(const std::string& line, Command& c, std::string& why) {
    const std::vector<std::string> w = words(line);
    const std::string& name = w[0];
    const auto shape = shapes().find(name);
    if (shape != shapes().end()) {
        c.kind = shape->second.kind;
        const int n = shape->second.numbers;
        if (static_cast<int>(w.size()) - 1 != n) {
            why = name + " takes " + (n == 0 ? std::string("nothing") : std::to_string(n) + " number" + (n > 1 ? "s" : ""));
            return false;
        }
        for (int i = 1; i <= n; ++i) {
            double v = 0;
            if (!readNumber(w[i], v)) {
                why = name + ": \"" + w[i] + "\" is not a number";
                return false;
            }
            c.numbers.push_back(v);
        }
        const bool timed = c.kind == Command::Kind::Wait || c.kind == Command::Kind::Drag;
        if (timed && c.numbers.back() < 0) {
            why = name + ": a time cannot be negative";
            return false;
        }
        return true;
    }
    if (name == "host") {
        c.kind = Command::Kind::Host;
        if (w.size() < 3) {
            why = "host takes KEY VALUE";
            return false;
        }
        c.key = w[1];
        // The value is the rest of the line (an activity order may hold spaces).
        const auto at = line.find(w[1], line.find(name) + name.size()) + w[1].size();
        c.value = trimmed(line.substr(at));
        why = checkHostSetting(c.key, c.value);
        return why.empty();
    }
    if (name == "shot") {
        c.kind = Command::Kind::Shot;
        if (w.size() != 2 || w[1].find('/') != std::string::npos || w[1] == "." || w[1] == "..") {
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
    why = "unknown command \"" + name + "\"";
    return false;
}

}  // namespace

bool parseScript(const std::string& text, Script& out, std::string& error) {
    out.commands.clear();
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const auto hash = line.find('#');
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!parseScript(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace shell
