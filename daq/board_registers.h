// The registers the driver programs, as offsets from the port of the part of
// the board that holds them.
#pragma once

#include <cstdint>

namespace daq {

// The analog section of a register-driven board, from P.
inline constexpr std::uint16_t AnalogControl = 0;  // write: control byte; read: bit 7 done
inline constexpr std::uint16_t AnalogChannel = 1;  // write: channel of the next conversion
inline constexpr std::uint16_t AnalogStatus = 1;   // read: error or overrun, another source
inline constexpr std::uint16_t ResultLow = 2;
inline constexpr std::uint16_t ResultHigh = 3;

// A command-driven board, from P.
inline constexpr std::uint16_t BoardCommand = 0;  // write: command; read: status
inline constexpr std::uint16_t InterruptLevel = 1;
inline constexpr std::uint16_t BoardConfig = 2;
inline constexpr std::uint16_t BoardGain = 3;
inline constexpr std::uint16_t FirstChannel = 4;  // or the only channel
inline constexpr std::uint16_t LastChannel = 5;
inline constexpr std::uint16_t ResultWord = 6;  // one 16-bit input
inline constexpr std::uint16_t ResultWordHigh = 7;

// A board's status and its host interface, from BasePort.
inline constexpr std::uint16_t BoardStatus =
    0;  // read: interrupt pending, from a module, host error
inline constexpr std::uint16_t PowerOnLow = 0;  // the first register pair takes the power-on value
inline constexpr std::uint16_t PowerOnHigh = 1;
inline constexpr std::uint16_t SlotSelect =
    2;  // write: selects a module; read: the one that interrupted
inline constexpr std::uint16_t HostAddressLow = 4;
inline constexpr std::uint16_t HostAddressHigh = 5;
inline constexpr std::uint16_t InterruptAcknowledge = 7;

// An 8253-style chip, from its port: counters 0-2, then the control register.
inline constexpr std::uint16_t ChipControl = 3;

// An indexed timer, from its port: an index register written before each value.
inline constexpr std::uint8_t TimerHighIndex = 26;
inline constexpr std::uint8_t TimerLowIndex = 27;

// A module's 16-bit registers through its host; each one's high byte is at
// the next port of the window.
inline constexpr std::uint16_t ModuleControl = 0;  // write: control word; read: status word
inline constexpr std::uint16_t ModuleResult = 2;
inline constexpr std::uint16_t ModuleCommand = 0;  // the five-counter module
inline constexpr std::uint16_t ModuleData = 2;
inline constexpr std::uint16_t WindowHighByte = 1;

}  // namespace daq
