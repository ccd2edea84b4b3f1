// The simulated PC: one emulated time base with its event queue, the I/O
// bus, the interrupt controllers, the vector table and the processor's
// interrupt flag. Interrupts are taken at dispatch points: every bus access
// and every wait of the foreground.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "sim/bus_device.h"
#include "sim/emulated_time.h"
#include "sim/event_queue.h"
#include "sim/interrupt_controller.h"
#include "sim/port_map.h"

namespace sim {

// fast: a waiting foreground jumps to the next event or its deadline, so
// runs are quick and repeatable. live: emulated time follows the monotonic
// wall clock and a waiting foreground sleeps.
enum class ClockPolicy { Fast, Live };

struct VectorEntry {
  void (*entry)(void* context) = nullptr;
  void* context = nullptr;
};

class Machine {
 public:
  // How the live policy sleeps: until the wall-clock timeout passes or the
  // host has input for the program, whichever is first.
  using LiveSleeper = std::function<void(Nanoseconds timeout)>;
  // On the live clock, told of each due time the machine reaches and how far
  // the wall clock was past it by then.
  using LatenessObserver = std::function<void(Nanoseconds due, Nanoseconds late)>;
  // The monotonic wall clock in nanoseconds; a test puts its own in.
  using WallClock = std::function<Nanoseconds()>;
  // Told of each moment the clock went to where the program did not decide
  // it: the end of a wait, the live clock's catch-up with the wall clock.
  using ClockObserver = std::function<void(Nanoseconds moment)>;

  static constexpr Nanoseconds kBusCycle = kMicrosecond;

  explicit Machine(ClockPolicy policy = ClockPolicy::Fast);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  ClockPolicy policy() const { return policy_; }
  Nanoseconds Now() const { return now_; }
  EventQueue& Events() { return events_; }

  // Bus. An unmapped port reads 0xFF and ignores writes (the map's open bus).
  void Map(std::uint16_t first_port, std::uint16_t port_count, BusDevice& device) {
    bus_.Map(first_port, port_count, device);
  }
  // Removes every mapping of the given devices in one pass over the table.
  void Unmap(const std::unordered_set<const BusDevice*>& devices) { bus_.Unmap(devices); }
  // Inline, as every access of the driver is one of these. Nearly every one
  // is of a quiet device with nothing falling due in its cycle: the cycle is
  // then only the time it takes and the device's part.
  std::uint8_t In(std::uint16_t port) {
    if (rules_ == ClockPolicy::Live || events_.AnyDueBy(now_ + kBusCycle)) return ReadCycle(port);
    now_ += kBusCycle;
    const PortMap::Route& route = bus_.Find(port);
    if (route.quiet_reads) return route.device->Read(route.offset);
    return ReadAndDispatch(route);
  }
  void Out(std::uint16_t port, std::uint8_t value) {
    if (rules_ == ClockPolicy::Live || events_.AnyDueBy(now_ + kBusCycle)) {
      WriteCycle(port, value);
      return;
    }
    now_ += kBusCycle;
    const PortMap::Route& route = bus_.Find(port);
    if (route.quiet_writes) {
      route.device->Write(route.offset, value);
      return;
    }
    WriteAndDispatch(route, value);
  }
  std::uint16_t InWord(std::uint16_t port);
  void OutWord(std::uint16_t port, std::uint16_t value);

  // Interrupts.
  InterruptControllers& Controllers() { return controllers_; }
  // Raised by a device in an event or an access that is not quiet; anyone
  // else dispatches after it, as a quiet cycle looks for no request.
  void RequestInterrupt(int line) { controllers_.Request(line); }
  bool InterruptFlag() const { return interrupt_flag_; }
  void SetInterruptFlag(bool enabled);
  VectorEntry Vector(std::uint8_t number) const { return vectors_[number]; }
  void SetVector(std::uint8_t number, VectorEntry entry) { vectors_[number] = entry; }

  // Work of the foreground that takes emulated time (a bus cycle, a screen write).
  // The live clock catches up with the wall clock only where an interrupt
  // can be taken between the events it runs. Inside a handler, or with
  // interrupts off, the processor runs on at bus speed: a host process that
  // was descheduled for a while must not look to the board like a handler
  // too slow to read its result (an overrun).
  void Spend(Nanoseconds cost) {
    const Nanoseconds target = now_ + cost;
    if (rules_ == ClockPolicy::Live && interrupt_flag_ && !in_handler_) {
      GoTo(WallTarget());
    } else if (events_.AnyDueBy(target)) {
      RunUntil(target);
    } else {
      now_ = std::max(now_, target);  // nothing falls due meanwhile
    }
  }
  // The foreground waits until `deadline` at the latest; returns earlier when
  // an event ran (fast) or when the live sleeper woke for input.
  void IdleUntil(Nanoseconds deadline);
  // The foreground waits for `deadline` and nothing else: the fast clock
  // runs every event up to it in one step; the live clock idles as above.
  void IdleThrough(Nanoseconds deadline);
  // The foreground waits for a person until `deadline` at the latest: on
  // either clock emulated time follows the wall clock meanwhile, so the
  // calendar keeps the person's pace while the fast clock still skips the
  // program's own timed waits.
  void IdleAtWallPace(Nanoseconds deadline);
  // Runs due events and takes pending interrupts; nearly always there is neither.
  void Dispatch() {
    events_.RunDue(now_);
    TakeInterrupts();
  }

  // The live clock goes on from the emulated time as of now: the wait for a
  // window to open before the program starts leaves no due time late.
  void RestartWallClock();

  void SetLiveSleeper(LiveSleeper sleeper) { live_sleeper_ = std::move(sleeper); }
  void SetLatenessObserver(LatenessObserver observer) { lateness_observer_ = std::move(observer); }
  void SetWallClock(WallClock clock);
  void SetClockObserver(ClockObserver observer) { clock_observer_ = std::move(observer); }

  // Replays a recorded session's clock: where the `recorded` clock went to a
  // moment of its own (what a clock observer saw), this machine goes to the
  // next of `moments`, following that clock's rules without sleeping. So
  // the same program with the same inputs runs through the same moments.
  // After the last moment the fast clock goes on.
  void FollowRecordedClock(ClockPolicy recorded, std::vector<Nanoseconds> moments);
  bool FollowsRecordedClock() const { return following_; }

 private:
  struct DefaultHandler {
    Machine* machine;
    int line;
  };
  static void UnexpectedInterrupt(void* context);

  void RunUntil(Nanoseconds target);
  // A bus cycle the whole way: what falls due in it, the access, and what
  // the access left to dispatch; the second forms once the cycle's time is spent.
  std::uint8_t ReadCycle(std::uint16_t port);
  void WriteCycle(std::uint16_t port, std::uint8_t value);
  std::uint8_t ReadAndDispatch(const PortMap::Route& route);
  void WriteAndDispatch(const PortMap::Route& route, std::uint8_t value);
  // Inline, as nothing is requested at nearly every dispatch point.
  void TakeInterrupts() {
    if (controllers_.AnyRequest() && interrupt_flag_ && !in_handler_) RunHandlers();
  }
  // Takes the requests the controllers present, one handler after another.
  void RunHandlers();
  // The monotonic wall clock since the machine started, and the sleep until
  // it reads `deadline`, an absolute time so a late wake-up does not add up.
  Nanoseconds WallNow() const;
  Nanoseconds WallClockReading() const;
  void SleepUntil(Nanoseconds deadline) const;
  // Sleeps until the wall clock reaches `target` (or input comes), then
  // catches emulated time up with it.
  void IdleOnWallClock(Nanoseconds target);
  // Runs the machine to a moment the program did not decide: `computed`, or
  // the recorded clock's next moment.
  void GoTo(Nanoseconds computed);
  // The wall clock's reading for the live clock's catch-up; a replay of a
  // recorded clock reads none.
  Nanoseconds WallTarget() const;

  ClockPolicy policy_;
  // Whose rules the clock follows: `policy_`, or a recorded clock's.
  ClockPolicy rules_;
  bool following_ = false;
  std::vector<Nanoseconds> recorded_moments_;
  std::size_t next_recorded_ = 0;
  ClockObserver clock_observer_;
  Nanoseconds now_ = 0;
  Nanoseconds wall_origin_ = 0;
  // On the fast clock: the wall clock's origin holds since the last wait
  // for a person, with no jump of emulated time after it.
  bool wall_paced_ = false;
  WallClock wall_clock_;
  EventQueue events_;
  PortMap bus_;
  InterruptControllers controllers_;
  bool interrupt_flag_ = true;
  bool in_handler_ = false;
  std::array<VectorEntry, 256> vectors_{};
  std::array<DefaultHandler, 16> default_handlers_{};
  LiveSleeper live_sleeper_;
  LatenessObserver lateness_observer_;
};

}  // namespace sim
