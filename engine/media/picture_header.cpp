#include "engine/media/picture_header.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace eng {
namespace {

// A JPEG's frame header may follow large metadata blocks; this much of a file is read.
constexpr std::size_t kMostHeaderBytes = 256 * 1024;

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
unsigned be16(const std::uint8_t* p) { return (unsigned{p[0]} << 8) | p[1]; }

PictureHeader png(const std::uint8_t* d, std::size_t n) {
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
    if (n < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return {};
    const std::uint32_t w = be32(d + 16), h = be32(d + 20);
    // The format limits both to 2^31 - 1; anything above is not a PNG.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return {};
    return {PictureKind::Png, static_cast<int>(w), static_cast<int>(h)};
}

// Walks the marker segments up to the first start-of-frame marker, which holds the size.
PictureHeader jpeg(const std::uint8_t* d, std::size_t n) {
    std::size_t at = 2;
    while (at + 4 <= n) {
        if (d[at] != 0xFF) return {};
        const std::uint8_t marker = d[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        const unsigned length = be16(d + at + 2);
        if (length < 2) return {};
        // SOF0..SOF15, but DHT (C4), JPG (C8) and DAC (CC), which share the range.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > n) return {};
            const unsigned h = be16(d + at + 5), w = be16(d + at + 7);
            if (w == 0 || h == 0) return {};
            return {PictureKind::Jpeg, static_cast<int>(w), static_cast<int>(h)};
        }
        if (marker == 0xD9 || marker == 0xDA) return {};  // end, or the scan before any frame
        at += 2 + length;
    }
    return {};
}

}  // namespace

PictureHeader readPictureHeader(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!data) return {};
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return png(data, size);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return jpeg(data, size);
    return {};
}

PictureHeader readPictureHeader(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    // A PNG's size is in its first 24 bytes; only a JPEG needs more.
    std::vector<std::uint8_t> head(32);
    std::size_t n = std::fread(head.data(), 1, head.size(), f);
    if (n == head.size() && head[0] == 0xFF) {
        head.resize(kMostHeaderBytes);
        n += std::fread(head.data() + n, 1, head.size() - n, f);
    }
    std::fclose(f);
    return readPictureHeader(head.data(), n);
}

std::string pictureRefusal(const PictureHeader& header) {
    if (header.kind == PictureKind::Unknown) return "not a PNG or JPEG picture";
    if (header.width > kMostPictureSide || header.height > kMostPictureSide) {
        char why[96];
        std::snprintf(why, sizeof why, "%dx%d is above %dx%d", header.width, header.height, kMostPictureSide,
                      kMostPictureSide);
        return why;
    }
    return {};
}

}  // namespace eng
