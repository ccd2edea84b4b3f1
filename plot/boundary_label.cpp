/*
 * Draws a boundary's value as a small label on the graphics screen. The pixel set first gives the
 * pen its start; the glyph strings hold only relative moves, so the call order is the layout.
 */
#include "plot/boundary_label.h"

#include <cmath>

#include "analysis/phi_distribution.h"
#include "analysis/run_scaling.h"
#include "platform/display.h"
#include "platform/services.h"
#include "plot/plot_colours.h"

namespace gdl {

const std::array<std::string_view, GlyphCount> GlyphStrings = {
    "HU3EFD3GBR5",
    "NLNRU5GBR6BD4",
    "NRL2UE2UHGBR6BD4",
    "LR2U2HEUL2BR6BD5",
    "BRUDU5BL2D3R2BF2BR1",
    "BLR1EU2L2U2R2BR4BD5",
    "HUEFDGHU3EBR5BD5",
    "UEU3L2DBR6BD4",
    "LU5R2D2NLD3BR4",
    "EU3HGDFBR5BD2",
    "UDBR5",
    "BU3LR2BF2BR",
    "BLE4BL2GD2FEU2HBF4BR2",
    "C0DL4R24UL24UR24UL24UR24UL24UR24UL24UR24D7L24C3",
};

void DrawBoundaryLabel(int boundary, int point, Single value) {
  auto& screen = platform::Screen();
  // Each boundary's label stands 2/75 of the signal range above the last.
  const Extended height = static_cast<Extended>(RunMin) +
                          boundary * (2.0L / 75.0L) * static_cast<Extended>(SignalRange);
  screen.SetPixel(point, static_cast<double>(height), PlotColour);
  // Erases in colour 0, ends 4 units left of its start on the same row, then C3 restores the
  // colour for the glyphs.
  screen.Draw(GlyphStrings[GlyphEraseBox]);
  // Each glyph also says which character it draws, for a screen shown as text.
  const auto glyph = [&](std::size_t index, std::string_view character) {
    screen.DrawCharacters(GlyphStrings[index], character);
  };
  static constexpr std::string_view kDigits = "0123456789";
  // Taking the magnitude before floor makes -1.5 give 1, not 2; it must stay below 10 to pick a
  // digit glyph.
  const auto whole = static_cast<std::size_t>(std::floor(std::fabs(value)));
  if (value < 0) glyph(GlyphMinus, "-");
  glyph(whole, whole < kDigits.size() ? kDigits.substr(whole, 1) : "?");
  glyph(GlyphPoint, ".");
  // The decimal comes from the boundary's parity, not from `value`: odd gives 5, even 0.
  const std::size_t half = boundary % 2 == 1 ? 5 : 0;
  glyph(half, kDigits.substr(half, 1));
  glyph(GlyphPhi, "\xED");
}

}  // namespace gdl
