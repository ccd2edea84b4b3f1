#include "platform/testing/test_host.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/program_exit.h"
#include "shared_data/program_data.h"

namespace platform::testing {

namespace {

std::filesystem::path NewFolder() {
  std::random_device entropy;
  const auto folder = std::filesystem::temp_directory_path() /
                      ("gdl-test-" + std::to_string(entropy()) + std::to_string(entropy()));
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

TestHost::TestHost(const std::string& keys, CivilTime start) : folder_(NewFolder()) {
  // Each test starts the program afresh, whatever an earlier test left.
  gdl::ResetProgramData();
  auto printer = std::make_unique<MemoryPrinter>();
  printer_ = printer.get();
  HostOptions options;
  options.clock = sim::ClockPolicy::Fast;
  options.start = start;
  options.folder = folder_;
  host_ = std::make_unique<Host>(options, std::move(printer), nullptr);
  auto parsed = ParseKeyScript(keys);
  if (!parsed.error.empty()) throw std::invalid_argument(parsed.error);
  script_ = std::make_unique<KeyScript>(*host_, std::move(parsed.steps), nullptr);
  host_->AddInputSource(script_.get());
  host_->Install();
}

TestHost::~TestHost() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void TestHost::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(folder_ / name, std::ios::binary) << bytes;
}

int TestHost::Run(const std::function<void()>& body, std::string* message) {
  try {
    body();
  } catch (const ProgramExit& exit) {
    if (message) *message = exit.message;
    return exit.status;
  }
  return -1;
}

std::string TestHost::Row(int row) const {
  std::istringstream lines(host_->video().DisplayedText());
  std::string line;
  for (int i = 0; i < row && std::getline(lines, line); ++i) {
  }
  return line;
}

}  // namespace platform::testing
