#include "sim/machine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace sim {
namespace {

struct Latch : BusDevice {
  std::uint8_t value = 0;
  std::uint8_t Read(std::uint16_t offset) override {
    return static_cast<std::uint8_t>(value + offset);
  }
  void Write(std::uint16_t, std::uint8_t v) override { value = v; }
};

struct Counted {
  Machine* machine = nullptr;
  int calls = 0;
  bool send_eoi = true;
  static void Entry(void* context) {
    auto* self = static_cast<Counted*>(context);
    ++self->calls;
    if (self->send_eoi) self->machine->Out(0x20, 0x20);
  }
};

TEST(Machine, PortsReachTheirDeviceAndUnmappedPortsReadFF) {
  Machine machine;
  Latch latch;
  machine.Map(0x300, 4, latch);
  machine.Out(0x300, 0x41);
  EXPECT_EQ(machine.In(0x302), 0x43);
  EXPECT_EQ(machine.InWord(0x300), 0x4241);
  EXPECT_EQ(machine.In(0x310), 0xFF);
  EXPECT_EQ(machine.Now(), 4 * Machine::kBusCycle);
}

TEST(Machine, EventsRunInTimeOrderAndIdleJumpsToTheNext) {
  Machine machine;
  std::vector<int> order;
  machine.Events().Schedule(5 * kMillisecond, [&] { order.push_back(2); });
  machine.Events().Schedule(2 * kMillisecond, [&] { order.push_back(1); });
  const auto cancelled = machine.Events().Schedule(3 * kMillisecond, [&] { order.push_back(9); });
  machine.Events().Cancel(cancelled);
  machine.IdleUntil(kSecond);
  EXPECT_EQ(machine.Now(), 2 * kMillisecond);
  machine.IdleUntil(kSecond);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  machine.IdleUntil(kSecond);
  EXPECT_EQ(machine.Now(), kSecond);
}

// A wait on the clock alone runs every event and interrupt up to its
// deadline in one step, each at its own due time.
TEST(Machine, AFastWaitOnTheClockRunsEveryEventUpToItsDeadline) {
  Machine machine;
  Counted handler{&machine};
  machine.SetVector(0x0D, VectorEntry{&Counted::Entry, &handler});
  machine.Out(0x21, 0xDF);  // line 5 unmasked
  std::vector<Nanoseconds> ran;
  for (int ms = 1; ms <= 3; ++ms) {
    machine.Events().Schedule(ms * kMillisecond, [&] {
      ran.push_back(machine.Now());
      machine.RequestInterrupt(5);
    });
  }
  machine.Events().Schedule(9 * kMillisecond, [&] { ran.push_back(-1); });
  machine.IdleThrough(5 * kMillisecond);
  EXPECT_EQ(ran, (std::vector<Nanoseconds>{kMillisecond, 2 * kMillisecond, 3 * kMillisecond}));
  EXPECT_EQ(handler.calls, 3);
  EXPECT_EQ(machine.Now(), 5 * kMillisecond);
}

TEST(Machine, EventsDueTogetherRunInScheduleOrderWhateverIsCancelled) {
  Machine machine;
  std::vector<int> order;
  std::vector<sim::EventQueue::EventId> ids;
  for (int i = 0; i < 40; ++i) {
    ids.push_back(
        machine.Events().Schedule((i % 4) * kMillisecond, [&order, i] { order.push_back(i); }));
  }
  // One that schedules another due at once: it runs in the same pass.
  machine.Events().Schedule(kMillisecond, [&] {
    machine.Events().Schedule(kMillisecond, [&] { order.push_back(100); });
  });
  for (int i = 0; i < 40; i += 3) machine.Events().Cancel(ids[static_cast<std::size_t>(i)]);
  machine.Events().RunDue(3 * kMillisecond);
  std::vector<int> expected;
  for (int due = 0; due < 4; ++due) {
    for (int i = due; i < 40; i += 4)
      if (i % 3 != 0) expected.push_back(i);
    if (due == 1) expected.push_back(100);
  }
  EXPECT_EQ(order, expected);
  EXPECT_TRUE(machine.Events().Empty());
}

// The live clock sleeps to an event's due time and no further, and tells how
// late it got there (a few milliseconds of the wall clock: live time is the point).
TEST(Machine, TheLiveClockSleepsToTheNextEventAndReportsItsLateness) {
  Machine machine(ClockPolicy::Live);
  std::vector<std::pair<Nanoseconds, Nanoseconds>> reached;
  machine.SetLatenessObserver(
      [&](Nanoseconds due, Nanoseconds late) { reached.emplace_back(due, late); });
  bool ran = false;
  const Nanoseconds due = machine.Now() + 2 * kMillisecond;
  machine.Events().Schedule(due, [&] { ran = true; });
  while (!ran) machine.IdleUntil(kSecond);
  ASSERT_EQ(reached.size(), 1u);
  EXPECT_EQ(reached[0].first, due);
  EXPECT_GE(reached[0].second, 0);
  EXPECT_GE(machine.Now(), due);
  EXPECT_LT(machine.Now(), 500 * kMillisecond);  // it woke at the event, not at the deadline
}

// What passed on the wall clock before the restart (a window opening) is
// not time the machine owes its events.
TEST(Machine, TheLiveClockRestartedGoesOnFromTheEmulatedTime) {
  Machine machine(ClockPolicy::Live);
  Nanoseconds late = -1;
  machine.SetLatenessObserver([&](Nanoseconds, Nanoseconds by) { late = by; });
  machine.Events().Schedule(machine.Now() + 5 * kMillisecond, [] {});
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  machine.RestartWallClock();
  while (late < 0) machine.IdleUntil(kSecond);
  EXPECT_LT(late, 50 * kMillisecond);
}

TEST(Machine, AnUnmaskedRequestRunsItsHandlerWhenTheFlagIsSet) {
  Machine machine;
  Counted handler{&machine};
  machine.SetVector(0x0D, VectorEntry{&Counted::Entry, &handler});  // line 5
  machine.Out(0x21, machine.In(0x21) & ~0x20);
  machine.SetInterruptFlag(false);
  machine.RequestInterrupt(5);
  machine.Dispatch();
  EXPECT_EQ(handler.calls, 0);
  machine.SetInterruptFlag(true);
  EXPECT_EQ(handler.calls, 1);
  machine.Out(0x21, machine.In(0x21) | 0x20);
  machine.RequestInterrupt(5);
  machine.Dispatch();
  EXPECT_EQ(handler.calls, 1);  // masked
}

// A device whose accesses raise line 5, and may say they are quiet.
struct Raising : BusDevice {
  Machine* machine = nullptr;
  bool quiet = false;
  bool raise = false;
  std::uint8_t value = 0;
  std::uint8_t Read(std::uint16_t) override {
    if (raise) machine->RequestInterrupt(5);
    return value;
  }
  void Write(std::uint16_t, std::uint8_t v) override {
    value = v;
    if (raise) machine->RequestInterrupt(5);
  }
  bool ReadsAreQuiet() const override { return quiet; }
  bool WritesAreQuiet() const override { return quiet; }
};

// What an access of a device that is not quiet raises is taken before the
// next cycle; what falls due in a cycle, and what that raises, comes before
// the access, whether the device is quiet or not.
TEST(Machine, AnAccessSeesWhatFellDueInItsCycleAndItsOwnRequestIsTakenAtOnce) {
  struct Case {
    const char* name;
    bool write;
    bool quiet;
    bool due_in_cycle;  // else the access itself raises the line
  };
  const Case cases[] = {
      {"read raising", false, false, false},        {"write raising", true, false, false},
      {"read, event due", false, false, true},      {"write, event due", true, false, true},
      {"quiet read, event due", false, true, true}, {"quiet write, event due", true, true, true},
  };
  for (const Case& c : cases) {
    Machine machine;
    Raising device;
    device.machine = &machine;
    device.quiet = c.quiet;
    device.raise = !c.due_in_cycle;
    machine.Map(0x300, 1, device);
    Counted handler{&machine};
    machine.SetVector(0x0D, VectorEntry{&Counted::Entry, &handler});  // line 5
    machine.Out(0x21, 0xDF);                                          // unmasked
    if (c.due_in_cycle) {
      machine.Events().Schedule(machine.Now() + Machine::kBusCycle, [&] {
        device.value = 7;
        machine.RequestInterrupt(5);
      });
    }
    if (c.write) {
      machine.Out(0x300, 9);
      EXPECT_EQ(device.value, 9) << c.name << ": the write comes after the event";
    } else {
      const std::uint8_t read = machine.In(0x300);
      if (c.due_in_cycle) {
        EXPECT_EQ(read, 7) << c.name << ": the read comes after the event";
      }
    }
    EXPECT_EQ(handler.calls, 1) << c.name;
  }
}

TEST(Machine, WithoutEndOfInterruptTheLineStaysInService) {
  Machine machine;
  Counted handler{&machine};
  handler.send_eoi = false;
  machine.SetVector(0x0D, VectorEntry{&Counted::Entry, &handler});
  machine.Out(0x21, machine.In(0x21) & ~0x20);
  machine.RequestInterrupt(5);
  machine.Dispatch();
  machine.RequestInterrupt(5);
  machine.Dispatch();
  EXPECT_EQ(handler.calls, 1);
  machine.Out(0x20, 0x20);
  EXPECT_EQ(handler.calls, 2);
}

TEST(Machine, SecondControllerLinesArriveThroughTheCascade) {
  Machine machine;
  Counted handler{&machine};
  machine.SetVector(0x72, VectorEntry{&Counted::Entry, &handler});  // line 10
  machine.Out(0xA1, machine.In(0xA1) & ~0x04);
  machine.RequestInterrupt(10);
  machine.Dispatch();
  EXPECT_EQ(handler.calls, 1);
  EXPECT_EQ(machine.Controllers().slave().in_service(), 0x04);  // only the first chip got its EOI
}

}  // namespace
}  // namespace sim
