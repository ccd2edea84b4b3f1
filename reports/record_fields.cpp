#include "reports/record_fields.h"

#include <cmath>

namespace gdl {

namespace {

// Only the sign position may be dropped: a minus sign must stay.
bool FitsField(const std::string& text, std::size_t width) {
  return text.size() <= width || (text.size() == width + 1 && text.front() == ' ');
}

Single RoundedToDecimals(Single value, int decimals) {
  const Extended scale = std::pow(10.0L, decimals);
  return static_cast<Single>(std::nearbyint(value * scale) / scale);
}

}  // namespace

std::string LeftJustified(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

std::string LastCharacters(std::string_view text, std::size_t count) {
  return std::string(text.size() > count ? text.substr(text.size() - count) : text);
}

std::optional<std::string> NumberField(Single value, std::size_t width) {
  std::string text = FreeFormatNoBlank(value);
  // Free format shows at most seven significant digits, so six decimals is
  // the most a shortened text can need.
  for (int decimals = 6; !FitsField(text, width); --decimals) {
    if (decimals < 0) return std::nullopt;
    text = FreeFormatNoBlank(RoundedToDecimals(value, decimals));
  }
  return LeftJustified(LastCharacters(text, width), width);
}

}  // namespace gdl
