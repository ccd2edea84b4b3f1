#include "platform/status_notes.h"

#include <algorithm>

namespace platform {

std::vector<StatusNotes::Note>::iterator StatusNotes::Find(std::string_view topic) {
  // A topic posted again and again (the run's progress) is found at once.
  auto note = last_posted_ < notes_.size() && notes_[last_posted_].topic == topic
                  ? notes_.begin() + static_cast<std::ptrdiff_t>(last_posted_)
                  : std::find_if(notes_.begin(), notes_.end(),
                                 [&topic](const Note& each) { return each.topic == topic; });
  last_posted_ = static_cast<std::size_t>(note - notes_.begin());
  return note;
}

void StatusNotes::Post(std::string_view topic, std::string_view text) {
  const auto note = Find(topic);
  if (note == notes_.end()) {
    if (text.empty()) return;
    notes_.push_back({std::string(topic), std::string(text)});
  } else if (text.empty()) {
    notes_.erase(note);
  } else if (!note->made && note->text == text) {
    return;
  } else {
    // In place: a note posted often keeps its storage.
    note->text.assign(text);
    note->made = nullptr;
  }
  ++generation_;
}

void StatusNotes::PostMadeAnew(std::string_view topic, const NoteText& text) {
  const auto note = Find(topic);
  if (note == notes_.end()) {
    notes_.push_back({std::string(topic), "", &text});
  } else {
    note->made = &text;
  }
  ++generation_;
}

std::string StatusNotes::Line() const {
  std::string line;
  for (const auto& note : notes_) {
    if (!line.empty()) line += "  ";
    line += note.made ? note.made->Text() : note.text;
  }
  return line;
}

void StatusNotes::Wrote(std::string what) {
  written_.push_back(std::move(what));
}

}  // namespace platform
