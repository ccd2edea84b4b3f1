/*
 * Asks the operator for the sample's details and stores each answer straight into SampleInfo,
 * showing the current value in brackets; Enter keeps it, except for a sample identifier on the
 * first pass. SampleForm repeats FormPassConfirmed until the entries are confirmed. The first pass
 * only leads to a second one for checking, so each sample takes at least two. FormPass carries
 * that state between passes, and answers that fail a check are asked again on the spot.
 */
#include "sample/sample_form.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "analysis/phi_distribution.h"
#include "console/windows.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/services.h"
#include "platform/status_notes.h"
#include "reports/saved_results.h"
#include "shared_data/program_data.h"

namespace gdl {

// Zero during a sample's first pass, when no confirmation is asked and the sample identifier must
// be typed. It rises by one after each unconfirmed pass and returns to 0 on confirmation, ready
// for the next sample.
int FormPass = 0;

namespace {

constexpr std::size_t kLongestSampleId = 16;
constexpr const char* kFormTopic = "form";
// The gravel percentages must sum to 100 within 0.11, both bounds as singles.
constexpr Single kGravelLow = 99.89f;
constexpr Single kGravelHigh = 100.11f;

void Line(const std::string& text = "") {
  platform::Screen().Print(text);
  platform::Screen().NewLine();
}

std::string Ask(const std::string& question) {
  platform::Screen().Print(question);
  return platform::Keys().ReadLine();
}

// Compares against plain ASCII, so accented code-page letters do not count as capitals.
bool IsCapital(char c) {
  return c >= 'A' && c <= 'Z';
}

// A typed number is stored as a single; one beyond the single range keeps
// the largest single of its sign instead of an infinity, which no number
// format can show.
Single StoredSingle(Extended value) {
  constexpr Extended kLargest = std::numeric_limits<Single>::max();
  // The clamp is done in Extended, before the cast, because converting a value beyond the single
  // range is undefined in C++. A typed 1E39 becomes about 3.4E38.
  return static_cast<Single>(std::clamp(value, -kLargest, kLargest));
}

std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

void AskOperator() {
  const std::string answer = Ask("Operator Name: [" + SampleInfo.OperatorName + "] ");
  if (answer.empty()) return;
  // Only a lone Q ends the program; a name that merely begins with Q is stored.
  if (answer == "Q" || answer == "q") EndProgram();
  SampleInfo.OperatorName = answer;
  Line("  Hello, " + answer + ". Please run one or two test samples before you start");
  Line("  the real ones.");
}

// The label must bring the opening bracket, since only the closing one is added here. An empty
// answer keeps the field, so a text once entered can be replaced but not blanked with Enter.
void AskText(const std::string& label, std::string& field) {
  Line();
  const std::string answer = Ask(label + field + "] ");
  if (!answer.empty()) field = answer;
}

void AskSampleId() {
  for (;;) {
    Line();
    const std::string answer = Ask("Sample I.D.:   [" + SampleInfo.SampleId + "] ");
    if (answer.empty()) {
      // On the first pass Enter is refused even if an identifier stands in the brackets, so a new
      // sample cannot silently take over the previous one's.
      if (FormPass != 0) return;
      ShowInputError();
      continue;
    }
    // The length is checked before storing, so a refused entry leaves the old default in place: 16
    // characters pass, 17 do not.
    if (answer.size() > kLongestSampleId) {
      ShowInputError();
      Line("That entry is too long! (16 char max.)");
      continue;
    }
    SampleInfo.SampleId = answer;
    return;
  }
}

// Checks the stored parts as well as the answer, so Enter cannot accept a bad default. The
// answer's own length matters because the parts are cut to 2 and 3 characters: "AB1234" would
// otherwise pass as AB123. The test for empty letters must come before front() and back(), which
// need a character.
bool LabNumberRefused(const std::string& answer) {
  const std::string& letters = SampleInfo.LabLetters;
  const std::string& digits = SampleInfo.LabDigits;
  const Extended value = NumericValue(digits);
  return (!answer.empty() && (answer.size() < 3 || answer.size() > 5)) || letters.empty() ||
         !IsCapital(letters.front()) || !IsCapital(letters.back()) || value < 1 || value > 999 ||
         letters.size() != 2 || digits.size() > 3;
}

void AskLabNumber() {
  for (;;) {
    Line();
    const std::string answer =
        Ask("Lab Number: (format 'AAnnn') [" + SampleInfo.LabLetters + SampleInfo.LabDigits + "] ");
    // The parts are stored before the checks, so a refused answer shows as the next default.
    if (!answer.empty()) {
      SampleInfo.LabLetters = UpperCase(answer.substr(0, 2));
      // The size test keeps substr(2, 3) from throwing on a one-character answer.
      SampleInfo.LabDigits = answer.size() > 2 ? answer.substr(2, 3) : "";
    }
    if (!LabNumberRefused(answer)) return;
    ShowInputError();
  }
}

// A lab number that GDL.DAT holds already is taken again as the operator
// typed it (a second run of a sample is allowed), with a word on the status line.
void NoteLabNumberSavedAlready() {
  const std::string lab_number = SampleInfo.LabLetters + SampleInfo.LabDigits;
  std::vector<long> records;
  // The results are read afresh on each pass, so the note reflects what is on disk now. Matches in
  // records 1 and 4 give "AB123 is saved already as records 1, 4".
  for (const SavedSample& saved : ReadSavedResults(platform::Folder().Folder()).samples)
    if (saved.lab_number == lab_number) records.push_back(saved.record);
  std::string note;
  if (!records.empty()) {
    note = lab_number + " is saved already as record" + (records.size() > 1 ? "s " : " ");
    for (std::size_t k = 0; k < records.size(); ++k)
      note += (k > 0 ? ", " : "") + std::to_string(records[k]);
  }
  // Posted even when empty, so a note about a lab number corrected since does not stay under this
  // topic.
  platform::Notes().Post(kFormTopic, note);
}

void AskDelayFactor() {
  for (;;) {
    Line();
    const std::string answer =
        Ask("Time delay factor? Positive integer only. 1 unit = .05 seconds [" +
            FreeFormat(SampleInfo.DelayFactor) + "] ");
    // Stored before the check, so Enter after a refused negative value is tested again and refused
    // again.
    if (!answer.empty()) SampleInfo.DelayFactor = StoredSingle(IntegerPart(NumericValue(answer)));
    if (SampleInfo.DelayFactor >= 0) return;
    ShowInputError();
    Line("Positive Value Only!");
  }
}

// Stores the number without judging it; the callers check the weights and percentages together
// once all are entered.
void AskNumber(const std::string& label, Single& field) {
  const std::string answer = Ask(label + FreeFormat(field) + "] ");
  if (!answer.empty()) field = StoredSingle(NumericValue(answer));
}

void AskWeights() {
  for (;;) {
    Line();
    AskNumber("Sample Weight (Grams)? [", SampleInfo.SampleWeight);
    AskNumber("Coarse weight (Grams)? [", SampleInfo.CoarseWeight);
    AskNumber("Sand Weight (Grams)? [", SampleInfo.SandWeight);
    // Equal weights pass, so three zeros are accepted. On failure all three are asked again, with
    // the values just typed as defaults.
    if (SampleInfo.CoarseWeight <= SampleInfo.SampleWeight &&
        SampleInfo.SandWeight <= SampleInfo.CoarseWeight) {
      return;
    }
    Line("Sample Weight must be >= Coarse Weight and");
    Line("Coarse Weight must be >= Sand Weight.");
    ShowInputError();
  }
}

void AskGravel() {
  const std::string answer = Ask(std::string("Is there a gravel fraction? [") +
                                 (SampleInfo.HasGravel == -1 ? "Y" : "N") + "] ");
  // The flag is -1 for yes and 0 for no. Any other answer, Enter included, leaves it as it was,
  // and the question is not repeated.
  if (answer == "Y" || answer == "y") SampleInfo.HasGravel = -1;
  if (answer == "N" || answer == "n") SampleInfo.HasGravel = 0;
}

void AskGravelPercentages() {
  for (;;) {
    Line("Enter Gravel Fraction percentage for each PHI Class.");
    Single sum = 0;
    for (int k = 1; k <= 5; ++k) {
      AskNumber(FreeFormat(static_cast<Single>(-k)) + " PHI % = [", SampleInfo.GravelPercent[k]);
    }
    for (int k = 1; k <= 5; ++k) {
      // Each addition is made in Extended and rounded back to a single, so the sum is compared
      // with single bounds in the same precision. Three classes of 33.3 with two zeros give about
      // 99.9 and pass; a sum of 99.8 fails.
      sum = static_cast<Single>(static_cast<Extended>(sum) + SampleInfo.GravelPercent[k]);
    }
    if (sum > kGravelLow && sum < kGravelHigh) return;
    ShowInputError();
    Line("WARNING! Gravel fraction must sum to 100 + or - 0.1");
    Line();
  }
}

// One pass; true when the operator confirmed the entries.
bool FormPassConfirmed() {
  TakeDateStamp();
  Line(DateStamp.TimeText + "   " + DateStamp.DateText);
  Line();
  Line("Enter 'Q' to QUIT");
  AskOperator();
  AskText("Requested by:  [", SampleInfo.RequestedBy);
  AskText("Cruise I.D.:   [", SampleInfo.CruiseId);
  AskText("Project I.D.:  [", SampleInfo.ProjectId);
  AskSampleId();
  AskLabNumber();
  NoteLabNumberSavedAlready();
  AskDelayFactor();
  ComputeClassBoundaries();
  AskWeights();
  AskGravel();
  // Without gravel the percentages are neither asked nor cleared, so code that uses them must look
  // at HasGravel first.
  if (SampleInfo.HasGravel == -1) AskGravelPercentages();

  auto& screen = platform::Screen();
  if (FormPass == 0) {
    FormPass = 1;
    screen.ClearScreen();
    Line("PLEASE VERIFY THE DATA");
    Line();
    return false;
  }
  Line();
  const std::string answer = Ask("All entries correct? [Y] ");
  if (answer.empty() || answer == "Y" || answer == "y") {
    FormPass = 0;
    return true;
  }
  // Any answer but Enter or Y leads to another full pass. FormPass stays above zero, so Enter now
  // keeps the sample identifier too.
  ++FormPass;
  screen.ClearScreen();
  Line("PLEASE CORRECT THE BAD ITEM(S)");
  Line();
  return false;
}

}  // namespace

void SampleForm() {
  // The body is empty because each pass does its work in the condition.
  while (!FormPassConfirmed()) {
  }
  platform::Notes().Post(kFormTopic, "");
}

}  // namespace gdl
