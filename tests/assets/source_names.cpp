// Asset names quoted by the game's sources (see source_names.h).
#include "tests/assets/source_names.h"

#include <algorithm>
#include <regex>

namespace qbtest {

// A single pass in which each branch consumes its whole construct. That is why "//" inside a
// string opens no comment and a quote inside a comment opens no string.
std::vector<std::string> stringLiterals(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0, n = s.size();
    while (i < n) {
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos) break;
        } else if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (s[i] == '\'') {
            // Character literals are skipped whole, because the quote in '"' would otherwise open
            // a string and shift all the pairs after it.
            for (++i; i < n && s[i] != '\''; ++i)
                if (s[i] == '\\') ++i;
            ++i;
        } else if (s[i] == '"') {
            std::string lit;
            for (++i; i < n && s[i] != '"'; ++i) {
                if (s[i] == '\\' && i + 1 < n) {
                    ++i;
                    // Only \n and \t are translated; any other escape keeps the character after
                    // the backslash, so a\"b becomes a"b.
                    lit.push_back(s[i] == 'n' ? '\n' : s[i] == 't' ? '\t' : s[i]);
                } else {
                    lit.push_back(s[i]);
                }
            }
            ++i;
            out.push_back(lit);
        } else {
            ++i;
        }
    }
    return out;
}

bool looksLikeAssetName(const std::string& lit) {
    static const char* exts[] = {".png", ".mp3", ".wav", ".ogg", ".plist", ".json", ".atlas", ".ttf"};
    for (const char* ext : exts) {
        std::string e(ext);
        if (lit.size() > e.size() && lit.compare(lit.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

bool nameInPack(const std::string& name, const std::vector<std::string>& files) {
    // Must come before the pattern is built: "%s%d.png" is accepted here whatever the files are.
    if (name.find("%s") != std::string::npos) return true;
    if (name.find('%') == std::string::npos) return std::find(files.begin(), files.end(), name) != files.end();
    std::string rx;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '%') {
            size_t j = i + 1;
            while (j < name.size() && (std::isdigit(static_cast<unsigned char>(name[j])) || name[j] == '-')) ++j;
            if (j < name.size() && (name[j] == 'd' || name[j] == 'i' || name[j] == 'u')) {
                rx += "[0-9]+";
                // Leaves i on the conversion letter and the loop's own ++i steps past it. The
                // width is dropped, so "%02d" also fits "1".
                i = j;
                continue;
            }
            if (j < name.size() && name[j] == '%') {
                rx += "%";
                i = j;
                continue;
            }
        }
        // Escaping makes the dot literal: "Pop_Blast_%d.mp3" becomes Pop_Blast_[0-9]+\.mp3, which
        // has to match a file name from end to end.
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) rx += '\\';
        rx += c;
    }
    std::regex re(rx);
    return std::any_of(files.begin(), files.end(), [&](const std::string& f) { return std::regex_match(f, re); });
}

}  // namespace qbtest
