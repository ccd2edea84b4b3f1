#include "sim/port_map.h"

#include <gtest/gtest.h>

#include <vector>

namespace sim {
namespace {

struct Named : BusDevice {
  std::uint8_t Read(std::uint16_t) override { return 0; }
  void Write(std::uint16_t, std::uint8_t) override {}
};

struct Expected {
  std::uint16_t port;
  const BusDevice* device;
  std::uint16_t offset;
};

// An unmapped port, where the open bus answers.
const BusDevice* const kUnmapped = &PortMap::open_bus;

void ExpectRoutes(const PortMap& map, const std::vector<Expected>& cases) {
  for (const auto& expected : cases) {
    const PortMap::Route& route = map.Find(expected.port);
    EXPECT_EQ(route.device, expected.device) << "port " << expected.port;
    if (expected.device != kUnmapped) {
      EXPECT_EQ(route.offset, expected.offset) << "port " << expected.port;
    }
  }
}

// Two boards jumpered to overlapping ports: the one mapped first answers
// where they overlap, and once it is gone the other answers there.
TEST(PortMap, TheFirstMappingOfAPortAnswersUntilItIsUnmapped) {
  PortMap map;
  Named first;
  Named second;
  map.Map(0x300, 16, first);
  map.Map(0x308, 16, second);
  ExpectRoutes(map, {{0x2FF, kUnmapped, 0},
                     {0x300, &first, 0},
                     {0x30F, &first, 15},
                     {0x310, &second, 8},
                     {0x317, &second, 15},
                     {0x318, kUnmapped, 0}});
  map.Unmap({&first});
  ExpectRoutes(map, {{0x300, kUnmapped, 0},
                     {0x307, kUnmapped, 0},
                     {0x308, &second, 0},
                     {0x30F, &second, 7},
                     {0x317, &second, 15}});
}

// A range that runs past the last port, and one across a 256-port page.
TEST(PortMap, RangesEndAtTheLastPortAndCrossPages) {
  PortMap map;
  Named top;
  Named across;
  map.Map(0xFFF8, 16, top);
  map.Map(0x1FE, 4, across);
  ExpectRoutes(map, {{0xFFF7, kUnmapped, 0},
                     {0xFFF8, &top, 0},
                     {0xFFFF, &top, 7},
                     {0x0000, kUnmapped, 0},
                     {0x0007, kUnmapped, 0},
                     {0x01FF, &across, 1},
                     {0x0200, &across, 2},
                     {0x0201, &across, 3},
                     {0x0202, kUnmapped, 0}});
}

}  // namespace
}  // namespace sim
