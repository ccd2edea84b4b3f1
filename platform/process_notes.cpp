// The process's one set of notes, apart from the notes' own code: a plugin
// that draws the status line carries that code, and reaches this set through
// the calls the program hands it.
#include "platform/status_notes.h"

namespace platform {

StatusNotes& Notes() {
  static StatusNotes notes;
  return notes;
}

}  // namespace platform
