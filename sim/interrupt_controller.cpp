#include "sim/interrupt_controller.h"

namespace sim {

namespace {
// The masks an AT's start-up code leaves: timer, keyboard, cascade and the
// floppy line open on the first chip, the clock and the coprocessor on the second.
constexpr std::uint8_t kMasterMaskAtStart = 0xB8;
constexpr std::uint8_t kSlaveMaskAtStart = 0x9E;
}  // namespace

std::uint8_t Pic8259::Read(std::uint16_t offset) {
  if (offset == 0) return read_isr_ ? isr_ : irr_;
  return imr_;
}

void Pic8259::Write(std::uint16_t offset, std::uint8_t value) {
  if (offset == 0) {
    if (value & 0x10) {  // ICW1 starts the initialisation sequence
      imr_ = 0;
      isr_ = 0;
      irr_ = 0;
      read_isr_ = false;
      expect_icw4_ = value & 0x01;
      init_step_ = 2;
    } else if (value & 0x08) {  // OCW3
      if ((value & 0x02) != 0) read_isr_ = (value & 0x01) != 0;
    } else {  // OCW2
      const int command = value >> 5;
      if (command == 1) {  // non-specific end of interrupt: the highest in service
        isr_ = static_cast<std::uint8_t>(isr_ & (isr_ - 1));
      } else if (command == 3) {  // specific end of interrupt
        isr_ = static_cast<std::uint8_t>(isr_ & ~(1u << (value & 7)));
      }
    }
    return;
  }
  if (init_step_ == 2) {
    vector_base_ = static_cast<std::uint8_t>(value & 0xF8);
    init_step_ = 3;
  } else if (init_step_ == 3) {
    init_step_ = expect_icw4_ ? 4 : 0;
  } else if (init_step_ == 4) {
    init_step_ = 0;
  } else {
    imr_ = value;
  }
}

InterruptControllers::InterruptControllers()
    : master_(0x08, kMasterMaskAtStart), slave_(0x70, kSlaveMaskAtStart) {}

std::optional<std::uint8_t> InterruptControllers::PendingVector() const {
  const int slave_line = slave_.PendingLine();
  const int line = master_.PendingLine(slave_line >= 0 ? (1u << kCascadeLine) : 0);
  if (line < 0) return std::nullopt;
  if (line == kCascadeLine && slave_line >= 0)
    return static_cast<std::uint8_t>(slave_.vector_base() + slave_line);
  return static_cast<std::uint8_t>(master_.vector_base() + line);
}

std::optional<std::uint8_t> InterruptControllers::AcknowledgeWithSlave() {
  const int slave_line = slave_.PendingLine();
  const int line = master_.PendingLine(slave_line >= 0 ? (1u << kCascadeLine) : 0);
  if (line < 0) return std::nullopt;
  if (line == kCascadeLine && slave_line >= 0) {
    slave_.Acknowledge(slave_line);
    master_.Acknowledge(kCascadeLine);
    return static_cast<std::uint8_t>(slave_.vector_base() + slave_line);
  }
  master_.Acknowledge(line);
  return static_cast<std::uint8_t>(master_.vector_base() + line);
}

}  // namespace sim
