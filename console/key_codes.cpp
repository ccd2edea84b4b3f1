#include "console/key_codes.h"

#include <string>

#include "platform/keyboard.h"
#include "platform/services.h"

namespace gdl {

namespace {

// The key's bytes padded with zero bytes, read as a little-endian word.
Integer CodeOf(std::string bytes) {
  bytes.append(2, '\0');
  const auto low = static_cast<unsigned char>(bytes[0]);
  const auto high = static_cast<unsigned char>(bytes[1]);
  return static_cast<Integer>(static_cast<std::uint16_t>(low | (high << 8)));
}

}  // namespace

Integer InKeyCode() {
  return CodeOf(platform::Keys().ReadPending());
}

Integer KeyCode() {
  return CodeOf(platform::Keys().ReadWaiting());
}

}  // namespace gdl
