/*
 * Turns the printer choice, a single string, into the sink that prints. PrinterChoiceError only
 * looks for a mark with nothing after it, while MakePrinter builds the sink and does not repeat
 * that check, so the choice has to pass the first before it reaches the second.
 */
#include "app/printer_sink.h"

#include <sys/stat.h>

#include "platform/host/printers.h"
#include "printout/pdf_plugin.h"

namespace app {

namespace {

constexpr std::string_view kCommandMark = "|";
constexpr std::string_view kPdfMark = "pdf:";

// A path under /dev/ is a device even while it is missing (a printer not
// plugged in), so it is never made into a plain file.
bool IsDevice(const std::string& path) {
  if (path.starts_with("/dev/")) return true;
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode));
}

}  // namespace

std::optional<std::string> PrinterChoiceError(const std::string& choice) {
  // The search starts after the bar, so "|" and "|  " are both refused, while "| lpr" passes.
  if (choice.starts_with(kCommandMark) &&
      choice.find_first_not_of(" \t", kCommandMark.size()) == std::string::npos) {
    return "--printer |COMMAND: the command is missing";
  }
  if (choice.starts_with(kPdfMark) && choice.size() == kPdfMark.size()) {
    return "--printer pdf:DIR: the folder is missing";
  }
  return std::nullopt;
}

std::unique_ptr<platform::Printer> MakePrinter(const std::string& choice,
                                               const std::filesystem::path& folder,
                                               std::string& error) {
  if (choice.empty()) return std::make_unique<platform::FilePrinter>(folder / "printer.prn");
  if (choice.starts_with(kCommandMark)) {
    return std::make_unique<platform::CommandPrinter>(choice.substr(kCommandMark.size()));
  }
  // The marks are tested before the path, so a plain file whose name begins with "pdf:" has to be
  // given as "./pdf:name".
  if (choice.starts_with(kPdfMark)) {
    const printout::PdfWriter write_pdf = printout::LoadPdfWriter(error);
    // An empty writer means the load failed; LoadPdfWriter was given `error` for the reason.
    if (!write_pdf) return nullptr;
    return std::make_unique<printout::PdfPrinter>(choice.substr(kPdfMark.size()), write_pdf);
  }
  if (IsDevice(choice)) return std::make_unique<platform::DevicePrinter>(choice);
  return std::make_unique<platform::FilePrinter>(choice);
}

}  // namespace app
