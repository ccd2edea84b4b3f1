// The program on a terminal: the displayed page drawn faithfully (code page
// 437 as Unicode, the sixteen colours, the cursor; the graphics screen in
// braille dots under its text), keys and the mouse from the terminal, and
// the terminal put back as it was on every way out.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/frontends/terminal/input_decoder.h"
#include "platform/host/host.h"

namespace platform {

class TerminalFrontend : public InputSource {
 public:
  explicit TerminalFrontend(Host& host);
  ~TerminalFrontend() override;

  // Takes over the terminal; false (with a message) when it cannot.
  bool Start(std::string& error);
  // Gives the terminal back; safe to call more than once.
  void Stop();

  void Pump() override;
  bool Exhausted() const override { return false; }

  // Draws what changed since the last frame (at most every few milliseconds).
  void Refresh(bool force = false);
  // The live clock's sleep: wait for input or the timeout, drawing meanwhile.
  void Sleep(sim::Nanoseconds timeout);

  // What the frontend's own key (F12) does: introduce the sample.
  void SetFrontendKey(std::function<void()> action) { frontend_key_ = std::move(action); }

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
  std::function<void()> frontend_key_;
};

}  // namespace platform
