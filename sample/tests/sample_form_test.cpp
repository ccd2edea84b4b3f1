/*
 * Drives SampleForm with scripted answers and checks what it stores, shows and beeps at.
 * Pass::Answers gives the typed lines of a first pass, in which a case may swap single answers,
 * and AcceptingPass gives the Enters of the verification after it. Join strings the lists
 * together; Start writes them to the keys of a new TestHost and sets the globals the expectations
 * rest on, so it must come before Run. The lists have to match the form's questions one for one,
 * since a missing or extra answer shifts the later ones to the wrong question.
 */
#include "sample/sample_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "console/window_setup.h"
#include "platform/program_exit.h"
#include "platform/status_notes.h"
#include "platform/testing/test_host.h"
#include "shared_data/program_data.h"

namespace gdl {
namespace {

using platform::testing::TestHost;

// A keys file from answers; an answer starting with "?" is an `until` step
// for a text that must appear on the screen before the next answer.
std::string Keys(const std::vector<std::string>& answers) {
  std::string keys;
  for (const auto& answer : answers) {
    if (!answer.empty() && answer[0] == '?') {
      keys += "until " + answer.substr(1) + "\n";
    } else {
      // An empty answer still makes a step, "line " with nothing after it: Enter alone, which
      // takes the default where the form allows one.
      keys += "line " + answer + "\n";
    }
  }
  return keys;
}

// The answers of a first pass, with the ones a case wants to change.
struct Pass {
  // Lists rather than single texts, so that a case can put rejected answers and screen checks
  // before the accepted one. Unchanged, they make 11 typed lines: 1 operator, 3 fixed, 3 for
  // sample, lab and delay, 3 weights and 1 for gravel.
  std::vector<std::string> operator_name{"Ann"};
  std::vector<std::string> sample_id{"S-1"};
  std::vector<std::string> lab{"ab123"};
  std::vector<std::string> delay{""};
  std::vector<std::string> weights{"10", "8", "5"};
  std::vector<std::string> gravel{"n"};

  std::vector<std::string> Answers() const {
    std::vector<std::string> all = operator_name;
    for (const char* text : {"Bob", "CR1", "PR1"}) all.push_back(text);
    for (const auto* part : {&sample_id, &lab, &delay, &weights, &gravel})
      all.insert(all.end(), part->begin(), part->end());
    return all;
  }
};

// Enter at every question of a verification pass, then the confirmation.
std::vector<std::string> AcceptingPass(int gravel_answers = 0, const std::string& confirm = "") {
  // The 11 is the length of an unchanged Pass. Counted from 0, the delay factor is at 6, the sand
  // weight at 9 and the gravel question at 10. A sample with gravel is asked five percentages
  // more, hence the argument 5 there.
  std::vector<std::string> all(11 + gravel_answers, "");
  all.push_back(confirm);
  return all;
}

class SampleFormTest : public ::testing::Test {
 protected:
  void Start(const std::vector<std::string>& answers) {
    test_ = std::make_unique<TestHost>(Keys(answers));
    SetUpWindowRecords();
    // -1 means yes, so Enter at the gravel question leads on to the percentages.
    SampleInfo.HasGravel = -1;
    FormPass = 0;
    TimeStep = 0.05f;
  }
  int Run() {
    // The result is -1 when SampleForm returns by itself, and the program's exit code when the
    // program ends inside it.
    return test_->Run([] { SampleForm(); }, &message_);
  }
  int Beeps() { return test_->video().Beeps(); }

  std::unique_ptr<TestHost> test_;
  std::string message_;
};

std::vector<std::string> Join(std::vector<std::string> first,
                              const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

TEST_F(SampleFormTest, AFirstPassAndAConfirmedVerificationStoreTheSample) {
  Start(Join(Join(Pass{}.Answers(), {"?PLEASE VERIFY THE DATA"}), AcceptingPass()));
  EXPECT_EQ(Run(), -1) << message_;
  EXPECT_EQ(SampleInfo.OperatorName, "Ann");
  EXPECT_EQ(SampleInfo.RequestedBy, "Bob");
  EXPECT_EQ(SampleInfo.CruiseId, "CR1");
  EXPECT_EQ(SampleInfo.ProjectId, "PR1");
  EXPECT_EQ(SampleInfo.SampleId, "S-1");
  EXPECT_EQ(SampleInfo.LabLetters, "AB");
  EXPECT_EQ(SampleInfo.LabDigits, "123");
  EXPECT_EQ(SampleInfo.DelayFactor, 10);
  EXPECT_EQ(SampleInfo.SampleWeight, 10);
  EXPECT_EQ(SampleInfo.HasGravel, 0);
  EXPECT_EQ(FormPass, 0);
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(DateStamp.DateText, "03-15-2000");
  // Class time 4.2 plus the default delay of 10 steps of 0.05 gives 4.7.
  EXPECT_FLOAT_EQ(ClassBoundary[1], 4.7f);
}

TEST_F(SampleFormTest, TheGreetingAndTheDefaultsInBrackets) {
  Pass pass;
  pass.operator_name = {"?Enter 'Q' to QUIT", "Ann",
                        "?  Hello, Ann. Please run one or two test samples before you start"};
  pass.delay = {"?[ 10 ] ", ""};
  Start(Join(pass.Answers(), {"?Operator Name: [Ann] ", "", "", "", "", "?Sample I.D.:   [S-1] ",
                              "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(Run(), -1) << message_;
}

TEST_F(SampleFormTest, TheSampleIdentifierMustBeTypedAndFitIn16Characters) {
  Pass pass;
  // The empty answer and the one of 17 characters are each refused with a beep; the one of 16 just
  // fits.
  pass.sample_id = {"", "12345678901234567", "?That entry is too long! (16 char max.)",
                    "1234567890123456"};
  Start(Join(pass.Answers(), AcceptingPass()));
  EXPECT_EQ(Run(), -1) << message_;
  EXPECT_EQ(SampleInfo.SampleId, "1234567890123456");
  EXPECT_EQ(Beeps(), 2);
}

TEST_F(SampleFormTest, LabNumbersAreCheckedOnTheStoredParts) {
  Pass pass;
  // The refused AB1234 still leaves AB123 as the default in brackets, and the last Enter takes
  // that.
  pass.lab = {"", "AB0", "AB1000", "A1B23", "AB1234", "?[AB123] ", ""};
  Start(Join(pass.Answers(), AcceptingPass()));
  EXPECT_EQ(Run(), -1) << message_;
  EXPECT_EQ(SampleInfo.LabLetters + SampleInfo.LabDigits, "AB123");
  EXPECT_EQ(Beeps(), 5);  // the default, AB0, AB1000, A1B23, AB1234
}

TEST_F(SampleFormTest, TheDelayFactorIsRoundedDownAndMustNotBeNegative) {
  Pass pass;
  // Rounding goes toward minus infinity: -0.5 becomes -1 and is refused, where cutting off the
  // decimals would give an acceptable 0. Likewise 2.7 becomes 2, which moves the first boundary
  // from 4.2 to 4.3.
  pass.delay = {"-0.5", "?Positive Value Only!", "?[-1 ] ", "2.7"};
  Start(Join(pass.Answers(), AcceptingPass()));
  EXPECT_EQ(Run(), -1) << message_;
  EXPECT_EQ(SampleInfo.DelayFactor, 2);
  EXPECT_EQ(Beeps(), 1);
  for (int k = 1; k <= ClassCount; ++k) {
    EXPECT_FLOAT_EQ(ClassBoundary[k], static_cast<Single>(ClassTimes[k] + 2 * 0.05L)) << k;
  }
}

TEST_F(SampleFormTest, ADelayOf0LeavesTheClassTimes) {
  Pass pass;
  pass.delay = {"0"};
  Start(Join(pass.Answers(), AcceptingPass()));
  EXPECT_EQ(Run(), -1) << message_;
  for (int k = 1; k <= ClassCount; ++k) EXPECT_EQ(ClassBoundary[k], ClassTimes[k]) << k;
}

TEST_F(SampleFormTest, WeightsMustNotGrowAndAreAskedAgainTogether) {
  Pass pass;
  // A coarse weight of 12 exceeds the sample's 10, but the message comes only after the sand
  // weight is in, and the questions restart at the sample weight. The second round, 10 three
  // times, shows that equal weights pass.
  pass.weights = {
      "10", "12", "5", "?Coarse Weight must be >= Sand Weight.", "?Sample Weight (Grams)? [ 10 ] ",
      "",   "10", "10"};
  Start(Join(pass.Answers(), AcceptingPass()));
  EXPECT_EQ(Run(), -1) << message_;
  EXPECT_EQ(SampleInfo.CoarseWeight, 10);
  EXPECT_EQ(SampleInfo.SandWeight, 10);
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(SampleFormTest, NumbersBeyondTheSingleRangeKeepTheLargestSingle) {
  Pass pass;
  pass.delay = {"1e40"};
  pass.weights = {"1e40", "1e40", "-1e40"};
  // The verification pass shows the stored values as its defaults.
  std::vector<std::string> verify = AcceptingPass();
  // The later position goes first: inserting at 6 before this would move the sand weight from 9 to
  // 10.
  verify.insert(verify.begin() + 9, "?Sand Weight (Grams)? [-3.402823E+38 ] ");
  verify.insert(verify.begin() + 6, "?seconds [ 3.402823E+38 ] ");
  Start(Join(pass.Answers(), verify));
  EXPECT_EQ(Run(), -1) << message_;
  // The brackets show seven digits, which read back slightly below the largest single. Equality
  // here therefore also shows that Enter keeps the stored number instead of reading the shown text
  // again.
  EXPECT_EQ(SampleInfo.DelayFactor, std::numeric_limits<Single>::max());
  EXPECT_EQ(SampleInfo.SampleWeight, std::numeric_limits<Single>::max());
  EXPECT_EQ(SampleInfo.SandWeight, -std::numeric_limits<Single>::max());
}

TEST_F(SampleFormTest, GravelPercentagesMustSumTo100WithinATenth) {
  Pass pass;
  // Enter takes the default yes. Four times 20 plus 19.8 is 99.8, off by 0.2 and refused; the
  // second round keeps the four 20s by Enter and ends with 19.9, making 99.9, which is within the
  // tenth.
  pass.gravel = {"",     "?-1  PHI % = [ 0 ] ",
                 "20",   "20",
                 "20",   "20",
                 "19.8", "?WARNING! Gravel fraction must sum to 100 + or - 0.1",
                 "",     "",
                 "",     "",
                 "19.9"};
  Start(Join(pass.Answers(), AcceptingPass(5)));
  EXPECT_EQ(Run(), -1) << message_;
  EXPECT_EQ(SampleInfo.HasGravel, -1);
  EXPECT_FLOAT_EQ(SampleInfo.GravelPercent[5], 19.9f);
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(SampleFormTest, NoAtTheGravelQuestionSkipsAndKeepsThePercentages) {
  Pass pass;
  pass.gravel = {"Y", "20", "20", "20", "20", "20"};
  // Ten Enters reach the gravel question. Its "n" skips the five percentages, so the confirmation
  // follows at once.
  std::vector<std::string> verify(10, "");
  verify.push_back("n");  // the gravel question
  verify.push_back("");   // confirmed
  Start(Join(pass.Answers(), verify));
  EXPECT_EQ(Run(), -1) << message_;
  EXPECT_EQ(SampleInfo.HasGravel, 0);
  EXPECT_EQ(SampleInfo.GravelPercent[1], 20);
}

TEST_F(SampleFormTest, OnlyAnEmptyAnswerOrYConfirms) {
  // "yes" is not "y": it brings a correction pass, which asks the same 11 questions and then for
  // the confirmation again.
  Start(Join(
      Join(Join(Pass{}.Answers(), AcceptingPass(0, "yes")), {"?PLEASE CORRECT THE BAD ITEM(S)"}),
      AcceptingPass(0, "y")));
  EXPECT_EQ(Run(), -1) << message_;
  EXPECT_EQ(FormPass, 0);
}

TEST_F(SampleFormTest, QAsTheOperatorNameEndsTheProgram) {
  for (const char* quit : {"q", "Q"}) {
    Start({quit});
    EXPECT_EQ(Run(), platform::kExitNormal) << quit;
  }
}

// While the operator types, the status line says when the lab number is one
// GDL.DAT holds already; the form takes it either way.
TEST_F(SampleFormTest, ALabNumberSavedAlreadyIsNamedOnTheStatusLine) {
  const struct {
    const char* lab;
    const char* note;
  } cases[] = {{"ab123", "AB123 is saved already as record 1"}, {"ab124", ""}};
  const std::filesystem::path saved = GDL_SOURCE_DIR "/app/tests/golden/runs/sand/output";
  for (const auto& c : cases) {
    Pass pass;
    pass.lab = {c.lab};
    std::vector<std::string> answers = pass.Answers();
    // The six are the operator, the three fixed answers, the sample identifier and the lab number.
    // Stopping there leaves the note on the status line to be read, and makes the script's end the
    // expected exit code.
    answers.resize(6);  // up to the lab number: the keys run out at the delay factor
    Start(answers);
    for (const char* name : {"GDL.NDX", "GDL.DAT"})
      std::filesystem::copy_file(saved / name, test_->folder() / name);
    // Cleared before and after the run, so that a note from one case cannot pass for the result of
    // the next.
    platform::Notes().Post("form", "");
    EXPECT_EQ(Run(), platform::kExitScriptEnded) << message_;
    EXPECT_EQ(platform::Notes().Line(), c.note) << c.lab;
    platform::Notes().Post("form", "");
  }
}

}  // namespace
}  // namespace gdl
