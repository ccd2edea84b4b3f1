// What the frontends show on their status line, outside the program's 80x25
// screen, and what the host sums up on standard error at the end. The program
// and the wiring in app/ post notes; frontends only read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class StatusNotes {
 public:
  // The note of one topic ("run", "save", "signal", ...) replaces that
  // topic's earlier note; an empty text removes it.
  void Post(std::string_view topic, std::string_view text);
  // The notes in the order their topics first appeared, joined by "  ".
  std::string Line() const;
  // Changes whenever a note changes, so a frontend redraws only then.
  std::uint64_t Generation() const { return generation_; }

  // One line per file the program wrote, for the summary on exit.
  void Wrote(std::string what);
  const std::vector<std::string>& Written() const { return written_; }

 private:
  struct Note {
    std::string topic;
    std::string text;
  };
  std::vector<Note> notes_;
  std::vector<std::string> written_;
  std::uint64_t generation_ = 0;
  // Where the topic posted last stands in `notes_`.
  std::size_t last_posted_ = 0;
};

// The one set of notes of this process.
StatusNotes& Notes();

}  // namespace platform
