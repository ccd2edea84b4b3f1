// The reset sequences of the device types, sent exactly in the order listed:
// the command and register-pointer values are the devices' own.
#pragma once

#include "daq/board_registers.h"
#include "daq/command_board.h"
#include "daq/device_types.h"

namespace daq::reset {

using Action = ResetStep::Action;

// With `value` left out the step writes 0, so W(1) clears offset 1. Members not named here keep
// the defaults ResetStep gives them.
constexpr ResetStep W(std::uint8_t offset, std::uint16_t value = 0) {
  return {.Do = Action::Write, .Offset = offset, .Value = value};
}
constexpr ResetStep R(std::uint8_t offset) {
  return {.Do = Action::Read, .Offset = offset};
}
// The offsets handed in below are all multiples of four, from 4 to 20, and the step comes after
// the port reads in every table that has any.
constexpr ResetStep Chip(std::uint8_t offset) {
  return {.Do = Action::CounterChip, .Offset = offset};
}
constexpr ResetStep PowerOn() {
  return {.Do = Action::PowerOnValue};
}
// Fills the same two members as W; the action alone decides that the value goes through a host
// instead of straight to a port, so HW and W must not be swapped in a table.
constexpr ResetStep HW(std::uint8_t reg, std::uint16_t value) {
  return {.Do = Action::HostWrite, .Offset = reg, .Value = value};
}
constexpr ResetStep HR(std::uint8_t reg) {
  return {.Do = Action::HostRead, .Offset = reg};
}
// Takes the step by value and marks the copy, so any step can be wrapped in place, whether built
// by a helper above or written out in braces.
constexpr ResetStep Only(ResetCaller caller, ResetStep step) {
  step.OnlyFor = caller;
  return step;
}

// The same pair of accesses as a module stop for channel 0 and gain 0: control word 0, then a read
// of the result register.
inline constexpr ResetStep AnalogModule[] = {HW(0, 0), HR(2)};
inline constexpr ResetStep Type20[] = {HW(0, 0), HW(2, 0), HW(4, 0), HW(6, 0)};
inline constexpr ResetStep Type30[] = {HR(0)};
inline constexpr ResetStep Type50[] = {HW(0, 0)};
// The counter module's command and register-pointer sequence.
inline constexpr ResetStep Type70[] = {
    HW(0, 65535), HW(0, 65375), HW(0, 65303), HW(0, 65519), HW(0, 65529), HW(0, 65303),
    HW(2, 60144), HW(0, 65503), HW(0, 65281), HW(2, 0),     HW(2, 0),     HW(2, 0),
    HW(0, 65282), HW(2, 0),     HW(2, 0),     HW(2, 0),     HW(0, 65283), HW(2, 0),
    HW(2, 0),     HW(2, 0),     HW(0, 65284), HW(2, 0),     HW(2, 0),     HW(2, 0),
    HW(0, 65285), HW(2, 0),     HW(2, 0),     HW(2, 0),     HW(0, 65512)};

// Handed to the SaveLevel step as its value. As a mask it keeps bits 0 to 2, so 0x85 would leave
// 5.
inline constexpr std::uint8_t LevelBits = 0x07;
// The command-driven board keeps the interrupt level it was jumpered with
// across the program's use: INIT notes it, ARESTORE puts it back.
inline constexpr ResetStep CommandBoard[] = {
    Only(ResetCaller::Init,
         {.Do = Action::SaveLevel, .Offset = InterruptLevel, .Value = LevelBits}),
    Only(ResetCaller::Init, {.Do = Action::MaskLine}),
    W(BoardCommand, CommandReset),
    W(InterruptLevel),
    W(BoardConfig),
    W(BoardGain),
    W(FirstChannel),
    W(LastChannel),
    // A board that never gets ready is left as it is.
    {.Do = Action::WaitUntilSet, .Offset = BoardCommand, .Value = CommandReadyBit},
    R(ResultWord),
    R(ResultWordHigh),
    Chip(8),
    Only(ResetCaller::Arestore, {.Do = Action::RestoreLevel, .Offset = InterruptLevel}),
    Only(ResetCaller::Arestore, {.Do = Action::UnmaskLine}),
};

// Channel and control are cleared and then the result is read, high byte before low, which is the
// order StopRegisterDriven uses. A change to one should be weighed against the other.
inline constexpr ResetStep Type90[] = {W(1), W(0), R(3), R(2)};
// The analog section of this type starts at offset 8, so W(9), W(8), R(11), R(10) are the four
// steps of type 90 moved up by 8.
inline constexpr ResetStep Type91[] = {W(0), W(9), W(8), R(11), R(10), Chip(12)};
// Type 90's four steps, followed by the counter chip at offset 4.
inline constexpr ResetStep Type96[] = {W(1), W(0), R(3), R(2), Chip(4)};
// Eight clears taken in pairs, the odd offset of each pair before the even one.
inline constexpr ResetStep Type98[] = {W(1), W(0), W(3), W(2), W(5), W(4), W(7), W(6)};
inline constexpr ResetStep TypeA0[] = {W(5), W(7), W(0), W(1), W(2), W(3), R(0), R(1), R(2), R(3)};
inline constexpr ResetStep TypeA1[] = {W(5)};
// Offset 3 is written many times over and also read between writes, so repeated steps are not
// redundant and must not be merged or reordered. W(3) and W(3, 0) build equal steps.
inline constexpr ResetStep TypeA2[] = {
    R(3),    W(3),      R(3),     W(3, 0),  W(3, 1),   W(3, 0),  W(1),      W(0),    W(5),     W(4),
    W(3, 6), W(3, 242), W(2, 60), W(3, 35), W(3, 255), W(3, 43), W(3, 255), W(3, 1), W(3, 132)};
// The first 19 steps are exactly those of TypeA2; eleven more follow from W(2, 48) on. A change to
// the common part has to be made in both tables.
inline constexpr ResetStep TypeA3[] = {
    R(3),      W(3),     R(3),      W(3, 0),   W(3, 1),  W(3, 0),   W(1),      W(0),
    W(5),      W(4),     W(3, 6),   W(3, 242), W(2, 60), W(3, 35),  W(3, 255), W(3, 43),
    W(3, 255), W(3, 1),  W(3, 132), W(2, 48),  W(3, 30), W(3, 194), W(3, 26),  W(3, 8),
    W(3, 27),  W(3, 35), W(3, 1),   W(3, 148), W(3, 12), W(3, 6)};
inline constexpr ResetStep TypeB0[] = {W(0), Chip(4), Chip(8), Chip(12)};
// TypeC1 is this table without the writes to 13, 12, 15 and 14; all other steps and their order
// agree. PowerOn stands last in both, after the counter chip.
inline constexpr ResetStep TypeC0[] = {W(0),  W(1),  W(7),  R(2),     W(8),     W(9),  W(10),
                                       W(11), W(13), W(12), W(15),    W(14),    W(17), W(16),
                                       W(18), R(19), R(18), Chip(20), PowerOn()};
inline constexpr ResetStep TypeC1[] = {W(0),  W(1),  W(7),  R(2),  W(8),  W(9),     W(10),    W(11),
                                       W(17), W(16), W(18), R(19), R(18), Chip(20), PowerOn()};
// Offsets 9, 8, 11 and 10 follow the order of type 91, with one more write to 10 before the reads;
// offset 10 is thus both written and read.
inline constexpr ResetStep TypeD0[] = {W(0), W(1),  W(2),  W(3),  W(9),
                                       W(8), W(10), R(11), R(10), Chip(16)};
// INIT has just set the host interface up; only ARESTORE switches it off.
inline constexpr ResetStep HostInterface[] = {Only(ResetCaller::Arestore, W(0)),
                                              Only(ResetCaller::Arestore, W(1))};

}  // namespace daq::reset
