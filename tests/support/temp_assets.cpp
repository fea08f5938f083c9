/*
 * Gives a test its own folder under /tmp and makes it the engine's asset root until the object
 * goes, when the earlier root is put back. The methods that add files work by name inside that
 * folder, and writing a picture or file first removes what had the name. pngClaiming stands apart:
 * it only builds bytes, which a test can store with file().
 */
#include "tests/support/temp_assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"

namespace qbtest {
namespace {

// PNG stores numbers with the highest byte first: 258 becomes 00 00 01 02.
std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    // The checksum covers type and data but not the length, and the length counts the data alone,
    // so IEND has length 0.
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return be32(static_cast<std::uint32_t>(data.size())) + body + be32(static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    // The explicit length keeps the zero bytes, which would otherwise end the string early.
    const std::string ihdr = be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IEND", "");
}

TempAssets::TempAssets() : m_previousRoot(eng::assetRoot()) {
    // mkdtemp writes the chosen name into this array, so it cannot be a string constant.
    char pattern[] = "/tmp/qb-assets-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    m_dir = made ? made : "/tmp";
    eng::setAssetRoot(m_dir);
}

TempAssets::~TempAssets() {
    eng::setAssetRoot(m_previousRoot);
    std::error_code ec;
    // /tmp itself is the fallback when no folder could be made, and must not be deleted.
    if (m_dir != "/tmp") std::filesystem::remove_all(m_dir, ec);
}

void TempAssets::picture(const std::string& name, int width, int height, eng::Color4 c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    remove(name);
    IMG_SavePNG(s, (m_dir + "/" + name).c_str());
    SDL_FreeSurface(s);
}

void TempAssets::file(const std::string& name, const std::string& bytes) {
    remove(name);  // a linked file is replaced, never written through
    std::ofstream out(m_dir + "/" + name, std::ios::binary);
    out << bytes;
}

bool TempAssets::font(const std::string& name) {
    for (const char* candidate : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
                                  "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf"}) {
        std::error_code ec;
        if (std::filesystem::copy_file(candidate, m_dir + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing, ec))
            return true;
    }
    return false;
}

void TempAssets::linkAll(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        // A name already in the folder stays as it is: the link fails and the error is dropped.
        std::filesystem::create_symlink(entry.path(), m_dir + "/" + entry.path().filename().string(), ec);
    }
}

void TempAssets::remove(const std::string& name) {
    std::error_code ec;
    // Removing a link leaves its target alone, and a missing name is no error.
    std::filesystem::remove(m_dir + "/" + name, ec);
}

}  // namespace qbtest
