#include "platform/frontends/window/window_keys.h"

#include <gtest/gtest.h>

#include "platform/status_notes.h"

namespace platform {
namespace {

WindowKey Program(std::string bytes) {
  return {WindowKey::Kind::Program, std::move(bytes)};
}
WindowKey Scan(int scan) {
  return Program(std::string(1, '\0') + static_cast<char>(scan));
}

TEST(WindowKeysTest, KeysWithoutTextBecomeThePcKeyboardsCodes) {
  struct Case {
    const char* what;
    SDL_Keycode key;
    Uint16 modifiers;
    WindowKey expected;
  };
  const Case cases[] = {
      {"Enter", SDLK_RETURN, KMOD_NONE, Program("\r")},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, Program("\r")},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, Program("\x1b")},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, Program("\b")},
      {"Tab", SDLK_TAB, KMOD_NONE, Program("\t")},
      {"Shift+Tab is the back tab", SDLK_TAB, KMOD_LSHIFT, Scan(15)},
      {"Up", SDLK_UP, KMOD_NONE, Scan(72)},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, Scan(81)},
      {"F1", SDLK_F1, KMOD_NONE, Scan(59)},
      {"F10", SDLK_F10, KMOD_NONE, Scan(68)},
      {"keypad 8 without NumLock is Up", SDLK_KP_8, KMOD_NONE, Scan(72)},
      {"keypad 8 with NumLock is text", SDLK_KP_8, KMOD_NUM, {}},
      {"a letter is text", SDLK_a, KMOD_NONE, {}},
      {"Ctrl+A is code 1", SDLK_a, KMOD_LCTRL, Program("\x01")},
      {"Ctrl+Z is code 26", SDLK_z, KMOD_RCTRL, Program("\x1a")},
      {"Ctrl+C leaves", SDLK_c, KMOD_LCTRL, {WindowKey::Kind::Leave, {}}},
      {"F12 introduces the sample", SDLK_F12, KMOD_NONE, {WindowKey::Kind::Frontend, {}}},
      {"F11 is full screen", SDLK_F11, KMOD_NONE, {WindowKey::Kind::FullScreen, {}}},
      {"Alt+Enter is full screen", SDLK_RETURN, KMOD_LALT, {WindowKey::Kind::FullScreen, {}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TranslateKeyDown(c.key, c.modifiers), c.expected) << c.what;
  }
}

TEST(WindowKeysTest, TypedTextBecomesCodePage437Keys) {
  EXPECT_EQ(TranslateText("a"), "a");
  EXPECT_EQ(TranslateText(" "), " ");
  EXPECT_EQ(TranslateText("?"), "?");
  EXPECT_EQ(TranslateText("\xc3\xa9"), "\x82");  // é
  EXPECT_EQ(TranslateText("ab"), "ab");          // an input method's word
  // € is not in code page 437: the PC would store it as '?', and the status line says so.
  EXPECT_EQ(TranslateText("x\xe2\x82\xacy"), "x?y");
  EXPECT_EQ(Notes().Line(), "\xe2\x82\xac is not in the DOS code page: saved as ?");
  Notes().Post("typing", "");
}

}  // namespace
}  // namespace platform
