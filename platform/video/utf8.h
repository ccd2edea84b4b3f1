// UTF-8 as the frontends and key scripts meet it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

// How many bytes the UTF-8 character that `lead` starts takes; a stray
// continuation byte counts as the start of four.
constexpr std::size_t Utf8Length(unsigned char lead) {
  return lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
}

// The characters of UTF-8 text, each as its bytes; the last is cut short
// when the text ends inside it.
inline std::vector<std::string_view> Utf8Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t i = 0; i < text.size();) {
    characters.push_back(text.substr(i, Utf8Length(static_cast<unsigned char>(text[i]))));
    i += characters.back().size();
  }
  return characters;
}

}  // namespace platform
