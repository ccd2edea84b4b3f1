// Test doubles for the analysis routines: a screen that records its text
// lines, a printer in memory and a temporary current folder, installed for
// the life of the fixture; and a helper that makes a run the program's
// current one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "analysis/phi_distribution.h"
#include "platform/files.h"
#include "platform/host/printers.h"
#include "platform/printer.h"
#include "platform/services.h"
#include "platform/testing/test_files.h"
#include "platform/text_stream_display.h"
#include "shared_data/program_data.h"

namespace gdl::testing {

// Keeps the printed text as its lines.
class RecordingDisplay : public platform::TextStreamDisplay {
 public:
  RecordingDisplay() : TextStreamDisplay([this](std::string_view bytes) { Take(bytes); }) {}

  std::vector<std::string> lines;  // every line ended by NewLine
  std::string current;             // printed since the last NewLine

  // Everything shown, one "\n" per line end.
  std::string Text() const {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text + current;
  }

 private:
  void Take(std::string_view bytes) {
    for (char c : bytes) {
      if (c == '\n') {
        lines.push_back(current);
        current.clear();
      } else {
        current += c;
      }
    }
  }
};

using platform::testing::TemporaryFolder;

// Installs the doubles and starts every test from the program's starting
// values, with the default delay factor.
class AnalysisTest : public ::testing::Test {
 protected:
  AnalysisTest() : files_(folder_.path()) {
    platform::Services services;
    services.display = &display_;
    services.printer = &printer_;
    services.files = &files_;
    platform::Install(services);
    ResetProgramData();
    ComputeClassBoundaries();
  }
  ~AnalysisTest() override { platform::Install({}); }

  static std::vector<Integer> Repeated(std::size_t count, Integer value) {
    return std::vector<Integer>(count, value);
  }

  static std::vector<Integer> Joined(std::initializer_list<std::vector<Integer>> parts) {
    std::vector<Integer> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }

  RecordingDisplay display_;
  platform::MemoryPrinter printer_;
  TemporaryFolder folder_;
  platform::Files files_;
};

}  // namespace gdl::testing
