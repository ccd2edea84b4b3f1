#include "daq/device_reset.h"

#include <initializer_list>
#include <span>

#include "daq/board_wait.h"
#include "daq/host_access.h"
#include "daq/interrupt_controllers.h"
#include "platform/io_ports.h"
#include "platform/services.h"

namespace daq {

namespace {

enum class StepKind : std::uint8_t { Write, Read, CounterChip, PowerOnValue, HostWrite, HostRead };

// One step of a reset sequence; offsets are from BasePort, or module registers.
struct ResetStep {
  StepKind Kind;
  std::uint8_t Offset;
  std::uint16_t Value = 0;
};

constexpr ResetStep W(std::uint8_t offset, std::uint16_t value = 0) {
  return {StepKind::Write, offset, value};
}
constexpr ResetStep R(std::uint8_t offset) {
  return {StepKind::Read, offset};
}
constexpr ResetStep Chip(std::uint8_t offset) {
  return {StepKind::CounterChip, offset};
}
constexpr ResetStep PowerOn() {
  return {StepKind::PowerOnValue, 0};
}
constexpr ResetStep HW(std::uint8_t reg, std::uint16_t value) {
  return {StepKind::HostWrite, reg, value};
}
constexpr ResetStep HR(std::uint8_t reg) {
  return {StepKind::HostRead, reg};
}

constexpr ResetStep AnalogModule[] = {HW(0, 0), HR(2)};
constexpr ResetStep Type20[] = {HW(0, 0), HW(2, 0), HW(4, 0), HW(6, 0)};
constexpr ResetStep Type30[] = {HR(0)};
constexpr ResetStep Type50[] = {HW(0, 0)};
// The counter module's command and register-pointer sequence, as the module expects it.
constexpr ResetStep Type70[] = {
    HW(0, 65535), HW(0, 65375), HW(0, 65303), HW(0, 65519), HW(0, 65529), HW(0, 65303),
    HW(2, 60144), HW(0, 65503), HW(0, 65281), HW(2, 0),     HW(2, 0),     HW(2, 0),
    HW(0, 65282), HW(2, 0),     HW(2, 0),     HW(2, 0),     HW(0, 65283), HW(2, 0),
    HW(2, 0),     HW(2, 0),     HW(0, 65284), HW(2, 0),     HW(2, 0),     HW(2, 0),
    HW(0, 65285), HW(2, 0),     HW(2, 0),     HW(2, 0),     HW(0, 65512)};
constexpr ResetStep Type90[] = {W(1), W(0), R(3), R(2)};
constexpr ResetStep Type91[] = {W(0), W(9), W(8), R(11), R(10), Chip(12)};
constexpr ResetStep Type96[] = {W(1), W(0), R(3), R(2), Chip(4)};
constexpr ResetStep Type98[] = {W(1), W(0), W(3), W(2), W(5), W(4), W(7), W(6)};
constexpr ResetStep TypeA0[] = {W(5), W(7), W(0), W(1), W(2), W(3), R(0), R(1), R(2), R(3)};
constexpr ResetStep TypeA1[] = {W(5)};
constexpr ResetStep TypeA2[] = {
    R(3),    W(3),      R(3),     W(3, 0),  W(3, 1),   W(3, 0),  W(1),      W(0),    W(5),     W(4),
    W(3, 6), W(3, 242), W(2, 60), W(3, 35), W(3, 255), W(3, 43), W(3, 255), W(3, 1), W(3, 132)};
constexpr ResetStep TypeA3[] = {R(3),      W(3),     R(3),      W(3, 0),   W(3, 1),   W(3, 0),
                                W(1),      W(0),     W(5),      W(4),      W(3, 6),   W(3, 242),
                                W(2, 60),  W(3, 35), W(3, 255), W(3, 43),  W(3, 255), W(3, 1),
                                W(3, 132), W(2, 48), W(3, 30),  W(3, 194), W(3, 26),  W(3, 8),
                                W(3, 27),  W(3, 35), W(3, 1),   W(3, 148), W(3, 12),  W(3, 6)};
constexpr ResetStep TypeB0[] = {W(0), Chip(4), Chip(8), Chip(12)};
constexpr ResetStep TypeC0[] = {W(0),  W(1),  W(7),  R(2),     W(8),     W(9),  W(10),
                                W(11), W(13), W(12), W(15),    W(14),    W(17), W(16),
                                W(18), R(19), R(18), Chip(20), PowerOn()};
constexpr ResetStep TypeC1[] = {W(0),  W(1),  W(7),  R(2),  W(8),  W(9),     W(10),    W(11),
                                W(17), W(16), W(18), R(19), R(18), Chip(20), PowerOn()};
constexpr ResetStep TypeF0Arestore[] = {W(0), W(1)};
constexpr ResetStep TypeD0[] = {W(0), W(1), W(2), W(3), W(9), W(8), W(10), R(11), R(10), Chip(16)};

bool In(std::uint16_t type, int first, int last) {
  return type >= first && type <= last;
}

std::span<const ResetStep> SequenceOf(std::uint16_t type) {
  if (In(type, 0x00, 0x05) || In(type, 0x10, 0x13)) return AnalogModule;
  if (In(type, 0x20, 0x21)) return Type20;
  if (In(type, 0x30, 0x33) || In(type, 0x41, 0x42)) return Type30;
  if (In(type, 0x50, 0x54) || type == 0x60) return Type50;
  if (type == 0x70) return Type70;
  if (type == 0x90 || In(type, 0x93, 0x94)) return Type90;
  if (In(type, 0x91, 0x92) || type == 0x95) return Type91;
  if (type == 0x96) return Type96;
  if (type == 0x98) return Type98;
  if (type == 0xA0) return TypeA0;
  if (type == 0xA1) return TypeA1;
  if (In(type, 0xA3, 0xA4)) return TypeA3;
  if (In(type, 0xA2, 0xA7)) return TypeA2;
  if (type == 0xB0) return TypeB0;
  if (type == 0xC0 || type == 0xC8 || In(type, 0xE0, 0xE2) || In(type, 0xE8, 0xEA)) return TypeC0;
  if (type == 0xC1 || type == 0xC9) return TypeC1;
  if (type == 0xD0) return TypeD0;
  return {};
}

void RunSequence(const DeviceEntry& entry, std::span<const ResetStep> steps) {
  auto& ports = platform::Ports();
  const std::uint16_t base = entry.BasePort;
  for (const ResetStep& step : steps) {
    switch (step.Kind) {
      case StepKind::Write:
        ports.OutByte(base + step.Offset, static_cast<std::uint8_t>(step.Value));
        break;
      case StepKind::Read:
        ports.InByte(base + step.Offset);
        break;
      case StepKind::CounterChip:
        ResetCounterChip(base + step.Offset);
        break;
      case StepKind::PowerOnValue:
        ports.OutByte(base, static_cast<std::uint8_t>(entry.PowerOnValue & 0xFF));
        ports.OutByte(base + 1, static_cast<std::uint8_t>(entry.PowerOnValue >> 8));
        break;
      case StepKind::HostWrite:
        HostWriteWord(entry, step.Offset, step.Value);
        break;
      case StepKind::HostRead: {
        std::uint16_t discarded = 0;
        HostReadWord(entry, step.Offset, discarded);
        break;
      }
    }
  }
}

constexpr std::uint8_t ReadyBit = 0x10;
constexpr std::uint8_t LevelBits = 0x07;

// The command-driven board keeps its interrupt level across the program's
// use: INIT notes it, ARESTORE puts it back.
void ResetCommandBoard(DeviceEntry& entry, ResetCaller caller) {
  auto& ports = platform::Ports();
  const std::uint16_t base = entry.BasePort;
  if (caller == ResetCaller::Init) {
    entry.SavedLevel = ports.InByte(base + 1) & LevelBits;
    MaskAtMaster(entry.IrqNumber);
  }
  ports.OutByte(base, 239);
  for (int offset = 1; offset <= 5; ++offset) ports.OutByte(base + offset, 0);
  WaitForStatusBits(base, ReadyBit);  // a board that never gets ready is left as it is
  ports.InByte(base + 6);
  ports.InByte(base + 7);
  ResetCounterChip(base + 8);
  if (caller == ResetCaller::Arestore) {
    ports.OutByte(base + 1, static_cast<std::uint8_t>(entry.SavedLevel));
    UnmaskAtMaster(entry.IrqNumber);
  }
}

}  // namespace

void ResetCounterChip(std::uint16_t chip) {
  auto& ports = platform::Ports();
  for (const std::uint8_t control : {48, 112, 176}) ports.OutByte(chip + 3, control);
  for (int pass = 0; pass < 2; ++pass) {
    for (int counter = 0; counter < 3; ++counter) ports.OutByte(chip + counter, 255);
  }
}

void ResetDevice(DeviceEntry& entry, ResetCaller caller) {
  const std::uint16_t type = entry.TypeCode;
  if (In(type, 0x80, 0x82)) {
    ResetCommandBoard(entry, caller);
  } else if (In(type, 0xF0, 0xF1)) {
    // INIT has just set the host interface up; only ARESTORE switches it off.
    if (caller == ResetCaller::Arestore) RunSequence(entry, TypeF0Arestore);
  } else {
    RunSequence(entry, SequenceOf(type));
  }
}

}  // namespace daq
