// The small phi labels beside the class boundary lines, drawn with pen
// commands so that they sit by pixel next to their lines.
#pragma once

#include <array>
#include <string_view>

#include "shared_data/numbers.h"

namespace gdl {

inline constexpr int GlyphCount = 14;
inline constexpr int GlyphPoint = 10;
inline constexpr int GlyphMinus = 11;
inline constexpr int GlyphPhi = 12;
inline constexpr int GlyphEraseBox = 13;

// Entries 0 to 9 draw their digit; then the point, the minus sign, the phi
// sign and the box that clears the label's ground.
extern const std::array<std::string_view, GlyphCount> GlyphStrings;

// The label `value` of boundary `boundary` at run point `point`, on the
// plot's world coordinates: it climbs with the boundary's number so that
// neighbouring labels do not overlap.
void DrawBoundaryLabel(int boundary, int point, Single value);

}  // namespace gdl
