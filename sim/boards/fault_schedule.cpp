#include "sim/boards/fault_schedule.h"

namespace sim {

ConversionFaults FaultSchedule::Hits() const {
  ConversionFaults hit;
  for (const Fault& fault : faults_) {
    if (fault.at != (fault.in_run ? run_conversions_ : conversions_)) continue;
    switch (fault.kind) {
      case FaultKind::ConversionError:
        hit.conversion_error = true;
        break;
      case FaultKind::Overrun:
        hit.overrun = true;
        break;
      case FaultKind::HostError:
        hit.host_error = true;
        break;
      case FaultKind::BoardError:
        hit.board_error = fault.code;
        break;
      case FaultKind::NeverReady:
        hit.never_ready = true;
        break;
    }
  }
  return hit;
}

}  // namespace sim
