#include "signals/source_choice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace signals {
namespace {

struct GoodChoice {
  const char* text;
  const char* normal;  // SourceChoice::Text() of the parsed source
};

// CTest lists a case by its text rather than its bytes.
void PrintTo(const GoodChoice& c, std::ostream* out) {
  *out << ::testing::PrintToString(std::string(c.text));
}

class ParseSourceChoiceGood : public ::testing::TestWithParam<GoodChoice> {};

TEST_P(ParseSourceChoiceGood, ReadsTheSourceAndGivesItsText) {
  const auto parsed = ParseSourceChoice(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<SourceChoice>(parsed)) << std::get<std::string>(parsed);
  EXPECT_EQ(std::get<SourceChoice>(parsed).Text(), GetParam().normal);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ParseSourceChoiceGood,
    ::testing::Values(GoodChoice{"tube", "tube"},
                      GoodChoice{"serial:/dev/ttyUSB0", "serial:/dev/ttyUSB0,9600"},
                      GoodChoice{"serial:/dev/ttyACM0,115200", "serial:/dev/ttyACM0,115200"},
                      GoodChoice{"serial:/dev/ttyS1,counts,2400", "serial:/dev/ttyS1,2400,counts"},
                      GoodChoice{"sigrok:demo", "sigrok:demo"},
                      GoodChoice{"sigrok:rigol-ds:conn=usb/1.5,channel=CH1",
                                 "sigrok:rigol-ds:conn=usb/1.5,channel=CH1"},
                      GoodChoice{"sigrok:demo,samplerate=20,channel=A1",
                                 "sigrok:demo,channel=A1,samplerate=20"}));

TEST(ParseSourceChoice, TheTubeIsNoRealSource) {
  EXPECT_FALSE(std::get<SourceChoice>(ParseSourceChoice("tube")).IsReal());
  EXPECT_TRUE(std::get<SourceChoice>(ParseSourceChoice("serial:/dev/ttyUSB0")).IsReal());
  const auto serial = std::get<SerialChoice>(
      std::get<SourceChoice>(ParseSourceChoice("serial:/dev/ttyUSB0,counts")).source);
  EXPECT_TRUE(serial.counts);
  EXPECT_EQ(serial.baud, 9600);
}

struct BadChoice {
  const char* text;
  const char* words;  // part of the message
};

void PrintTo(const BadChoice& c, std::ostream* out) {
  *out << ::testing::PrintToString(std::string(c.text));
}

class ParseSourceChoiceBad : public ::testing::TestWithParam<BadChoice> {};

TEST_P(ParseSourceChoiceBad, SaysWhatIsWrong) {
  const auto parsed = ParseSourceChoice(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_NE(std::get<std::string>(parsed).find(GetParam().words), std::string::npos)
      << std::get<std::string>(parsed);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ParseSourceChoiceBad,
    ::testing::Values(BadChoice{"tubes", "is not a signal source"},
                      BadChoice{"serial:", "names no device"},
                      BadChoice{"serial:/dev/ttyUSB0,fast", "\"fast\" is neither a baud rate"},
                      BadChoice{"serial:/dev/ttyUSB0,10", "neither a baud rate"},
                      BadChoice{"sigrok:", "names no driver"},
                      BadChoice{"sigrok:demo:usb=1", "DRIVER:conn=ID"},
                      BadChoice{"sigrok:demo,samplerate=fast", "sample rate"},
                      BadChoice{"sigrok:demo,gain=2", "unknown option \"gain=2\""}));

}  // namespace
}  // namespace signals
