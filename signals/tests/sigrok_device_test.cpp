// libsigrok's demo instrument: its analog channel A0 is a square wave between
// -10 V and +10 V, ten samples a period, sent in packets of a tenth of a second.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "signals/open_signal.h"
#include "signals/sigrok_device.h"

namespace signals {
namespace {

using namespace std::chrono_literals;

std::variant<std::unique_ptr<RealSignal>, std::string> OpenDemo(const std::string& options) {
  return OpenSignal(std::get<SourceChoice>(ParseSourceChoice("sigrok:demo" + options)),
                    &OpenSigrokDevice);
}

#define SKIP_WITHOUT_DEMO(opened)                                                             \
  if (const auto* error = std::get_if<std::string>(&opened);                                  \
      error && error->find("no such driver") != std::string::npos) {                          \
    GTEST_SKIP() << "libsigrok's demo driver is not available here (libsigrok4): " << *error; \
  }

TEST(SigrokDevice, TheDemoSquareWaveReachesTheConverterAtFullScale) {
  // 20 samples a second: a period of half a second, each half over about five
  // conversions; a conversion whose packet holds both halves takes their mean.
  auto opened = OpenDemo(",channel=A0,samplerate=20");
  SKIP_WITHOUT_DEMO(opened);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<RealSignal>>(opened))
      << std::get<std::string>(opened);
  auto& signal = *std::get<std::unique_ptr<RealSignal>>(opened);
  std::vector<std::int16_t> counts;
  const auto start = std::chrono::steady_clock::now();
  for (int k = 1; k <= 50; ++k) {  // two and a half seconds of conversions
    std::this_thread::sleep_until(start + k * 50ms);
    const auto value = signal.Sample(0, 0);
    ASSERT_TRUE(value) << "conversion " << k;
    counts.push_back(*value);
  }
  int at_the_rails = 0;
  int edges = 0;
  for (std::size_t k = 0; k < counts.size(); ++k) {
    if (counts[k] == 32767 || counts[k] == -32768) ++at_the_rails;
    if (k > 0 && (counts[k] > 0) != (counts[k - 1] > 0)) ++edges;
  }
  EXPECT_GE(at_the_rails, 40);
  EXPECT_GE(edges, 8) << "five periods, two edges each";
  EXPECT_LE(edges, 12);
}

TEST(SigrokDevice, AnUnknownChannelOrDriverIsAClearMessage) {
  auto opened = OpenDemo(",channel=B7");
  SKIP_WITHOUT_DEMO(opened);
  ASSERT_TRUE(std::holds_alternative<std::string>(opened));
  EXPECT_EQ(std::get<std::string>(opened),
            "sigrok:demo: no analog channel \"B7\" (its analog channels: A0, A1, A2, A3, A4)");
  auto unknown = OpenSignal(std::get<SourceChoice>(ParseSourceChoice("sigrok:no-such-scope")),
                            &OpenSigrokDevice);
  ASSERT_TRUE(std::holds_alternative<std::string>(unknown));
  EXPECT_EQ(std::get<std::string>(unknown), "sigrok:no-such-scope: libsigrok has no such driver");
}

}  // namespace
}  // namespace signals
