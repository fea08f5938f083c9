/*
 * Books rectangles on a square grid of cells by remembering, for each cell, how many free cells
 * run from it to the right. With that, one comparison per row tells whether a width fits, and
 * enough fitting rows in a column give the height. Taking and giving back both go through mark,
 * which updates the cell flags, the free count and the runs together so that they stay in step.
 */
#include "engine/backend/sdl/atlas_space.h"

namespace eng {

AtlasSpace::AtlasSpace(int side)
    : m_cells(side > 0 ? side / kCell : 0),
      m_freeCells(m_cells * m_cells),
      m_used(static_cast<std::size_t>(m_cells) * static_cast<std::size_t>(m_cells), 0),
      m_run(m_used.size()) {
    for (int y = 0; y < m_cells; ++y)
        for (int x = 0; x < m_cells; ++x) m_run[static_cast<std::size_t>(y * m_cells + x)] = static_cast<std::uint16_t>(m_cells - x);
}

std::optional<AtlasSpace::Area> AtlasSpace::take(int w, int h) {
    if (w <= 0 || h <= 0) return std::nullopt;
    // Rounded up to cells: 9 texels need (9 + 7) / 8 = 2 cells.
    const int cw = (w + kCell - 1) / kCell, ch = (h + kCell - 1) / kCell;
    if (cw > m_cells || ch > m_cells || cw * ch > m_freeCells) return std::nullopt;
    // Column by column, the first run of `ch` rows that each have `cw` free cells from there.
    for (int x = 0; x + cw <= m_cells; ++x) {
        int rows = 0;
        for (int y = 0; y < m_cells; ++y) {
            if (m_run[static_cast<std::size_t>(y * m_cells + x)] >= cw) {
                if (++rows == ch) {
                    const Area a{x * kCell, (y - ch + 1) * kCell, cw * kCell, ch * kCell};
                    mark(a, true);
                    return a;
                }
            } else {
                rows = 0;
                if (m_cells - y - 1 < ch) break;  // too few rows left below
            }
        }
    }
    return std::nullopt;
}

void AtlasSpace::give(const Area& a) { mark(a, false); }

void AtlasSpace::mark(const Area& a, bool used) {
    const int x0 = a.x / kCell, y0 = a.y / kCell, x1 = x0 + a.w / kCell, y1 = y0 + a.h / kCell;
    if (x0 < 0 || y0 < 0 || x1 > m_cells || y1 > m_cells) return;
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = &m_used[static_cast<std::size_t>(y * m_cells)];
        std::uint16_t* run = &m_run[static_cast<std::size_t>(y * m_cells)];
        for (int x = x0; x < x1; ++x) {
            // Counting only the cells that change keeps m_freeCells equal to the number of unset
            // flags.
            if (row[x] == static_cast<std::uint8_t>(used)) continue;
            row[x] = static_cast<std::uint8_t>(used);
            m_freeCells += used ? -1 : 1;
        }
        // Only the runs from the area's right edge leftwards change.
        int next = x1 < m_cells ? run[x1] : 0;
        for (int x = x1 - 1; x >= 0; --x) {
            next = row[x] ? 0 : next + 1;
            // Valid only left of the area, where no flag changed: an equal run there means all
            // runs further left are equal too. Inside the area an equal run proves nothing yet.
            if (x < x0 && run[x] == next) break;  // the rest of the row is as it was
            run[x] = static_cast<std::uint16_t>(next);
        }
    }
}

}  // namespace eng
