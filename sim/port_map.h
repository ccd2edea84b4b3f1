// The I/O bus's address decoding: which device answers at each port, and at
// which offset from its base. A port where two mappings overlap belongs to
// the one mapped first; an unmapped port is the open bus, which reads 0xFF
// and ignores writes, so a bus cycle never asks whether a device is there.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "sim/bus_device.h"

namespace sim {

class PortMap {
 public:
  // What answers at a port nothing is mapped to. Its kind stays out of sight
  // here, so the compiler does not guess it at every bus cycle.
  static BusDevice& open_bus;

  struct Route {
    BusDevice* device = &open_bus;
    std::uint16_t offset = 0;
    // The device's ReadsAreQuiet and WritesAreQuiet, asked once at mapping.
    bool quiet_reads = true;
    bool quiet_writes = true;
  };

  PortMap();
  PortMap(const PortMap&) = delete;
  PortMap& operator=(const PortMap&) = delete;

  void Map(std::uint16_t first_port, std::uint16_t port_count, BusDevice& device);
  // Removes every mapping of the given devices in one pass over the table.
  void Unmap(const std::unordered_set<const BusDevice*>& devices);

  // Inline: every bus cycle decodes its port.
  const Route& Find(std::uint16_t port) const { return (*pages_[port >> 8])[port & 0xFF]; }

 private:
  struct Mapping {
    std::uint16_t first;
    std::uint16_t count;
    BusDevice* device;
  };
  // A table of every port, in pages of 256; a page where nothing is mapped
  // is the one empty page.
  using Page = std::array<Route, 256>;
  static const Page kUnmappedPage;

  // Gives the mapping's ports that no earlier mapping holds to its device.
  void Claim(const Mapping& mapping);

  std::vector<Mapping> mappings_;  // in the order they were mapped
  std::array<const Page*, 256> pages_;
  std::array<std::unique_ptr<Page>, 256> mapped_pages_;
};

}  // namespace sim
