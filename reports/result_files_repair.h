// gdl-results check --repair: makes GDL.NDX agree with GDL.DAT, the data
// being what the index is rebuilt from, or says why it cannot.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

namespace gdl {

struct RepairOutcome {
  std::vector<std::string> said;  // one line per thing done or found
  bool agrees = false;            // the files agree now, every counted record decodes
};

// Puts an interrupted save's ring back and removes a journal that marks
// nothing; rebuilds GDL.NDX from the GDL.DAT records present (a record that
// decodes names its own index entry) after keeping the old index as
// GDL.NDX.damaged-N. An index that is already what the rebuild gives is
// left alone. Refuses, changing nothing, when GDL.DAT cannot be read or is
// missing while GDL.NDX names samples. Throws platform::ServiceError when
// a write fails.
RepairOutcome RepairResultFiles(platform::Files& folder);

}  // namespace gdl
