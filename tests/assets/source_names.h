// Finds the asset names the game's sources quote: string literals ending in an asset extension,
// plain names and printf patterns ("Name_%d.png"), so that a test can look each up in the pack.
#pragma once

#include <string>
#include <vector>

namespace qbtest {

/// The contents of the string literals of one C++ source text, comments skipped.
std::vector<std::string> stringLiterals(const std::string& source);

/// True when the literal names an asset (it ends in .png, .mp3, .wav, .ogg, .plist, .json,
/// .atlas or .ttf and is more than an extension).
bool looksLikeAssetName(const std::string& literal);

/// Whether `name` is one of `files`; a printf pattern matches when any file fits it (%d and its
/// width forms stand for a decimal number). Patterns with %s (a prefix given elsewhere) match all.
bool nameInPack(const std::string& name, const std::vector<std::string>& files);

}  // namespace qbtest
