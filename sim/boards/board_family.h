// The board families as data: one row per type code, read by the one
// implementation of each kind of device.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

enum class DeviceKind {
  RegisterBoard,  // analog section and counter chips on the bus (90-96, C0-C9, D0, E0-EA, B0, F0,
                  // F1)
  CommandBoard,   // 80-82
  AnalogModule,   // 00-05, 10-13 behind a host interface
  CounterModule,  // 70 behind a host interface
};

struct BoardFamily {
  // A row names what the board has; what it leaves out, the board has not.
  std::uint8_t first_type;
  std::uint8_t last_type;
  DeviceKind kind;
  std::uint16_t port_count = 0;                        // ports from the base that the board decodes
  std::optional<std::uint16_t> analog = std::nullopt;  // offset of the analog section
  std::vector<std::uint16_t> counters = {};            // offsets of its 8253-style chips
  std::uint8_t channel_mask = 0;                       // multiplexer inputs the board decodes
  int largest_gain_code = 0;
  std::uint8_t overrun_bit = 0;  // status bit of an overrun in the analog section
  bool board_status = false;     // status at the base, interrupt acknowledge at base+7
  // A host interface: the offset of its module window.
  std::optional<std::uint16_t> window = std::nullopt;
};

// The row for a type code, or nothing when the type is not modelled.
const BoardFamily* FindBoardFamily(std::uint16_t type_code);

}  // namespace sim
