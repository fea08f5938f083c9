// Asset lookup by file name. The game names its files bare ("ABCD_Popit_1.png"); they are found
// in one asset folder, set at start-up (the desktop program sets the generated pack's folder).
#pragma once

#include <string>

namespace eng {

void setAssetRoot(const std::string& folder);
const std::string& assetRoot();

/// Full path of a named asset (the name may contain spaces). Names that try to leave the asset
/// folder ("..", absolute paths) resolve to an empty path.
std::string assetPath(const std::string& name);

/// True when the named asset exists as a regular file.
bool assetExists(const std::string& name);

/// Reads a whole asset into `out`; false (and `out` empty) when missing or unreadable.
bool readAsset(const std::string& name, std::string& out);

}  // namespace eng
