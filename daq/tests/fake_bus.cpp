/*
 * Port accesses and flag changes go into one log, so a test can compare the exact order in which
 * the driver made them. A byte read is logged first and then answered from the port's script, its
 * steady value or the unmapped value, in that order. The two mask registers are kept among the
 * steady values, so what the driver writes there is both what it reads back and what decides
 * whether RaiseLine delivers. Delivery calls the handler synchronously, inside the test's own
 * call.
 */
#include "daq/tests/fake_bus.h"

namespace daq_test {

namespace {

// The vectors the machine starts with; each carries its own number as context.
void BiosHandler(void*) {}

const char* KindName(BusEvent::Kind kind) {
  switch (kind) {
    case BusEvent::Kind::In:
      return "In";
    case BusEvent::Kind::Out:
      return "Out";
    case BusEvent::Kind::InWord:
      return "InWord";
    case BusEvent::Kind::OutWord:
      return "OutWord";
    case BusEvent::Kind::DisableInterrupts:
      return "Cli";
    case BusEvent::Kind::EnableInterrupts:
      return "Sti";
  }
  return "?";
}

}  // namespace

BusEvent In(std::uint16_t port) {
  return {BusEvent::Kind::In, port};
}
BusEvent Out(std::uint16_t port, std::uint16_t value) {
  return {BusEvent::Kind::Out, port, value};
}
BusEvent InWord(std::uint16_t port) {
  return {BusEvent::Kind::InWord, port};
}
BusEvent OutWord(std::uint16_t port, std::uint16_t value) {
  return {BusEvent::Kind::OutWord, port, value};
}
BusEvent Cli() {
  return {BusEvent::Kind::DisableInterrupts};
}
BusEvent Sti() {
  return {BusEvent::Kind::EnableInterrupts};
}

std::ostream& operator<<(std::ostream& out, const BusEvent& event) {
  out << KindName(event.kind);
  if (event.kind == BusEvent::Kind::DisableInterrupts ||
      event.kind == BusEvent::Kind::EnableInterrupts) {
    return out;
  }
  out << "(" << event.port;
  if (event.kind == BusEvent::Kind::Out || event.kind == BusEvent::Kind::OutWord) {
    out << ", " << event.value;
  }
  return out << ")";
}

FakeBus::FakeBus() {
  for (std::size_t vector = 0; vector < vectors_.size(); ++vector) {
    original_tags_[vector] = static_cast<int>(vector);
    // All 256 entries share one handler, so only the context, the address of the vector's own tag,
    // tells them apart.
    vectors_[vector] = {BiosHandler, &original_tags_[vector]};
  }
  steady_[MasterMask] = 0xB8;
  steady_[SlaveMask] = 0xFF;
}

void FakeBus::Script(std::uint16_t port, std::initializer_list<std::uint8_t> values) {
  auto& script = scripts_[port];
  // New values queue behind those not yet read.
  script.insert(script.end(), values.begin(), values.end());
}

void FakeBus::ScriptWord(std::uint16_t port, std::initializer_list<std::uint16_t> values) {
  auto& script = word_scripts_[port];
  script.insert(script.end(), values.begin(), values.end());
}

void FakeBus::Steady(std::uint16_t port, std::uint8_t value) {
  steady_[port] = value;
}

void FakeBus::OnRead(std::uint16_t port, std::function<void()> action) {
  read_actions_[port] = std::move(action);
}

BusLog FakeBus::Writes() const {
  BusLog writes;
  for (const auto& event : log_) {
    if (event.kind == BusEvent::Kind::Out || event.kind == BusEvent::Kind::OutWord) {
      writes.push_back(event);
    }
  }
  return writes;
}

long FakeBus::ReadsOf(std::uint16_t port) const {
  const auto found = read_counts_.find(port);
  return found == read_counts_.end() ? 0 : found->second;
}

std::uint8_t FakeBus::Answer(std::uint16_t port) {
  ++read_counts_[port];
  if (const auto action = read_actions_.find(port); action != read_actions_.end()) {
    // The action runs before the value is picked, so a value it scripts for this port can answer
    // this very read.
    action->second();
  }
  if (auto script = scripts_.find(port); script != scripts_.end() && !script->second.empty()) {
    const std::uint8_t value = script->second.front();
    script->second.pop_front();
    return value;
  }
  const auto steady = steady_.find(port);
  return steady == steady_.end() ? unmapped_value_ : steady->second;
}

std::uint8_t FakeBus::InByte(std::uint16_t port) {
  log_.push_back(daq_test::In(port));
  return Answer(port);
}

void FakeBus::OutByte(std::uint16_t port, std::uint8_t value) {
  log_.push_back(daq_test::Out(port, value));
  // A write to another port is logged but does not change what later reads of it give.
  if (port == MasterMask || port == SlaveMask) steady_[port] = value;
}

std::uint16_t FakeBus::InWord(std::uint16_t port) {
  log_.push_back(daq_test::InWord(port));
  // Word reads share the byte reads' counter, but not their scripts, steady values or actions.
  // With nothing queued they give 0.
  ++read_counts_[port];
  if (auto script = word_scripts_.find(port);
      script != word_scripts_.end() && !script->second.empty()) {
    const std::uint16_t value = script->second.front();
    script->second.pop_front();
    return value;
  }
  return 0;
}

void FakeBus::OutWord(std::uint16_t port, std::uint16_t value) {
  log_.push_back(daq_test::OutWord(port, value));
}

void FakeBus::DisableInterrupts() {
  log_.push_back(Cli());
  interrupts_enabled_ = false;
}

void FakeBus::EnableInterrupts() {
  log_.push_back(Sti());
  interrupts_enabled_ = true;
}

platform::InterruptVector FakeBus::GetVector(std::uint8_t vector) const {
  return vectors_[vector];
}

void FakeBus::SetVector(std::uint8_t vector, platform::InterruptVector handler) {
  vectors_[vector] = handler;
}

std::uint8_t FakeBus::VectorOfLine(int line) {
  return static_cast<std::uint8_t>(line < 8 ? 8 + line : 112 + line - 8);
}

platform::InterruptVector FakeBus::OriginalVector(std::uint8_t vector) const {
  return {BiosHandler, const_cast<int*>(&original_tags_[vector])};
}

bool FakeBus::RaiseLine(int line) {
  if (!interrupts_enabled_) return false;
  const bool masked =
      line < 8 ? (steady_[MasterMask] >> line & 1) != 0
               : (steady_[SlaveMask] >> (line - 8) & 1) != 0 || (steady_[MasterMask] >> 2 & 1) != 0;
  if (masked) return false;
  const platform::InterruptVector handler = vectors_[VectorOfLine(line)];
  // The flag is changed here without logging, so a Cli or Sti in the log comes from the driver's
  // own calls.
  interrupts_enabled_ = false;
  handler.entry(handler.context);
  interrupts_enabled_ = true;
  return true;
}

}  // namespace daq_test
