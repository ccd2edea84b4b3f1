#include "analysis/phi_table.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis/phi_distribution.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/service_error.h"
#include "platform/services.h"
#include "platform/status_notes.h"
#include "shared_data/program_data.h"

namespace gdl {

std::array<Single, PhiClasses + 1> PhiPercent{};
Single PhiTotal = 0;
Integer ChangedClass = 0;
Single ChangedFrom = 0;

namespace {

constexpr const char* PhiFileName = "PHIDUMMY";
constexpr const char* LineEnd = "\r\n";
constexpr Single ExactEnough = 0.001f;
constexpr int WindowLines = 17;

Single RoundToTenth(Extended value) {
  return static_cast<Single>(IntegerPart(value * 10 + 0.5L) / 10);
}

// The printer and the window word the change note differently.
enum class NoteWording { Printer, Window };

std::string RowText(int k) {
  std::string row = PictureFormat("+#.#", {-2 + 0.5L * k}) +
                    PictureFormat("############", {BoundaryCounts[k]}) +
                    PictureFormat("########.###_%", {HalfPhiPercent[k]});
  if (k % 2 == 0) row += PictureFormat("########.#_%", {PhiPercent[k / 2]});
  return row;
}

std::string TotalsText() {
  const Single remainder = static_cast<Single>(100 - static_cast<Extended>(PhiTotal));
  return "Total percentage = " + FreeFormat(PhiTotal) +
         "   Remainder percentage = " + FreeFormat(remainder);
}

// "New 0 Phi": the -1 phi class joins class 0 once the rows are out.
void MergeMinusOnePhiIntoZero() {
  PhiPercent[2] = static_cast<Single>(static_cast<Extended>(PhiPercent[2]) + PhiPercent[1]);
}

// The note's last number is the changed class as it stands now, after the merge.
std::string NewZeroPhiText(NoteWording wording) {
  std::string text = "New 0 Phi = " + FreeFormat(PhiPercent[2]) + "%";
  if (PhiTotal == 100) return text;
  const std::string phi = FreeFormat(ChangedClass - 2);
  const std::string from = FreeFormat(ChangedFrom);
  const std::string to = FreeFormat(PhiPercent[ChangedClass]);
  if (wording == NoteWording::Printer)
    return text + " Changed" + phi + " Phi from" + from + "% to " + to + " %";
  return text + " Chngd" + phi + " Phi from" + from + "% to" + to + "%";
}

// The header to the "New 0 Phi" line: the 17 lines of the window.
std::vector<std::string> TableLines(NoteWording wording) {
  ClosePhiTable();
  std::vector<std::string> lines = {"PHI          VALUE    PERCENTAGE", ""};
  for (int k = 1; k <= HalfPhiClasses; ++k) lines.push_back(RowText(k));
  lines.push_back("");
  lines.push_back(TotalsText());
  MergeMinusOnePhiIntoZero();
  lines.push_back(NewZeroPhiText(wording));
  return lines;
}

}  // namespace

void ClosePhiTable() {
  for (int j = 1; j <= PhiClasses; ++j)
    PhiPercent[j] = RoundToTenth(static_cast<Extended>(HalfPhiPercent[2 * j]) +
                                 static_cast<Extended>(HalfPhiPercent[2 * j - 1]));

  Single total = 0;
  Integer largest = 1;
  Single largest_value = 0;
  for (int j = 1; j <= PhiClasses; ++j) {
    total = static_cast<Single>(static_cast<Extended>(total) + PhiPercent[j]);
    if (PhiPercent[j] > largest_value) {
      largest = static_cast<Integer>(j);
      largest_value = PhiPercent[j];
    }
  }
  PhiTotal = total;

  const Single shortfall = static_cast<Single>(100 - static_cast<Extended>(PhiTotal));
  if (std::fabs(shortfall) < ExactEnough) {
    PhiTotal = 100;
    ChangedClass = largest;
    ChangedFrom = largest_value;
  } else if (shortfall > 0) {
    // What the classes leave over settled finer than 4 phi.
    ChangedClass = PhiClasses;
    ChangedFrom = PhiPercent[PhiClasses];
    PhiPercent[PhiClasses] =
        static_cast<Single>(static_cast<Extended>(PhiPercent[PhiClasses]) + shortfall);
  } else {
    ChangedClass = largest;
    ChangedFrom = largest_value;
    PhiPercent[largest] =
        static_cast<Single>(static_cast<Extended>(PhiPercent[largest]) + shortfall);
  }
  PhiPercent[ChangedClass] = RoundToTenth(PhiPercent[ChangedClass]);
}

void PrintPhiTable() {
  const auto lines = TableLines(NoteWording::Printer);
  std::string text = LineEnd;
  for (const auto& line : lines) text += line + LineEnd;
  platform::Print().Write(text);
}

void ShowPhiTable() {
  const auto lines = TableLines(NoteWording::Window);
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += LineEnd;
    text += lines[i];
  }
  // The window takes its lines from the file as written; a file that cannot
  // be written or read back costs the file, not the run's analysis: the
  // window then shows the table from memory.
  auto& folder = platform::Folder();
  std::optional<std::string> back;
  try {
    folder.WriteAll(PhiFileName, text);
    back = folder.ReadAll(PhiFileName);
    platform::Notes().Post("phi", back ? "" : std::string(PhiFileName) + ": cannot be read back");
  } catch (const platform::ServiceError& error) {
    platform::Notes().Post("phi", error.what());
  }
  if (!back) back = text;

  std::size_t start = 0;
  for (int line = 1; line <= WindowLines; ++line) {
    if (start > back->size()) {
      PhiLines(line).clear();
      continue;
    }
    const std::size_t end = back->find(LineEnd, start);
    PhiLines(line) =
        back->substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? back->size() + 1 : end + 2;
  }
}

}  // namespace gdl
