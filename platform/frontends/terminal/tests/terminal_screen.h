// A terminal for the tests: it reads what the frontend sends through a
// pseudo-terminal and keeps the screen and the title that those bytes make.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing {

class TerminalScreen {
 public:
  TerminalScreen(int columns, int rows);
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // The frontend's end of the pseudo-terminal.
  int device() const { return device_; }
  // A new size, as a resized terminal window reports it.
  void Resize(int columns, int rows);
  // Bytes typed at the terminal.
  void Type(const std::string& bytes) const;

  // Waits until the frontend's bytes so far have been read and applied.
  void Settle();
  // Row `row` (from 1) as UTF-8 text.
  std::string Row(int row);
  std::string Title();
  // Bytes received since the last call.
  std::size_t TakeByteCount();
  // Everything received so far, as it came.
  std::string Received();
  int Bells();

 private:
  void Read();
  void Apply(const std::string& bytes);
  void Put(const std::string& glyph);

  int controller_ = -1, device_ = -1;
  int wake_[2] = {-1, -1};
  std::thread reader_;
  std::mutex mutex_;
  std::atomic<bool> busy_ = false;
  int columns_, rows_;
  std::vector<std::vector<std::string>> cells_;
  int row_ = 1, column_ = 1;
  std::string title_, pending_, received_;
  std::size_t bytes_ = 0;
  int bells_ = 0;
};

}  // namespace platform::testing
