// The program on a terminal: the displayed page drawn faithfully (code page
// 437 as Unicode, the sixteen colours, the cursor; the graphics screen in
// braille dots under its text), keys and the mouse from the terminal, and
// the terminal put back as it was on every way out.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/frontends/interactive_frontend.h"
#include "platform/frontends/terminal/input_decoder.h"
#include "platform/host/host.h"

namespace platform {

class TerminalFrontend : public InteractiveFrontend {
 public:
  explicit TerminalFrontend(Host& host);
  ~TerminalFrontend() override;

  bool Start(std::string& error) override;
  void Stop() override;

  void Pump() override;

  void Refresh(bool force = false) override;
  void Sleep(sim::Nanoseconds timeout) override;

 private:
  void ReadInput(int timeout_ms);
  std::string RenderFrame() const;

  Host& host_;
  InputDecoder decoder_;
  bool started_ = false;
  std::uint64_t drawn_generation_ = ~0ULL;
  bool drawn_cursor_ = false;
  int rung_beeps_ = 0;
  std::chrono::steady_clock::time_point last_frame_{};
  std::chrono::steady_clock::time_point last_byte_{};
  int pointer_row_ = -1;
};

}  // namespace platform
