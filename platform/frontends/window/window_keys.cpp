#include "platform/frontends/window/window_keys.h"

#include <array>
#include <utility>

#include "platform/frontends/key_names.h"
#include "platform/video/utf8.h"

namespace platform {

namespace {

WindowKey Named(const char* name) {
  return {WindowKey::Kind::Program, *KeyByName(name)};
}

constexpr std::array<std::pair<SDL_Keycode, const char*>, 25> kNamedKeys = {{
    {SDLK_RETURN, "Enter"},  {SDLK_KP_ENTER, "Enter"},
    {SDLK_ESCAPE, "Esc"},    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},       {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},     {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},   {SDLK_HOME, "Home"},
    {SDLK_END, "End"},       {SDLK_PAGEUP, "PgUp"},
    {SDLK_PAGEDOWN, "PgDn"}, {SDLK_INSERT, "Ins"},
    {SDLK_DELETE, "Del"},    {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},         {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},         {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},         {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},         {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},
}};

// The keypad without NumLock: the cursor keys printed on it.
constexpr std::array<std::pair<SDL_Keycode, const char*>, 10> kKeypadKeys = {{
    {SDLK_KP_8, "Up"},
    {SDLK_KP_2, "Down"},
    {SDLK_KP_4, "Left"},
    {SDLK_KP_6, "Right"},
    {SDLK_KP_7, "Home"},
    {SDLK_KP_1, "End"},
    {SDLK_KP_9, "PgUp"},
    {SDLK_KP_3, "PgDn"},
    {SDLK_KP_0, "Ins"},
    {SDLK_KP_PERIOD, "Del"},
}};

// Shift+Tab: the PC keyboard's back tab.
constexpr int kBackTabScan = 15;

}  // namespace

WindowKey TranslateKeyDown(SDL_Keycode key, Uint16 modifiers) {
  const bool control = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  if (key == SDLK_F12) return {WindowKey::Kind::Frontend, {}};
  if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))
    return {WindowKey::Kind::FullScreen, {}};
  if (control && key == SDLK_c) return {WindowKey::Kind::Leave, {}};
  if (key == SDLK_TAB && (modifiers & KMOD_SHIFT))
    return {WindowKey::Kind::Program, ExtendedKey(kBackTabScan)};
  for (const auto& [named, name] : kNamedKeys) {
    if (key == named) return Named(name);
  }
  if (!(modifiers & KMOD_NUM)) {
    for (const auto& [keypad, name] : kKeypadKeys) {
      if (key == keypad) return Named(name);
    }
  }
  // Control with a letter: the control codes 1 to 26, which have no text.
  if (control && key >= SDLK_a && key <= SDLK_z)
    return {WindowKey::Kind::Program, std::string(1, static_cast<char>(key - SDLK_a + 1))};
  return {};
}

std::string TranslateText(const char* utf8) {
  const std::string_view text(utf8);
  std::string keys;
  for (const std::string_view character : Utf8Characters(text)) keys += TypedCharacter(character);
  return keys;
}

}  // namespace platform
