/*
 * Resolves ports through a table of 256 pages with 256 routes each, so a lookup is two array
 * steps. The list of mappings, kept in the order they were made, is the record the table is built
 * from. Mapping paints one device's ports onto the pages; unmapping clears the pages and paints
 * the remaining mappings again.
 */
#include "sim/port_map.h"

namespace sim {

namespace {

class OpenBus : public BusDevice {
 public:
  std::uint8_t Read(std::uint16_t) override { return 0xFF; }
  bool ReadsAreQuiet() const override { return true; }
  bool WritesAreQuiet() const override { return true; }
  void Write(std::uint16_t, std::uint8_t) override {}
};

OpenBus open_bus_device;

}  // namespace

BusDevice& PortMap::open_bus = open_bus_device;
const PortMap::Page PortMap::kUnmappedPage{};

PortMap::PortMap() {
  pages_.fill(&kUnmappedPage);
}

void PortMap::Map(std::uint16_t first_port, std::uint16_t port_count, BusDevice& device) {
  mappings_.push_back(Mapping{first_port, port_count, &device});
  Claim(mappings_.back());
}

void PortMap::Unmap(const std::unordered_set<const BusDevice*>& devices) {
  std::erase_if(mappings_, [&](const Mapping& m) { return devices.contains(m.device); });
  // Ports an unmapped device shadowed go back to the next mapping in order.
  for (auto& page : mapped_pages_) page.reset();
  pages_.fill(&kUnmappedPage);
  for (const auto& mapping : mappings_) Claim(mapping);
}

void PortMap::Claim(const Mapping& mapping) {
  const bool quiet_reads = mapping.device->ReadsAreQuiet();
  const bool quiet_writes = mapping.device->WritesAreQuiet();
  // Held in an int because first + count can pass 0xFFFF, where a 16-bit port would wrap to 0; the
  // ports beyond are dropped.
  const int end = static_cast<int>(mapping.first) + mapping.count;
  for (int port = mapping.first; port < end && port <= 0xFFFF; ++port) {
    const auto number = static_cast<std::size_t>(port >> 8);
    auto& page = mapped_pages_[number];
    if (!page) {
      page = std::make_unique<Page>();
      pages_[number] = page.get();
    }
    Route& route = (*page)[static_cast<std::size_t>(port & 0xFF)];
    // The offset still counts from this mapping's own base when an earlier one holds its first
    // ports: base 0x300 gives port 0x305 offset 5.
    if (route.device == &open_bus) {
      route = Route{mapping.device, static_cast<std::uint16_t>(port - mapping.first), quiet_reads,
                    quiet_writes};
    }
  }
}

}  // namespace sim
