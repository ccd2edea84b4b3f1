#include "printout/pdf_printer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <system_error>

#include "platform/service_error.h"
#include "platform/status_notes.h"
#include "printout/interpreter.h"

namespace printout {

namespace {

// The number of a file named printout-NNN.pdf, or 0.
int PrintoutNumber(const std::string& name) {
  constexpr std::string_view kPrefix = "printout-";
  constexpr std::string_view kSuffix = ".pdf";
  if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix)) {
    return 0;
  }
  const char* first = name.data() + kPrefix.size();
  const char* last = name.data() + name.size() - kSuffix.size();
  int number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  return error == std::errc() && end == last && number > 0 ? number : 0;
}

std::string FileName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "printout-%03d.pdf", number);
  return name;
}

}  // namespace

PdfPrinter::~PdfPrinter() {
  const std::string rest = jobs_.TakeRest();
  if (!PrintsAnything(rest)) return;
  try {
    WritePrintout(rest);
  } catch (const platform::ServiceError& error) {
    std::cerr << "gdl: " << error.what() << "\n";
  }
}

void PdfPrinter::Write(std::string_view bytes) {
  for (const std::string& job : jobs_.Add(bytes)) WritePrintout(job);
}

void PdfPrinter::WritePrintout(std::string_view bytes) {
  if (next_number_ == 0) {
    // Numbers go on after the printouts already there, so none is overwritten.
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) throw platform::ServiceError(Name() + ": " + error.message());
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
      highest = std::max(highest, PrintoutNumber(entry.path().filename().string()));
    }
    if (error) throw platform::ServiceError(Name() + ": " + error.message());
    next_number_ = highest + 1;
  }
  const std::filesystem::path path = folder_ / FileName(next_number_);
  const std::string failure = write_pdf_(Interpret(bytes), path);
  if (!failure.empty()) {
    throw platform::ServiceError(Name() + ": cannot write " + path.string() + ": " + failure);
  }
  ++next_number_;
  platform::Notes().Wrote("printout " + path.string());
  platform::Notes().Post("print", "printout " + path.filename().string());
}

}  // namespace printout
