// A register-level stand-in for the PC's bus: it records every port access
// and every change of the interrupt flag, answers reads from per-port
// scripts, keeps the controllers' mask registers, and delivers a hardware
// interrupt by calling the entry point in its vector table.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <vector>

#include "platform/interrupts.h"
#include "platform/io_ports.h"

namespace daq_test {

struct BusEvent {
  enum class Kind : std::uint8_t { In, Out, InWord, OutWord, DisableInterrupts, EnableInterrupts };
  Kind kind;
  std::uint16_t port = 0;
  std::uint16_t value = 0;  // written value; reads record 0
  friend bool operator==(const BusEvent&, const BusEvent&) = default;
};

BusEvent In(std::uint16_t port);
BusEvent Out(std::uint16_t port, std::uint16_t value);
BusEvent InWord(std::uint16_t port);
BusEvent OutWord(std::uint16_t port, std::uint16_t value);
BusEvent Cli();
BusEvent Sti();
std::ostream& operator<<(std::ostream& out, const BusEvent& event);

using BusLog = std::vector<BusEvent>;

class FakeBus : public platform::IoPorts, public platform::Interrupts {
 public:
  static constexpr std::uint16_t MasterMask = 33;
  static constexpr std::uint16_t SlaveMask = 161;

  FakeBus();

  // Reads of `port` give these values in turn, then its steady value.
  void Script(std::uint16_t port, std::initializer_list<std::uint8_t> values);
  void ScriptWord(std::uint16_t port, std::initializer_list<std::uint16_t> values);
  void Steady(std::uint16_t port, std::uint8_t value);
  // What an unscripted port without a steady value reads.
  void SetUnmappedValue(std::uint8_t value) { unmapped_value_ = value; }
  // Runs before every answered read of `port`, e.g. to raise an interrupt mid-sequence.
  void OnRead(std::uint16_t port, std::function<void()> action);

  const BusLog& Log() const { return log_; }
  BusLog Writes() const;  // outputs only
  void ClearLog() {
    log_.clear();
    read_counts_.clear();
  }
  long ReadsOf(std::uint16_t port) const;

  // The controllers' mask registers as last written.
  std::uint8_t Mask(std::uint16_t mask_port) const { return steady_.at(mask_port); }

  // Delivers the line's interrupt as the processor would: only with the flag
  // set and the line unmasked; the handler runs with the flag cleared.
  bool RaiseLine(int line);
  static std::uint8_t VectorOfLine(int line);
  // The vector table as the fake machine started with it.
  platform::InterruptVector OriginalVector(std::uint8_t vector) const;
  // Lets a test run a service routine directly, regardless of the flag.
  void SetInterruptFlag(bool enabled) { interrupts_enabled_ = enabled; }

  std::uint8_t InByte(std::uint16_t port) override;
  void OutByte(std::uint16_t port, std::uint8_t value) override;
  std::uint16_t InWord(std::uint16_t port) override;
  void OutWord(std::uint16_t port, std::uint16_t value) override;
  void DisableInterrupts() override;
  void EnableInterrupts() override;
  bool InterruptsEnabled() const override { return interrupts_enabled_; }
  platform::InterruptVector GetVector(std::uint8_t vector) const override;
  void SetVector(std::uint8_t vector, platform::InterruptVector handler) override;

 private:
  std::uint8_t Answer(std::uint16_t port);

  BusLog log_;
  std::map<std::uint16_t, std::deque<std::uint8_t>> scripts_;
  std::map<std::uint16_t, std::deque<std::uint16_t>> word_scripts_;
  std::map<std::uint16_t, std::uint8_t> steady_;
  std::map<std::uint16_t, std::function<void()>> read_actions_;
  std::map<std::uint16_t, long> read_counts_;
  std::uint8_t unmapped_value_ = 0;
  bool interrupts_enabled_ = true;
  std::array<platform::InterruptVector, 256> vectors_{};
  std::array<int, 256> original_tags_{};
};

}  // namespace daq_test
