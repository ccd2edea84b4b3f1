#include "daq/device_types.h"

#include <initializer_list>
#include <utility>

namespace daq {

namespace {

using TypeRange = std::pair<int, int>;  // first and last type code, inclusive

struct MaskRow {
  std::initializer_list<TypeRange> types;
  std::uint32_t mask;
};

constexpr std::array<std::uint32_t, 256> BuildMasks(std::initializer_list<MaskRow> rows) {
  std::array<std::uint32_t, 256> masks{};
  for (const auto& row : rows) {
    for (const auto& [first, last] : row.types) {
      for (int type = first; type <= last; ++type) masks[type] = row.mask;
    }
  }
  return masks;
}

constexpr std::array<TypeTraits, 256> BuildTraits() {
  std::array<TypeTraits, 256> traits{};
  const auto each = [&traits](std::initializer_list<TypeRange> types, auto&& apply) {
    for (const auto& [first, last] : types) {
      for (int type = first; type <= last; ++type) apply(traits[type]);
    }
  };
  const auto family = [](AnalogFamily analog, std::uint16_t offset) {
    return [=](TypeTraits& row) {
      row.Analog = analog;
      row.AnalogOffset = offset;
    };
  };
  const auto limits = [](std::uint16_t last_channel, std::uint16_t largest_gain) {
    return [=](TypeTraits& row) {
      row.HasRequestLimits = true;
      row.LastChannel = last_channel;
      row.LargestGain = largest_gain;
    };
  };
  const auto counter = [](CounterKind kind, std::uint16_t offset, std::uint16_t last) {
    return [=](TypeTraits& row) {
      row.Counter = kind;
      row.CounterOffset = offset;
      row.LastCounter = last;
      row.HasCounterLimit = true;
    };
  };

  each({{0x00, 0x05}, {0x10, 0x13}}, family(AnalogFamily::Module, 0));
  each({{0x90, 0x90}, {0x93, 0x94}, {0x96, 0x96}}, family(AnalogFamily::RegisterDriven, 0));
  each({{0x80, 0x82}}, family(AnalogFamily::CommandDriven, 0));
  each({{0x91, 0x92}, {0x95, 0x95}, {0xD0, 0xD0}}, family(AnalogFamily::RegisterDriven, 8));
  each({{0xC0, 0xC1}, {0xC8, 0xC9}, {0xE0, 0xE2}, {0xE8, 0xEA}},
       family(AnalogFamily::RegisterDriven, 16));

  each({{0x00, 0x05}}, limits(127, 3));
  each({{0x10, 0x13}}, limits(127, 7));
  each({{0x80, 0x80}}, limits(7, 0));
  each({{0x81, 0x81}}, limits(31, 115));
  each({{0x82, 0x82}}, limits(7, 3));
  each({{0x90, 0x90}, {0x93, 0x93}}, limits(7, 3));
  each({{0x91, 0x91}}, limits(15, 0));
  each({{0x92, 0x92}}, limits(15, 3));
  each({{0x94, 0x94}}, limits(127, 3));
  each({{0x95, 0x95}}, limits(7, 1));
  each({{0x96, 0x96}}, limits(7, 3));
  each({{0xC0, 0xC0}, {0xC8, 0xC8}}, limits(31, 3));
  each({{0xC1, 0xC1}, {0xC9, 0xC9}}, limits(15, 3));
  each({{0xD0, 0xD0}}, limits(7, 0));
  each({{0xE0, 0xE1}, {0xE8, 0xE9}}, limits(127, 3));
  each({{0xE2, 0xE2}, {0xEA, 0xEA}}, limits(127, 0));

  // Type 95 flags an overrun in bit 4 as well as bit 7.
  traits[0x95].StatusErrorBits = 0x90;
  each({{0x90, 0x90},
        {0x93, 0x94},
        {0xC0, 0xC1},
        {0xC8, 0xC9},
        {0xD0, 0xD0},
        {0xE0, 0xE2},
        {0xE8, 0xEA}},
       [](TypeTraits& row) { row.StopChannelMask = 127; });
  each({{0x91, 0x92}, {0x95, 0x96}}, [](TypeTraits& row) { row.StopChannelMask = 15; });

  each({{0x81, 0x82}}, counter(CounterKind::Chip8253, 8, 2));
  each({{0x91, 0x92}, {0x95, 0x95}, {0xD0, 0xD0}}, counter(CounterKind::Chip8253, 12, 2));
  each({{0x96, 0x96}}, counter(CounterKind::Chip8253, 4, 2));
  each({{0xB0, 0xB0}}, counter(CounterKind::ThreeChips, 4, 8));
  each({{0xC0, 0xC1}, {0xC8, 0xC9}, {0xE0, 0xE2}, {0xE8, 0xEA}},
       counter(CounterKind::Chip8253, 20, 2));
  each({{0xA3, 0xA4}}, counter(CounterKind::IndexedTimer, 3, 0));
  each({{0x70, 0x70}}, counter(CounterKind::FiveCounterModule, 0, 4));
  return traits;
}

constexpr std::array<TypeTraits, 256> Traits = BuildTraits();
constexpr TypeTraits NoTraits{};

}  // namespace

const std::array<std::uint32_t, 256> TypeOperations = BuildMasks({
    {{{0x00, 0x05}, {0x10, 0x13}}, 0x00000003},
    {{{0x20, 0x21}}, 0x00000008},
    {{{0x30, 0x33}}, 0x00000040},
    {{{0x41, 0x42}}, 0x000000C0},
    {{{0x50, 0x55}}, 0x00000240},
    {{{0x60, 0x60}}, 0x000006C0},
    {{{0x70, 0x70}}, 0x00009000},
    {{{0x80, 0x80}}, 0x00000007},
    {{{0x81, 0x82}}, 0x00009007},
    {{{0x90, 0x90}, {0x93, 0x94}}, 0x00000003},
    {{{0x91, 0x92}, {0x95, 0x95}}, 0x00009247},
    {{{0x96, 0x96}}, 0x00009007},
    {{{0x98, 0x98}}, 0x00000008},
    {{{0xA0, 0xA0}, {0xA2, 0xA2}, {0xA6, 0xA6}}, 0x000002C0},
    {{{0xA1, 0xA1}}, 0x00000FC0},
    {{{0xA3, 0xA4}}, 0x000082C0},
    {{{0xA5, 0xA5}, {0xA7, 0xA7}}, 0x00000240},
    {{{0xB0, 0xB0}}, 0x00009000},
    {{{0xC0, 0xC0}, {0xC8, 0xC8}}, 0x0000924F},
    {{{0xC1, 0xC1}, {0xC9, 0xC9}}, 0x00009247},
    {{{0xD0, 0xD0}}, 0x00009241},
    {{{0xE0, 0xE2}}, 0x8000924B},
    {{{0xE8, 0xEA}}, 0x8000924F},
    {{{0xF0, 0xF1}}, 0x80000000},
});

const std::array<std::uint32_t, 256> TypeModes = BuildMasks({
    {{{0x00, 0x05},
      {0x10, 0x13},
      {0x80, 0x80},
      {0x90, 0x96},
      {0xC0, 0xC1},
      {0xC8, 0xC9},
      {0xE0, 0xE2},
      {0xE8, 0xEA}},
     3},
    {{{0x81, 0x81}}, 21},
    {{{0x82, 0x82}}, 127},
    {{{0xD0, 0xD0}}, 1},
});

std::uint32_t OperationsOf(std::uint16_t type_code) {
  return type_code < TypeOperations.size() ? TypeOperations[type_code] : 0;
}

std::uint32_t ModesOf(std::uint16_t type_code) {
  return type_code < TypeModes.size() ? TypeModes[type_code] : 0;
}

std::uint32_t TriggerModeBit(int trigger_mode) {
  return trigger_mode == 5 ? 64u : 1u << trigger_mode;
}

const TypeTraits& TraitsOf(std::uint16_t type_code) {
  return type_code < Traits.size() ? Traits[type_code] : NoTraits;
}

}  // namespace daq
