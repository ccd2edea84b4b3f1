#include "sim/boards/board_family.h"

namespace sim {

namespace {

using Kind = DeviceKind;

// The analog sections report an error or an overrun in status bit 7; type 95
// reports its overruns in bit 4. The C and E boards keep their board status
// at the base; the E and F boards are host interfaces too.
const std::vector<BoardFamily>& Families() {
  static const std::vector<BoardFamily> families = {
      {0x00, 0x05, Kind::AnalogModule, 0, std::nullopt, {}, 0x7F, 3, 0x80, false, std::nullopt},
      {0x10, 0x13, Kind::AnalogModule, 0, std::nullopt, {}, 0x7F, 7, 0x80, false, std::nullopt},
      {0x70, 0x70, Kind::CounterModule, 0, std::nullopt, {}, 0, 0, 0, false, std::nullopt},
      {0x80, 0x80, Kind::CommandBoard, 12, 0, {}, 0x07, 0, 0, false, std::nullopt},
      {0x81, 0x81, Kind::CommandBoard, 12, 0, {8}, 0x1F, 115, 0, false, std::nullopt},
      {0x82, 0x82, Kind::CommandBoard, 12, 0, {8}, 0x07, 3, 0, false, std::nullopt},
      {0x90, 0x90, Kind::RegisterBoard, 4, 0, {}, 0x07, 3, 0x80, false, std::nullopt},
      {0x91, 0x91, Kind::RegisterBoard, 16, 8, {12}, 0x0F, 0, 0x80, false, std::nullopt},
      {0x92, 0x92, Kind::RegisterBoard, 16, 8, {12}, 0x0F, 3, 0x80, false, std::nullopt},
      {0x93, 0x93, Kind::RegisterBoard, 4, 0, {}, 0x07, 3, 0x80, false, std::nullopt},
      {0x94, 0x94, Kind::RegisterBoard, 4, 0, {}, 0x7F, 3, 0x80, false, std::nullopt},
      {0x95, 0x95, Kind::RegisterBoard, 16, 8, {12}, 0x07, 1, 0x10, false, std::nullopt},
      {0x96, 0x96, Kind::RegisterBoard, 8, 0, {4}, 0x07, 3, 0x80, false, std::nullopt},
      {0xB0, 0xB0, Kind::RegisterBoard, 16, std::nullopt, {4, 8, 12}, 0, 0, 0, false, std::nullopt},
      {0xC0, 0xC0, Kind::RegisterBoard, 24, 16, {20}, 0x1F, 3, 0x80, true, std::nullopt},
      {0xC1, 0xC1, Kind::RegisterBoard, 24, 16, {20}, 0x0F, 3, 0x80, true, std::nullopt},
      {0xC8, 0xC8, Kind::RegisterBoard, 24, 16, {20}, 0x1F, 3, 0x80, true, std::nullopt},
      {0xC9, 0xC9, Kind::RegisterBoard, 24, 16, {20}, 0x0F, 3, 0x80, true, std::nullopt},
      // The reset of this board also writes a chip's worth of ports at base+16;
      // the board decodes them and ignores them.
      {0xD0, 0xD0, Kind::RegisterBoard, 20, 8, {12}, 0x07, 0, 0x80, false, std::nullopt},
      {0xE0, 0xE1, Kind::RegisterBoard, 32, 16, {20}, 0x7F, 3, 0x80, true, 24},
      {0xE2, 0xE2, Kind::RegisterBoard, 32, 16, {20}, 0x7F, 0, 0x80, true, 24},
      {0xE8, 0xE9, Kind::RegisterBoard, 32, 16, {20}, 0x7F, 3, 0x80, true, 24},
      {0xEA, 0xEA, Kind::RegisterBoard, 32, 16, {20}, 0x7F, 0, 0x80, true, 24},
      {0xF0, 0xF1, Kind::RegisterBoard, 16, std::nullopt, {}, 0, 0, 0, true, 8},
  };
  return families;
}

}  // namespace

const BoardFamily* FindBoardFamily(std::uint16_t type_code) {
  for (const BoardFamily& family : Families()) {
    if (type_code >= family.first_type && type_code <= family.last_type) return &family;
  }
  return nullptr;
}

}  // namespace sim
