// The printer sink for an operator without a printer: every printout
// becomes DIR/printout-NNN.pdf as soon as its page end arrives.
#pragma once

#include <filesystem>
#include <string>

#include "platform/printer.h"
#include "printout/printout_jobs.h"

namespace printout {

class PdfPrinter : public platform::Printer {
 public:
  explicit PdfPrinter(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // A printout that never got its page end is written too, if it prints anything.
  ~PdfPrinter() override;
  PdfPrinter(const PdfPrinter&) = delete;
  PdfPrinter& operator=(const PdfPrinter&) = delete;

  void Write(std::string_view bytes) override;

 private:
  void WritePrintout(std::string_view bytes);
  std::string Name() const { return "printer pdf:" + folder_.string(); }

  std::filesystem::path folder_;
  PrintoutJobs jobs_;
  int next_number_ = 0;  // 0 until the folder has been looked at
};

}  // namespace printout
