#include "printout/printout_jobs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace printout {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kPageEnd = "\f\x1b@";

TEST(PrintoutJobs, APrintoutEndsWithTheFormFeedAndTheReset) {
  PrintoutJobs jobs;
  EXPECT_THAT(jobs.Add("\x1b"
                       "C" +
                       std::string(1, '\0') + "\x0b\r\n"),
              IsEmpty());
  EXPECT_THAT(jobs.Add("report\r\n" + kPageEnd + "screen"),
              ElementsAre("\x1b"
                          "C" +
                          std::string(1, '\0') + "\x0b\r\nreport\r\n" + kPageEnd));
  EXPECT_THAT(jobs.Add(kPageEnd + "x\f"), ElementsAre("screen" + kPageEnd));
  EXPECT_EQ(jobs.Rest(), "x\f");
  EXPECT_EQ(jobs.TakeRest(), "x\f");
  EXPECT_EQ(jobs.Rest(), "");
}

TEST(PrintoutJobs, ThePageEndMayComeInPiecesAndNeedsBothParts) {
  PrintoutJobs jobs;
  EXPECT_THAT(jobs.Add("a\f"), IsEmpty());
  EXPECT_THAT(jobs.Add("\x1b"), IsEmpty());
  EXPECT_THAT(jobs.Add("@"), ElementsAre("a" + kPageEnd));
  // A reset without the form feed, or a form feed without the reset, ends nothing.
  EXPECT_THAT(jobs.Add("\x1b@b\f\r\x1b@"), IsEmpty());
}

TEST(PrintoutJobs, BytesInsideABitImageAreDataEvenWhenTheyLookLikeAPageEnd) {
  PrintoutJobs jobs;
  const std::string image = "\x1bL\x03" + std::string(1, '\0') + kPageEnd;
  // The image's count arrives before its data, and its data in two writes.
  EXPECT_THAT(jobs.Add(image.substr(0, 5)), IsEmpty());
  EXPECT_THAT(jobs.Add(image.substr(5)), IsEmpty());
  EXPECT_THAT(jobs.Add("\r\n" + kPageEnd), ElementsAre(image + "\r\n" + kPageEnd));
}

}  // namespace
}  // namespace printout
