#include "console/key_codes.h"

#include <string>

#include "platform/keyboard.h"
#include "platform/services.h"

namespace gdl {

namespace {

// The key's bytes padded with zero bytes, read as a little-endian word.
Integer CodeOf(const std::string& bytes) {
  const auto byte = [&bytes](std::size_t at) {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0U;
  };
  const unsigned low = byte(0);
  const unsigned high = byte(1);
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
