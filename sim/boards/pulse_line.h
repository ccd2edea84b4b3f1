// A wire between chips. The chip that drives it pulses it; the chips wired to
// it react. Chips never reach into each other, only into their lines.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sim {

class PulseLine {
 public:
  using Listener = std::function<void()>;

  void Connect(Listener listener) { listeners_.push_back(std::move(listener)); }
  void Pulse() const {
    for (const auto& listener : listeners_) listener();
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace sim
