#include "platform/frontends/window/window_keys.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

using Kind = WindowKey::Kind;

struct KeyCase {
  const char* what;
  unsigned long keysym;
  bool control;
  WindowKey expected;
};

WindowKey Key(std::string bytes) {
  return {Kind::Program, std::move(bytes)};
}
WindowKey Extended(int scan) {
  return Key(std::string(1, '\0') + static_cast<char>(scan));
}

TEST(WindowKeysTest, KeysymsBecomeThePcKeyboardsBytes) {
  const KeyCase cases[] = {
      {"letter", XK_a, false, Key("a")},
      {"shifted letter", XK_A, false, Key("A")},
      {"digit", XK_7, false, Key("7")},
      {"space", XK_space, false, Key(" ")},
      {"Latin-1 letter as its code page 437 byte", XK_eacute, false, Key("\x82")},
      {"Unicode keysym", 0x10003A3, false, Key("\xE4")},  // capital sigma
      {"keypad digit", XK_KP_5, false, Key("5")},
      {"keypad operator", XK_KP_Add, false, Key("+")},
      {"Enter", XK_Return, false, Key("\r")},
      {"keypad Enter", XK_KP_Enter, false, Key("\r")},
      {"Esc", XK_Escape, false, Key("\x1b")},
      {"Backspace", XK_BackSpace, false, Key("\b")},
      {"Tab", XK_Tab, false, Key("\t")},
      {"back tab", XK_ISO_Left_Tab, false, Extended(15)},
      {"Up", XK_Up, false, Extended(72)},
      {"Down", XK_Down, false, Extended(80)},
      {"Left", XK_Left, false, Extended(75)},
      {"Right", XK_Right, false, Extended(77)},
      {"keypad Up without NumLock", XK_KP_Up, false, Extended(72)},
      {"Home", XK_Home, false, Extended(71)},
      {"End", XK_End, false, Extended(79)},
      {"PgUp", XK_Page_Up, false, Extended(73)},
      {"PgDn", XK_Page_Down, false, Extended(81)},
      {"Ins", XK_Insert, false, Extended(82)},
      {"Del", XK_Delete, false, Extended(83)},
      {"F1", XK_F1, false, Extended(59)},
      {"F10", XK_F10, false, Extended(68)},
      {"F11", XK_F11, false, Extended(133)},
      {"F12 is the frontend's", XK_F12, false, {Kind::Frontend, ""}},
      {"Ctrl+C", XK_c, true, Key("\x03")},
      {"Ctrl+Z shifted", XK_Z, true, Key("\x1a")},
      {"Ctrl with a digit", XK_1, true, {}},
      {"Ctrl+Enter stays Enter", XK_Return, true, Key("\r")},
      {"character code page 437 lacks", 0x1000177, false, {}},
      {"question mark itself", XK_question, false, Key("?")},
      {"modifier alone", XK_Shift_L, false, {}},
      {"F13", XK_F13, false, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TranslateKeysym(c.keysym, c.control), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace platform
