#include "sim/boards/external_pacer.h"

#include <cmath>

namespace sim {

ExternalPacer::ExternalPacer(Machine& machine, double hertz)
    : machine_(machine),
      period_(static_cast<Nanoseconds>(std::llround(static_cast<double>(kSecond) / hertz))),
      started_at_(machine.Now()) {}

ExternalPacer::~ExternalPacer() {
  machine_.Events().Cancel(event_);
}

void ExternalPacer::Connect(PulseLine::Listener listener) {
  // Pulses nobody is wired to change nothing: the events start with the first input.
  if (event_ == 0) {
    const Nanoseconds periods_past = (machine_.Now() - started_at_) / period_;
    Schedule(started_at_ + (periods_past + 1) * period_);
  }
  output_.Connect(std::move(listener));
}

void ExternalPacer::Schedule(Nanoseconds due) {
  event_ = machine_.Events().Schedule(due, [this, due] {
    Schedule(due + period_);
    output_.Pulse();
  });
}

}  // namespace sim
