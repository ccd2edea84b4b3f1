#include "sim/boards/external_pacer.h"

#include <cmath>

namespace sim {

ExternalPacer::ExternalPacer(Machine& machine, double hertz)
    : machine_(machine),
      period_(static_cast<Nanoseconds>(std::llround(static_cast<double>(kSecond) / hertz))) {
  Schedule(machine_.Now() + period_);
}

ExternalPacer::~ExternalPacer() {
  machine_.Events().Cancel(event_);
}

void ExternalPacer::Schedule(Nanoseconds due) {
  event_ = machine_.Events().Schedule(due, [this, due] {
    Schedule(due + period_);
    output_.Pulse();
  });
}

}  // namespace sim
