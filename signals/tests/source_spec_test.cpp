#include "signals/source_spec.h"

#include <gtest/gtest.h>

namespace signals {
namespace {

struct GoodSpec {
  const char* text;
  const char* normal;  // SourceSpec::Text() of the parsed source
};

class ParseSourceSpecGood : public ::testing::TestWithParam<GoodSpec> {};

TEST_P(ParseSourceSpecGood, ReadsTheSourceAndGivesItsText) {
  const auto parsed = ParseSourceSpec(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<SourceSpec>(parsed)) << std::get<std::string>(parsed);
  EXPECT_EQ(std::get<SourceSpec>(parsed).Text(), GetParam().normal);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, ParseSourceSpecGood,
    ::testing::Values(GoodSpec{"tube", "tube"},
                      GoodSpec{"serial:/dev/ttyUSB0", "serial:/dev/ttyUSB0,9600"},
                      GoodSpec{"serial:/dev/ttyACM0,115200", "serial:/dev/ttyACM0,115200"},
                      GoodSpec{"serial:/dev/ttyS1,counts,2400", "serial:/dev/ttyS1,2400,counts"},
                      GoodSpec{"sigrok:demo", "sigrok:demo"},
                      GoodSpec{"sigrok:rigol-ds:conn=usb/1.5,channel=CH1",
                               "sigrok:rigol-ds:conn=usb/1.5,channel=CH1"},
                      GoodSpec{"sigrok:demo,samplerate=20,channel=A1",
                               "sigrok:demo,channel=A1,samplerate=20"}));

TEST(ParseSourceSpec, TheTubeIsNoRealSource) {
  EXPECT_FALSE(std::get<SourceSpec>(ParseSourceSpec("tube")).IsReal());
  EXPECT_TRUE(std::get<SourceSpec>(ParseSourceSpec("serial:/dev/ttyUSB0")).IsReal());
  const auto serial = std::get<SerialSpec>(
      std::get<SourceSpec>(ParseSourceSpec("serial:/dev/ttyUSB0,counts")).source);
  EXPECT_TRUE(serial.counts);
  EXPECT_EQ(serial.baud, 9600);
}

struct BadSpec {
  const char* text;
  const char* words;  // part of the message
};

class ParseSourceSpecBad : public ::testing::TestWithParam<BadSpec> {};

TEST_P(ParseSourceSpecBad, SaysWhatIsWrong) {
  const auto parsed = ParseSourceSpec(GetParam().text);
  ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
  EXPECT_NE(std::get<std::string>(parsed).find(GetParam().words), std::string::npos)
      << std::get<std::string>(parsed);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ParseSourceSpecBad,
    ::testing::Values(BadSpec{"tubes", "is not a signal source"},
                      BadSpec{"serial:", "names no device"},
                      BadSpec{"serial:/dev/ttyUSB0,fast", "\"fast\" is neither a baud rate"},
                      BadSpec{"serial:/dev/ttyUSB0,10", "neither a baud rate"},
                      BadSpec{"sigrok:", "names no driver"},
                      BadSpec{"sigrok:demo:usb=1", "DRIVER:conn=ID"},
                      BadSpec{"sigrok:demo,samplerate=fast", "sample rate"},
                      BadSpec{"sigrok:demo,gain=2", "unknown option \"gain=2\""}));

}  // namespace
}  // namespace signals
