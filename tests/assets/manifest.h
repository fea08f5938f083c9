// Reader of assets/manifest for the pack tests: the same grammar the generator reads (one asset or
// one numbered family per line, "%d" holes numbered by i=A..B and j=A..B, {i}/{j} in values,
// "|" lists picked by the family index, double quotes grouping words, "#" comment lines).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qbtest {

/// One expanded manifest entry: a single asset name with its template and parameters.
struct ManifestEntry {
    std::string name;
    std::string templ;
    std::map<std::string, std::string> params;
    int line = 0;

    /// The parameter's text, or `fallback` when absent.
    std::string get(const std::string& key, const std::string& fallback = "") const;
    bool has(const std::string& key) const { return params.count(key) != 0; }
};

struct Manifest {
    std::vector<ManifestEntry> entries;
    std::string error;  ///< empty when the whole text was read

    /// Every file the entries produce: skeletons add NAME.atlas and NAME.png, fonts a licence.
    std::vector<std::string> producedFiles() const;
    const ManifestEntry* find(const std::string& name) const;
};

/// Splits one line into words; quotes group and are dropped. nullopt on an unclosed quote.
std::optional<std::vector<std::string>> tokenize(const std::string& line);

Manifest parseManifest(const std::string& text);
Manifest readManifest(const std::string& path);

/// "640x480" -> {640, 480}; nullopt when malformed.
std::optional<std::pair<int, int>> parseSize(const std::string& text);

/// Files an entry produces, in the pack folder.
std::vector<std::string> outputsOf(const ManifestEntry& e);

}  // namespace qbtest
