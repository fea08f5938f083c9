// The size a PNG or JPEG picture declares in its header, read before anything is decoded, and
// the largest picture the engine decodes. A decoder allocates the whole picture from the
// header's numbers, so a file (or a texture embedded in a particle file) that claims a huge
// size is refused by its header instead of driving memory up before it fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

/// The largest width and height, in pixels, of a picture the engine decodes (docs/asset-formats.md).
constexpr int kMostPictureSide = 4096;

enum class PictureKind : std::uint8_t { Unknown, Png, Jpeg };

struct PictureHeader {
    PictureKind kind = PictureKind::Unknown;
    int width = 0;
    int height = 0;
};

/// Reads the kind and size from the first bytes of an encoded picture (the whole PNG header,
/// or a JPEG up to its frame header). Kind Unknown when the bytes are neither, or are cut
/// short before the size.
PictureHeader readPictureHeader(const std::uint8_t* data, std::size_t size);
/// The same from the start of a file; Unknown when it cannot be read.
PictureHeader readPictureHeader(const std::string& path);

/// "" when a picture with this header may be decoded, else why not (one short phrase, such as
/// "10000x10000 is above 4096x4096").
std::string pictureRefusal(const PictureHeader& header);

}  // namespace eng
