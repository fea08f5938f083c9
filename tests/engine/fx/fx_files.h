// Small particle and skeleton files written at test time, and what the draw list holds.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/media/draw_list.h"

namespace qbtest {

/// A particle file's property list from (key, value) pairs; values that parse as numbers are
/// written as <real>, others as <string>.
std::string particlePlist(const std::vector<std::pair<std::string, std::string>>& entries);

/// gzip of `bytes`, then base64: the embedded-texture encoding of particle files.
std::string gzipBase64(const std::string& bytes);

/// The centre of each quad in the list (four vertices a quad, in order).
std::vector<eng::Vec2> quadCentres(const eng::DrawList& list);

/// The box around every vertex in the list.
eng::Rect vertexBox(const eng::DrawList& list);

}  // namespace qbtest
