#include "database/record_text.h"

#include <cstdint>

#include "platform/video/cp437.h"

namespace database {

std::string RecordText(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    if (static_cast<unsigned char>(byte) < 0x80) {
      text += byte;
    } else {
      text += platform::Cp437ToUtf8(static_cast<std::uint8_t>(byte));
    }
  }
  return text;
}

}  // namespace database
