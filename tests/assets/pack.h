// Helpers of the asset-pack tests: where the pack and the sources are, reading files, PNG
// headers, base64 and gzip, and the manifest loaded once for all tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/assets/manifest.h"

namespace qbtest {

/// The built pack folder (QB_ASSETS) and the source root (QB_SOURCE), else the build's own.
std::string packDir();
std::string sourceDir();

/// The manifest of the source tree, read once.
const Manifest& sourceManifest();

std::optional<std::string> readFile(const std::string& path);

struct PngInfo {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = 0;  ///< 6 = RGBA
};

/// Parses the signature and IHDR chunk; nullopt for anything that is not a PNG.
std::optional<PngInfo> pngInfo(const std::string& bytes);

std::optional<std::string> base64Decode(const std::string& text);
std::optional<std::string> gunzip(const std::string& bytes);

/// Entries of the manifest made by the given templates.
std::vector<const ManifestEntry*> entriesOf(const std::vector<std::string>& templates);

}  // namespace qbtest
