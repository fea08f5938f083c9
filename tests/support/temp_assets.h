// A throw-away asset folder for tests that need real files (pictures, fonts) without the
// game's generated pack. The folder is removed when the object goes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace qbtest {

/// The bytes of a PNG whose header claims `width` x `height` (RGBA) but that holds no pixels:
/// a decoder that trusts the header allocates it all before it finds out.
std::string pngClaiming(std::uint32_t width, std::uint32_t height);

class TempAssets {
public:
    /// Creates the folder and points the engine's asset lookup at it.
    TempAssets();
    ~TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::string& dir() const { return m_dir; }
    /// Writes a PNG of one colour (alpha included) named `name`.
    void picture(const std::string& name, int width, int height, eng::Color4 color = {200, 80, 40, 255});
    /// Writes any bytes as a file.
    void file(const std::string& name, const std::string& bytes);
    /// Copies a system font into the folder under `name`; false if no system font is found.
    bool font(const std::string& name);
    /// Links every file of `folder` (such as the generated pack) into this one, so that a test
    /// can take one file away or replace it.
    void linkAll(const std::string& folder);
    /// Removes the file `name`.
    void remove(const std::string& name);

private:
    std::string m_dir;
    std::string m_previousRoot;
};

}  // namespace qbtest
