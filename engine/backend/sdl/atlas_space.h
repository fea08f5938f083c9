// The free space of one atlas page, in square cells of a few texels: pictures take rectangles
// of cells and give them back when they are released, and a later picture may take the hole
// one left. So a page that still holds a picture or two shared between scenes is filled again
// by the next scene, instead of a new page being opened beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

class AtlasSpace {
public:
    static constexpr int kCell = 8;  // texels on a cell's side

    struct Area {
        int x = 0, y = 0, w = 0, h = 0;  // in texels, on cell edges
    };

    /// A page of `side` texels square (whole cells only).
    AtlasSpace() = default;
    explicit AtlasSpace(int side);

    /// The left-most, then top-most free rectangle holding `w` x `h` texels (rounded up to
    /// cells), now taken; nothing when no hole is big enough.
    std::optional<Area> take(int w, int h);
    /// Gives back an area `take` returned.
    void give(const Area& a);

    bool empty() const { return m_freeCells == m_cells * m_cells; }
    int freeCells() const { return m_freeCells; }

private:
    void mark(const Area& a, bool used);

    int m_cells = 0;  // on a side
    int m_freeCells = 0;
    std::vector<std::uint8_t> m_used;   // a cell taken
    std::vector<std::uint16_t> m_run;   // free cells from this one rightwards, itself included
};

}  // namespace eng
