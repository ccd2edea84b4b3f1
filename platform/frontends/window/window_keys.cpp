#include "platform/frontends/window/window_keys.h"

#include <X11/keysym.h>

#include <array>
#include <utility>

#include "platform/frontends/key_names.h"
#include "platform/video/cp437.h"

namespace platform {

namespace {

WindowKey Program(std::string bytes) {
  return {WindowKey::Kind::Program, std::move(bytes)};
}

WindowKey Named(const char* name) {
  return Program(*KeyByName(name));
}

// Keys whose name the keyboard layer knows, keypad twins included.
constexpr std::array<std::pair<unsigned long, const char*>, 43> kNamedKeys = {{
    {XK_Return, "Enter"},
    {XK_KP_Enter, "Enter"},
    {XK_Escape, "Esc"},
    {XK_BackSpace, "Backspace"},
    {XK_Tab, "Tab"},
    {XK_Up, "Up"},
    {XK_KP_Up, "Up"},
    {XK_Down, "Down"},
    {XK_KP_Down, "Down"},
    {XK_Left, "Left"},
    {XK_KP_Left, "Left"},
    {XK_Right, "Right"},
    {XK_KP_Right, "Right"},
    {XK_Home, "Home"},
    {XK_KP_Home, "Home"},
    {XK_End, "End"},
    {XK_KP_End, "End"},
    {XK_Page_Up, "PgUp"},
    {XK_KP_Page_Up, "PgUp"},
    {XK_Page_Down, "PgDn"},
    {XK_KP_Page_Down, "PgDn"},
    {XK_Insert, "Ins"},
    {XK_KP_Insert, "Ins"},
    {XK_Delete, "Del"},
    {XK_KP_Delete, "Del"},
    {XK_F1, "F1"},
    {XK_F2, "F2"},
    {XK_F3, "F3"},
    {XK_F4, "F4"},
    {XK_F5, "F5"},
    {XK_F6, "F6"},
    {XK_F7, "F7"},
    {XK_F8, "F8"},
    {XK_F9, "F9"},
    {XK_F10, "F10"},
    {XK_F11, "F11"},
    {XK_KP_Add, "+"},
    {XK_KP_Subtract, "-"},
    {XK_KP_Multiply, "*"},
    {XK_KP_Divide, "/"},
    {XK_KP_Decimal, "."},
    {XK_KP_Separator, ","},
    {XK_KP_Space, " "},
}};

// Shift+Tab: the PC keyboard's back tab.
constexpr int kBackTabScan = 15;

// The Unicode character of a keysym: Latin-1 keysyms are their own code,
// others carry it above 0x01000000.
char32_t CharacterOf(unsigned long keysym) {
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
    return static_cast<char32_t>(keysym);
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return U'0' + static_cast<char32_t>(keysym - XK_KP_0);
  if ((keysym & 0xFF000000UL) == 0x01000000UL) return static_cast<char32_t>(keysym & 0x00FFFFFFUL);
  return 0;
}

// Code page 437 has nothing beyond the Basic Multilingual Plane, so three bytes do.
std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

WindowKey TranslateKeysym(unsigned long keysym, bool control) {
  if (keysym == XK_F12) return {WindowKey::Kind::Frontend, {}};
  if (keysym == XK_ISO_Left_Tab) return Program(ExtendedKey(kBackTabScan));
  for (const auto& [named_keysym, name] : kNamedKeys) {
    if (keysym == named_keysym) return Named(name);
  }
  const char32_t character = CharacterOf(keysym);
  if (character == 0 || character > 0xFFFF) return {};
  if (control) {
    const char32_t letter = character | 0x20;
    if (letter >= U'a' && letter <= U'z')
      return Program(std::string(1, static_cast<char>(letter - U'a' + 1)));
    return {};
  }
  const std::string byte = Utf8ToCp437(Utf8Of(character));
  // A character code page 437 lacks cannot be typed on the PC: no key at all.
  if (byte == "?" && character != U'?') return {};
  return Program(byte);
}

}  // namespace platform
