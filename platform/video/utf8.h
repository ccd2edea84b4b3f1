// UTF-8 as the frontends and key scripts meet it.
#pragma once

#include <cstddef>

namespace platform {

// How many bytes the UTF-8 character that `lead` starts takes; a stray
// continuation byte counts as the start of four.
constexpr std::size_t Utf8Length(unsigned char lead) {
  return lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
}

}  // namespace platform
