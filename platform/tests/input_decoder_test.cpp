#include "platform/frontends/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/status_notes.h"

namespace platform {
namespace {

struct Recorder {
  std::vector<std::string> keys;
  std::vector<std::pair<int, int>> pointer;
  std::vector<bool> buttons;
  int frontend_keys = 0;
  InputDecoder decoder{
      TerminalEvents{[this](std::string key) { keys.push_back(std::move(key)); },
                     [this](int column, int row) { pointer.emplace_back(column, row); },
                     [this](bool down) { buttons.push_back(down); }, [this] { ++frontend_keys; }}};
};

TEST(InputDecoder, TerminalSequencesBecomeTheProgramsKeys) {
  const struct {
    std::string bytes;
    std::string key;
  } cases[] = {
      {"\x1b[A", std::string("\0H", 2)},
      {"\x1b[B", std::string("\0P", 2)},
      {"\x1b[D", std::string("\0K", 2)},
      {"\x1b[C", std::string("\0M", 2)},
      {"\x1bOA", std::string("\0H", 2)},
      {"\x1bOP", std::string("\0;", 2)},
      {"\x1b[15~", std::string("\0?", 2)},
      {"\r", "\r"},
      {"\n", "\r"},
      {"\x7f", "\b"},
      {"a", "a"},
      {"\xc3\xa9", "\x82"},
  };
  for (const auto& c : cases) {
    Recorder r;
    r.decoder.Feed(c.bytes);
    ASSERT_EQ(r.keys.size(), 1u) << c.bytes;
    EXPECT_EQ(r.keys[0], c.key) << c.bytes;
  }
}

TEST(InputDecoder, ACharacterTheCodePageLacksIsTypedAsAQuestionMarkWithANote) {
  Notes().Post("typing", "");
  Recorder r;
  r.decoder.Feed("Y\xc4\xb1lmaz");  // Yılmaz
  EXPECT_EQ(r.keys, (std::vector<std::string>{"Y", "?", "l", "m", "a", "z"}));
  EXPECT_EQ(Notes().Line(), "\xc4\xb1 is not in the DOS code page: saved as ?");
  Notes().Post("typing", "");
}

TEST(InputDecoder, ALoneEscIsTheEscKeyOnceNothingFollows) {
  Recorder r;
  r.decoder.Feed("\x1b");
  EXPECT_TRUE(r.keys.empty());
  r.decoder.Flush();
  ASSERT_EQ(r.keys.size(), 1u);
  EXPECT_EQ(r.keys[0], "\x1b");
  r.decoder.Feed(
      "\x1b"
      "x");
  EXPECT_EQ(r.keys.size(), 3u);
}

TEST(InputDecoder, WhatTmuxSendsForArrowsEscAndFunctionKeys) {
  Recorder r;
  r.decoder.Feed("\x1b[A\x1b[B\x1b[D\x1b[C\x1b\x1bOP\x1b[24~a");
  EXPECT_EQ(r.keys, (std::vector<std::string>{std::string("\0H", 2), std::string("\0P", 2),
                                              std::string("\0K", 2), std::string("\0M", 2), "\x1b",
                                              std::string("\0;", 2), "a"}));
  EXPECT_EQ(r.frontend_keys, 1);
}

TEST(InputDecoder, MouseReportsAndTheFrontendKey) {
  Recorder r;
  r.decoder.Feed("\x1b[<35;10;5M\x1b[<0;10;6M\x1b[<0;10;6m\x1b[24~");
  EXPECT_EQ(r.pointer.size(), 3u);
  EXPECT_EQ(r.pointer[1], std::make_pair(10, 6));
  EXPECT_EQ(r.buttons, (std::vector<bool>{true, false}));
  EXPECT_EQ(r.frontend_keys, 1);
  EXPECT_TRUE(r.keys.empty());
}

}  // namespace
}  // namespace platform
