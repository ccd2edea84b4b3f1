/*
 * Checks that a made note is asked for its text when the line is read, while a plain note keeps
 * the text it was posted with. Both kinds share one place per topic, and Generation tells whether
 * something was posted since.
 */
#include "platform/status_notes.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

class CountingText final : public NoteText {
 public:
  std::string Text() const override { return "step " + std::to_string(step); }
  int step = 0;
};

TEST(StatusNotesTest, AMadeNoteReadsAsItsTextMakesItNowInItsTopicsPlace) {
  StatusNotes notes;
  CountingText progress;
  notes.Post("save", "saved");
  notes.PostMade("run", progress);
  notes.Post("signal", "quiet");
  progress.step = 7;
  // Topics stand in the order first posted, and the step is 7 although it was 0 at the post.
  EXPECT_EQ(notes.Line(), "saved  step 7  quiet");
  const auto before = notes.Generation();
  progress.step = 8;
  notes.PostMade("run", progress);
  EXPECT_NE(notes.Generation(), before) << "each post of a made note is a change";
  EXPECT_EQ(notes.Line(), "saved  step 8  quiet");
}

TEST(StatusNotesTest, APlainPostReplacesOrRemovesAMadeNote) {
  StatusNotes notes;
  CountingText progress;
  notes.Post("run", "step 1");
  notes.PostMade("run", progress);
  // The same text as the topic's plain note before it was made: still a change.
  const auto before = notes.Generation();
  notes.Post("run", "step 1");
  EXPECT_NE(notes.Generation(), before);
  progress.step = 5;
  // The plain post cut the tie to progress, so step 5 does not show.
  EXPECT_EQ(notes.Line(), "step 1");
  notes.PostMade("run", progress);
  notes.Post("run", "");
  EXPECT_EQ(notes.Line(), "");
}

}  // namespace
}  // namespace platform
