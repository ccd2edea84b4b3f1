// The keys, mouse steps and introductions of a recorded session, each given
// to the host at the moment and in the pass of its input loop at which the
// recorded program could first see it.
#pragma once

#include <vector>

#include "platform/host/host.h"
#include "sim/instrument/recorded_input.h"

namespace platform {

class RecordedInputs : public InputSource {
 public:
  RecordedInputs(Host& host, std::vector<sim::RecordedInput> inputs)
      : host_(host), inputs_(std::move(inputs)) {}

  void Pump() override;
  bool Exhausted() const override { return next_ == inputs_.size(); }
  std::optional<sim::Nanoseconds> WakeAt() const override;

 private:
  Host& host_;
  std::vector<sim::RecordedInput> inputs_;
  std::size_t next_ = 0;
};

}  // namespace platform
