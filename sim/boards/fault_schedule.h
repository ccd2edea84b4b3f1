// Faults a scenario injects into one device's conversions: a conversion error
// or overrun, the host's error bit, a command-driven board's error code, or a
// conversion that never becomes ready.
#pragma once

#include <utility>
#include <vector>

namespace sim {

enum class FaultKind { ConversionError, Overrun, HostError, BoardError, NeverReady };

struct Fault {
  FaultKind kind = FaultKind::ConversionError;
  int code = 0;         // BoardError: the error code 1-15
  int device = 1;       // device number of REZA.DAT
  long at = 1;          // the conversion it hits, counted from 1
  bool in_run = false;  // count from the start of a paced run instead of power-on
};

// What happens to the conversion being started. The flags come first, so
// the whole answer fits one register on its way back from every conversion.
struct ConversionFaults {
  bool conversion_error = false;
  bool overrun = false;
  bool host_error = false;
  bool never_ready = false;
  int board_error = 0;
};

class FaultSchedule {
 public:
  FaultSchedule() = default;
  explicit FaultSchedule(std::vector<Fault> faults) : faults_(std::move(faults)) {}

  // A paced run begins: run-relative faults count from here.
  void StartRun() { run_conversions_ = 0; }
  // Called once as each conversion starts; inline, as most scenarios inject nothing.
  ConversionFaults NextConversion() {
    ++conversions_;
    ++run_conversions_;
    return faults_.empty() ? ConversionFaults{} : Hits();
  }

 private:
  // The faults that hit the conversion just counted.
  ConversionFaults Hits() const;

  std::vector<Fault> faults_;
  long conversions_ = 0;
  long run_conversions_ = 0;
};

}  // namespace sim
