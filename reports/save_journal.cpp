/*
 * Writes, reads and checks the small text file that describes a save in progress, and puts the
 * raw-data ring's index back from it. SaveJournalText and Parse must change together, since Parse
 * takes the title and the four keyed lines only in the order they are written. LookAtSaveJournal
 * reads the folder, and SaveJournalIn judges what was found. A missing journal and a bad one both
 * give nothing, but only the bad one sets `problem`.
 */
#include "reports/save_journal.h"

#include <cerrno>
#include <charconv>
#include <vector>

#include "platform/durable_write.h"
#include "reports/raw_data_files.h"
#include "reports/result_files.h"

namespace gdl {

namespace {

constexpr std::string_view Title = "GDL save journal";
constexpr std::string_view LineEnd = "\r\n";
// A journal is five short lines; anything longer is not one.
constexpr std::size_t MostJournalBytes = 128;
constexpr std::size_t MostLabBytes = 5;

// The whole text has to be the number: "12x", " 12" and "+12" are refused, as are an overflow and
// a value outside the range.
std::optional<long> WholeNumber(std::string_view text, long lowest, long highest) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < lowest ||
      value > highest)
    return std::nullopt;
  return value;
}

// "key value" for the line's key; nothing when the line is another.
std::optional<std::string_view> Value(std::string_view line, std::string_view key) {
  if (line.size() <= key.size() || !line.starts_with(key) || line[key.size()] != ' ')
    return std::nullopt;
  return line.substr(key.size() + 1);
}

std::optional<SaveJournal> Parse(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const auto end = bytes.find(LineEnd);
    // The last line needs its CR LF too, so a journal cut off within its text is refused rather
    // than read with a shortened lab number.
    if (end == std::string_view::npos) return std::nullopt;
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end + LineEnd.size());
  }
  if (lines.size() != 5 || lines[0] != Title) return std::nullopt;
  const auto count = Value(lines[1], "count");
  const auto slot = Value(lines[2], "slot");
  const auto ring = Value(lines[3], "ring");
  const auto lab = Value(lines[4], "lab");
  if (!count || !slot || !ring || !lab || lab->size() > MostLabBytes) return std::nullopt;
  const auto count_before = WholeNumber(*count, 0, MaxRecordCount);
  const auto slot_number = WholeNumber(*slot, 1, RawRingSize);
  // "-" stands for an index that gave no number before the save. It can travel as -1 because
  // WholeNumber lets nothing below 0 through here, and 0 stays a number of its own.
  const auto ring_before =
      *ring == "-" ? std::optional<long>(-1) : WholeNumber(*ring, 0, RawRingSize);
  if (!count_before || !slot_number || !ring_before) return std::nullopt;
  SaveJournal journal;
  journal.CountBefore = *count_before;
  journal.Slot = static_cast<Integer>(*slot_number);
  if (*ring_before >= 0) journal.RingBefore = static_cast<Integer>(*ring_before);
  journal.LabNumber = std::string(*lab);
  return journal;
}

}  // namespace

std::string SaveJournalText(const SaveJournal& journal) {
  std::string text(Title);
  text += LineEnd;
  text += "count " + std::to_string(journal.CountBefore);
  text += LineEnd;
  text += "slot " + std::to_string(journal.Slot);
  text += LineEnd;
  text += "ring " + (journal.RingBefore ? std::to_string(*journal.RingBefore) : std::string("-"));
  text += LineEnd;
  text += "lab " + journal.LabNumber;
  text += LineEnd;
  return text;
}

std::optional<SaveJournal> ReadSaveJournal(const platform::Files& folder, std::string& problem) {
  return SaveJournalIn(LookAtSaveJournal(folder), problem);
}

platform::FileLook LookAtSaveJournal(const platform::Files& folder) {
  // One byte more than a journal holds tells a longer file from one.
  return folder.Look(SaveJournalFile, MostJournalBytes + 1);
}

std::optional<SaveJournal> SaveJournalIn(const platform::FileLook& look, std::string& problem) {
  const std::string name(SaveJournalFile);
  if (look.failure == ENOENT) return std::nullopt;
  // EIO fills in where the look gave no error code but no contents either.
  if (look.failure != 0 || !look.exists || !look.head) {
    problem = platform::FileFailure(name, look.failure != 0 ? look.failure : EIO);
    return std::nullopt;
  }
  auto journal = look.size <= MostJournalBytes ? Parse(*look.head) : std::nullopt;
  if (!journal) problem = name + ": not a save journal (" + std::to_string(look.size) + " bytes)";
  return journal;
}

void WriteSaveJournal(platform::Files& folder, const SaveJournal& journal) {
  folder.WriteAll(SaveJournalFile, SaveJournalText(journal));
}

void RemoveSaveJournal(platform::Files& folder) {
  folder.Remove(SaveJournalFile);
}

// Without a number from before the save, it is worked out from the slot: slot 3 gives 2, and slot
// 1 gives the ring's last number if that file exists, as the ring has then wrapped round, or else
// 0. Only the index is written, not the raw-data files.
std::optional<Integer> PutRingBack(platform::Files& folder, const SaveJournal& journal) {
  Integer number = 0;
  if (journal.RingBefore) {
    number = *journal.RingBefore;
  } else if (journal.Slot > 1) {
    number = static_cast<Integer>(journal.Slot - 1);
  } else {
    number = folder.Exists(RawDataFileName(RawRingSize)) ? RawRingSize : Integer{0};
  }
  // An index that already holds the number is left alone, so a repeated call writes nothing and
  // returns nothing.
  if (RawIndexNumber(folder) == number) return std::nullopt;
  folder.WriteAll(RawIndexFile, RawIndexText(number));
  return number;
}

}  // namespace gdl
