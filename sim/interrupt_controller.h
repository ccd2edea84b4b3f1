// The two cascaded 8259-style interrupt controllers of an AT: the first at
// ports 32-33 (lines 0-7, vectors 8-15), the second at ports 160-161 (lines
// 8-15, vectors 112-119) cascaded into line 2 of the first.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>

#include "sim/bus_device.h"

namespace sim {

class Pic8259 : public BusDevice {
 public:
  Pic8259(std::uint8_t vector_base, std::uint8_t mask) : vector_base_(vector_base), imr_(mask) {}

  std::uint8_t Read(std::uint16_t offset) override;
  void Write(std::uint16_t offset, std::uint8_t value) override;
  bool ReadsAreQuiet() const override { return true; }

  void Request(int line) { irr_ |= static_cast<std::uint8_t>(1u << line); }
  // The line the chip would present now (fully nested priority), given an
  // extra request bit from a cascaded chip. Line 0 has the highest priority:
  // the lowest request bit, unless a line of higher or equal priority is in service.
  // -1 for none: the processor's acknowledge asks at every interrupt, and a
  // plain number costs it no unpacking.
  int PendingLine(std::uint8_t extra_requests = 0) const {
    const unsigned ready = (irr_ | extra_requests) & ~imr_ & 0xFFu;
    if (ready == 0) return -1;
    const int line = std::countr_zero(ready);
    return (isr_ & ((2u << line) - 1)) != 0 ? -1 : line;
  }
  void Acknowledge(int line) {
    irr_ = static_cast<std::uint8_t>(irr_ & ~(1u << line));
    isr_ = static_cast<std::uint8_t>(isr_ | (1u << line));
  }
  std::uint8_t vector_base() const { return vector_base_; }
  std::uint8_t mask() const { return imr_; }
  std::uint8_t in_service() const { return isr_; }
  std::uint8_t requests() const { return irr_; }

 private:
  std::uint8_t vector_base_;
  std::uint8_t imr_;
  std::uint8_t irr_ = 0;
  std::uint8_t isr_ = 0;
  bool read_isr_ = false;
  int init_step_ = 0;  // ICW2..ICW4 still expected on the odd port
  bool expect_icw4_ = false;
};

class InterruptControllers {
 public:
  InterruptControllers();

  Pic8259& master() { return master_; }
  Pic8259& slave() { return slave_; }
  const Pic8259& master() const { return master_; }
  const Pic8259& slave() const { return slave_; }

  // A device raises request line 0-15. Inline: every conversion's interrupt comes here.
  void Request(int line) {
    if (line < 0 || line > 15) return;
    if (line < 8) {
      master_.Request(line);
    } else {
      slave_.Request(line - 8);
    }
  }
  // The vector of the request the processor would take now, if any.
  std::optional<std::uint8_t> PendingVector() const;
  // Whether any line is requested, masked or not: asked at every dispatch point.
  bool AnyRequest() const { return (master_.requests() | slave_.requests()) != 0; }
  // The processor takes the pending request: it goes in service. Inline for
  // a request of the first chip alone, as the machine takes nearly every
  // interrupt so.
  std::optional<std::uint8_t> Acknowledge() {
    if (slave_.requests() != 0) return AcknowledgeWithSlave();
    const int line = master_.PendingLine();
    if (line < 0) return std::nullopt;
    master_.Acknowledge(line);
    return static_cast<std::uint8_t>(master_.vector_base() + line);
  }

 private:
  static constexpr int kCascadeLine = 2;

  std::optional<std::uint8_t> AcknowledgeWithSlave();

  Pic8259 master_;
  Pic8259 slave_;
};

}  // namespace sim
