// Manifest reader for the asset-pack tests (see manifest.h).
#include "tests/assets/manifest.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace qbtest {

// Turns manifest text into a flat list of entries. readManifest loads the file and hands it to
// parseManifest, which passes each meaningful line through tokenize and expandLine; the latter
// multiplies a numbered family into single entries. Errors travel as text, with an empty string
// meaning success, and the first one stops the reading. The lookups then work on the expanded
// entries, whose values no longer hold ranges, and get falls back only when the key is absent, so
// an empty value is returned as it is.
std::string ManifestEntry::get(const std::string& key, const std::string& fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

std::optional<std::vector<std::string>> tokenize(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, have = false;
    for (char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
            // Remembers that a quote was seen, so "" still yields an empty word. Quotes may also
            // open mid-word: label="Well done" becomes the single word label=Well done.
            have = true;
        } else if ((ch == ' ' || ch == '\t') && !quoted) {
            if (have || !cur.empty()) out.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur.push_back(ch);
        }
    }
    if (quoted) return std::nullopt;
    if (have || !cur.empty()) out.push_back(cur);
    return out;
}

namespace {

// Both ends are included and may be negative: 1..3 gives 1, 2, 3. A reversed range is refused, so
// a successful result is never empty.
std::optional<std::vector<int>> parseRange(const std::string& text) {
    static const std::regex rx(R"(^(-?\d+)\.\.(-?\d+)$)");
    std::smatch m;
    if (!std::regex_match(text, m, rx)) return std::nullopt;
    int a = std::stoi(m[1]), b = std::stoi(m[2]);
    if (b < a) return std::nullopt;
    std::vector<int> out;
    for (int k = a; k <= b; ++k) out.push_back(k);
    return out;
}

// Empty pieces are kept, so "a||b" gives three items and the positions in a list stay aligned with
// the family.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : s) {
        if (ch == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(ch);
        }
    }
    out.push_back(cur);
    return out;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement containing the pattern is not
    // expanded again.
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) s.replace(pos, from.size(), to);
}

void replaceFirst(std::string& s, const std::string& from, const std::string& to) {
    size_t pos = s.find(from);
    if (pos != std::string::npos) s.replace(pos, from.size(), to);
}

size_t countOf(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t pos = 0; (pos = s.find(what, pos)) != std::string::npos; pos += what.size()) ++n;
    return n;
}

// Expands one line; returns an error text or appends the entries.
std::string expandLine(const std::vector<std::string>& toks, int line, std::vector<ManifestEntry>& out) {
    if (toks.size() < 2) return "need NAME and TEMPLATE";
    std::map<std::string, std::string> raw;
    for (size_t k = 2; k < toks.size(); ++k) {
        // Only the first '=' separates key from value; later ones belong to the value.
        auto eq = toks[k].find('=');
        if (eq == std::string::npos) return "expected key=value, got " + toks[k];
        std::string key = toks[k].substr(0, eq);
        if (raw.count(key)) return "key " + key + " twice";
        raw[key] = toks[k].substr(eq + 1);
    }
    std::optional<std::vector<int>> ri, rj;
    if (raw.count("i")) {
        ri = parseRange(raw["i"]);
        if (!ri) return "bad range " + raw["i"];
        // The range is removed from the map so that i does not reach the entries as an ordinary
        // parameter; j is treated alike.
        raw.erase("i");
    }
    if (raw.count("j")) {
        rj = parseRange(raw["j"]);
        if (!rj) return "bad range " + raw["j"];
        raw.erase("j");
    }
    size_t holes = countOf(toks[0], "%d");
    size_t ranges = (ri ? 1 : 0) + (rj ? 1 : 0);
    // Each range needs its own hole, and j is allowed only together with i.
    if (holes != ranges || (rj && !ri)) return "the %d holes of the name do not match its ranges";
    // Family members in output order, with i outer and j inner; a line without ranges gives one
    // combination with neither number.
    std::vector<std::pair<std::optional<int>, std::optional<int>>> combos;
    if (!ri) {
        combos.push_back({std::nullopt, std::nullopt});
    } else if (!rj) {
        for (int i : *ri) combos.push_back({i, std::nullopt});
    } else {
        for (int i : *ri)
            for (int j : *rj) combos.push_back({i, j});
    }
    for (size_t flat = 0; flat < combos.size(); ++flat) {
        auto [i, j] = combos[flat];
        ManifestEntry e;
        e.templ = toks[1];
        e.line = line;
        // key and value are copies, so filling in a value for one member leaves raw unchanged for
        // the next.
        for (auto [key, value] : raw) {
            if (value.find('|') != std::string::npos) {
                auto items = split(value, '|');
                // A list matching the whole family is picked by position, and this is tried before
                // the i range. With i=1..2 j=1..2, a|b|c|d gives c to i=2 j=1, while p|q gives q
                // to both members with i=2.
                if (items.size() == combos.size()) {
                    value = items[flat];
                } else if (ri && items.size() == ri->size()) {
                    value = items[static_cast<size_t>(*i - ri->front())];
                } else {
                    return "list " + key + " does not fit its family";
                }
            }
            // Placeholders are filled after the list choice, so a chosen item may itself contain
            // {i} or {j}.
            if (i) replaceAll(value, "{i}", std::to_string(*i));
            if (j) replaceAll(value, "{j}", std::to_string(*j));
            e.params[key] = value;
        }
        e.name = toks[0];
        // Order matters: i takes the first hole, which leaves the second as the first one found
        // for j. B_%d_%d.png with 1 and 2 becomes B_1_2.png.
        if (i) replaceFirst(e.name, "%d", std::to_string(*i));
        if (j) replaceFirst(e.name, "%d", std::to_string(*j));
        out.push_back(std::move(e));
    }
    return "";
}

}  // namespace

Manifest parseManifest(const std::string& text) {
    Manifest m;
    std::set<std::string> seen;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted as well, so the number in an error matches the text.
        ++line;
        size_t a = raw.find_first_not_of(" \t\r");
        if (a == std::string::npos || raw[a] == '#') continue;
        size_t b = raw.find_last_not_of(" \t\r");
        auto toks = tokenize(raw.substr(a, b - a + 1));
        std::string err = toks ? expandLine(*toks, line, m.entries) : "unclosed quote";
        if (!err.empty()) {
            // Entries from earlier lines remain in the result, so callers must check error before
            // relying on the list.
            m.error = "line " + std::to_string(line) + ": " + err;
            return m;
        }
    }
    // Names are compared after expansion, which also catches a family member colliding with a name
    // written out singly.
    for (const auto& e : m.entries) {
        if (!seen.insert(e.name).second) {
            m.error = "line " + std::to_string(e.line) + ": " + e.name + " listed twice";
            return m;
        }
    }
    return m;
}

Manifest readManifest(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        Manifest m;
        m.error = "cannot read " + path;
        return m;
    }
    std::ostringstream s;
    s << f.rdbuf();
    return parseManifest(s.str());
}

std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    static const std::regex rx(R"(^(\d+)[xX](\d+)$)");
    std::smatch m;
    if (!std::regex_match(text, m, rx)) return std::nullopt;
    return std::make_pair(std::stoi(m[1]), std::stoi(m[2]));
}

std::vector<std::string> outputsOf(const ManifestEntry& e) {
    // Cuts by length without checking the ending, so skeleton names are expected to end in .json
    // and font names in .ttf.
    auto stem = [&](const std::string& ext) { return e.name.substr(0, e.name.size() - ext.size()); };
    if (e.templ == "skeleton") return {e.name, stem(".json") + ".atlas", stem(".json") + ".png"};
    if (e.templ == "font") return {e.name, stem(".ttf") + ".LICENSE.txt"};
    return {e.name};
}

std::vector<std::string> Manifest::producedFiles() const {
    std::vector<std::string> out;
    for (const auto& e : entries)
        for (auto& f : outputsOf(e)) out.push_back(f);
    return out;
}

// The pointer refers into entries and is valid only while the manifest lives and that vector is
// not changed.
const ManifestEntry* Manifest::find(const std::string& name) const {
    for (const auto& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace qbtest
