// The laboratory's pulse generator wired to the trigger input of boards and
// modules whose conversions the driver cannot pace with a counter of its own.
#pragma once

#include "sim/boards/pulse_line.h"
#include "sim/machine.h"

namespace sim {

class ExternalPacer {
 public:
  // The generator runs from now on, a pulse each period.
  ExternalPacer(Machine& machine, double hertz);
  ~ExternalPacer();
  ExternalPacer(const ExternalPacer&) = delete;
  ExternalPacer& operator=(const ExternalPacer&) = delete;

  // Wires a trigger input to the output.
  void Connect(PulseLine::Listener listener);

 private:
  void Schedule(Nanoseconds due);

  Machine& machine_;
  Nanoseconds period_;
  Nanoseconds started_at_;
  EventQueue::EventId event_ = 0;
  PulseLine output_;
};

}  // namespace sim
