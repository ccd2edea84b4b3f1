/*
 * Advances the column by the bytes printed, without wrapping; only NewLine moves the row.
 */
#include "platform/text_stream_display.h"

namespace platform {

void TextStreamDisplay::Print(std::string_view bytes) {
  sink_(bytes);
  column_ += static_cast<int>(bytes.size());
}

void TextStreamDisplay::NewLine() {
  sink_("\n");
  ++row_;
  column_ = 1;
}

}  // namespace platform
