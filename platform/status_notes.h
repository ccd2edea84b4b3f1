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

// A note's text made only when a frontend reads it: for a note that changes
// at every step of the program and is read far less often.
class NoteText {
 public:
  virtual std::string Text() const = 0;

 protected:
  ~NoteText() = default;
};

class StatusNotes {
 public:
  // The note of one topic ("run", "save", "signal", ...) replaces that
  // topic's earlier note; an empty text removes it.
  void Post(std::string_view topic, std::string_view text);
  // The note of `topic` is what `text` makes when read, until the topic's
  // next post; each such post is a change. `text` outlives the note and makes
  // this topic's note alone.
  // Inline: the run posts its progress at every point.
  void PostMade(std::string_view topic, const NoteText& text) {
    // Posted again at once: the note stands as it is.
    if (last_posted_ < notes_.size() && notes_[last_posted_].made == &text) {
      ++generation_;
      return;
    }
    PostMadeAnew(topic, text);
  }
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
    const NoteText* made = nullptr;  // when set, the text is made from it
  };
  // PostMade() of a note that was not the one posted last.
  void PostMadeAnew(std::string_view topic, const NoteText& text);
  // The topic's note, or the end of the notes.
  std::vector<Note>::iterator Find(std::string_view topic);
  std::vector<Note> notes_;
  std::vector<std::string> written_;
  std::uint64_t generation_ = 0;
  // Where the topic posted last stands in `notes_`.
  std::size_t last_posted_ = 0;
};

// The one set of notes of this process.
StatusNotes& Notes();

}  // namespace platform
