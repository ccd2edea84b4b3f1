/*
 * Turns key names and typed characters into keyboard bytes. KeyByName tries the fixed names, then
 * the scan code table, and last takes the name as a single character.
 */
#include "platform/frontends/key_names.h"

#include <array>
#include <utility>

#include "platform/status_notes.h"
#include "platform/video/cp437.h"

namespace platform {

// The count form of the constructor keeps the zero byte, which a plain "\0" literal would lose as
// its terminator: 72 gives the bytes 0, 72.
std::string ExtendedKey(int scan_code) {
  return std::string(1, '\0') + static_cast<char>(scan_code);
}

std::optional<std::string> KeyByName(std::string_view name) {
  static const std::array<std::pair<std::string_view, int>, 22> kExtended = {{
      {"Up", 72},   {"Down", 80}, {"Left", 75}, {"Right", 77}, {"Home", 71}, {"End", 79},
      {"PgUp", 73}, {"PgDn", 81}, {"Ins", 82},  {"Del", 83},   {"F1", 59},   {"F2", 60},
      {"F3", 61},   {"F4", 62},   {"F5", 63},   {"F6", 64},    {"F7", 65},   {"F8", 66},
      {"F9", 67},   {"F10", 68},  {"F11", 133}, {"F12", 134},
  }};
  if (name == "Enter") return "\r";
  if (name == "Esc") return "\x1b";
  if (name == "Backspace") return "\b";
  if (name == "Tab") return "\t";
  if (name == "Space") return " ";
  for (const auto& [key_name, scan] : kExtended) {
    if (name == key_name) return ExtendedKey(scan);
  }
  // Names match by exact case: "enter" gets this far, converts to five bytes and yields nullopt.
  const std::string bytes = Utf8ToCp437(name);
  if (bytes.size() == 1) return bytes;
  return std::nullopt;
}

std::string TypedCharacter(std::string_view character) {
  const std::string byte = Utf8ToCp437(character);
  // A typed '?' converts to itself, so the input is compared too and only a replaced character
  // posts the note.
  if (byte == "?" && character != "?")
    Notes().Post("typing", std::string(character) + " is not in the DOS code page: saved as ?");
  return byte;
}

}  // namespace platform
