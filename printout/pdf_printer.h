// The printer sink for an operator without a printer: every printout
// becomes DIR/printout-NNN.pdf as soon as its page end arrives.
#pragma once

#include <filesystem>
#include <string>

#include "platform/printer.h"
#include "printout/page_model.h"
#include "printout/printout_jobs.h"

namespace printout {

// Writes one printout as a PDF file: an empty string when it is written, else
// the reason it is not. Cairo's, which lives in the pdf plugin.
using PdfWriter = std::string (*)(const Printout& printout, const std::filesystem::path& path);

class PdfPrinter : public platform::Printer {
 public:
  PdfPrinter(std::filesystem::path folder, PdfWriter write_pdf)
      : folder_(std::move(folder)), write_pdf_(write_pdf) {}
  // A printout that never got its page end is written too, if it prints anything.
  ~PdfPrinter() override;
  PdfPrinter(const PdfPrinter&) = delete;
  PdfPrinter& operator=(const PdfPrinter&) = delete;

  void Write(std::string_view bytes) override;

 private:
  void WritePrintout(std::string_view bytes);
  std::string Name() const { return "printer pdf:" + folder_.string(); }

  std::filesystem::path folder_;
  PdfWriter write_pdf_;
  PrintoutJobs jobs_;
  int next_number_ = 0;  // 0 until the folder has been looked at
};

}  // namespace printout
