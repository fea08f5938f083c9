// Stand-ins for pictures that cannot be loaded. A missing or broken picture is drawn as a
// visible pattern of the size the asset pack declares for it, so layouts, hit tests and the
// game's flow stay as they would be with the picture.
//
// Declared sizes come from the pack's index file (kPictureSizesFile, written by the asset
// generator from the manifest), read once per asset folder:
//
//     quillabee-picture-sizes 1
//     860x1500 LD_BG.png
//     360x300 LD_Loading_1.png
//
// one picture a line, WIDTHxHEIGHT (1..kMostPictureSide each), one space, then the file name
// (the rest of the line; names may hold spaces). A pack without the index (a real art pack)
// gets kFallbackPlaceholderSide squares. Bad lines are skipped (logged once).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace eng {

/// The index of declared picture sizes in the asset folder.
inline constexpr const char* kPictureSizesFile = "picture-sizes.txt";
/// The side of a placeholder for a picture no index declares.
constexpr int kFallbackPlaceholderSide = 64;

using PictureSizes = std::unordered_map<std::string, Size>;

/// Reads an index's text into `out`. False (with `out` empty) when the header is wrong;
/// `badLines` counts the lines skipped.
bool parsePictureSizes(std::string_view text, PictureSizes& out, int& badLines);

/// The placeholder pattern: RGBA pixels, rows top to bottom, kPlaceholderPatternSide square.
constexpr int kPlaceholderPatternSide = 8;
const std::vector<std::uint8_t>& placeholderPixels();

}  // namespace eng
