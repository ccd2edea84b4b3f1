// An emulated hour of a foreground that polls the keyboard and the clock,
// as the program's menus and waits do, on the fast clock.
#include <benchmark/benchmark.h>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/services.h"
#include "platform/testing/test_host.h"

namespace {

void IdleHourOnTheFastClock(benchmark::State& state) {
  for (auto _ : state) {
    platform::testing::TestHost test("wait 3600\nkey x\n");
    while (platform::Keys().ReadPending().empty()) {
      benchmark::DoNotOptimize(platform::Time().SecondsSinceMidnight());
    }
  }
}
BENCHMARK(IdleHourOnTheFastClock)->Unit(benchmark::kMillisecond);

}  // namespace
