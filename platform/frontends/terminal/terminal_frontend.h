// The program on a terminal: the displayed page drawn faithfully (code page
// 437 as Unicode, the sixteen colours, the cursor; the graphics screen
// through libchafa, as pixels where the terminal shows them, else as
// symbols sized to the terminal), keys and the mouse from the terminal, a
// status line outside the program's 80x25, and the terminal put back as it
// was on every way out.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/frontends/frame_budget.h"
#include "platform/frontends/frontend_options.h"
#include "platform/frontends/interactive_frontend.h"
#include "platform/frontends/terminal/input_decoder.h"
#include "platform/frontends/terminal/terminal_cells.h"
#include "platform/frontends/terminal/terminal_layout.h"
#include "platform/frontends/terminal/terminal_picture.h"
#include "platform/host/host.h"

namespace platform {

struct TerminalOptions {
  TerminalGraphics graphics = TerminalGraphics::Auto;
  int input = 0, output = 1;  // the terminal's file descriptors
  // At exactly 25 rows a new status shows this long in row 25 while the program leaves it blank.
  std::chrono::milliseconds passing_status = std::chrono::seconds(3);
};

class TerminalFrontend : public InteractiveFrontend {
 public:
  explicit TerminalFrontend(Host& host, TerminalOptions options = {});
  ~TerminalFrontend() override;
  TerminalFrontend(const TerminalFrontend&) = delete;
  TerminalFrontend& operator=(const TerminalFrontend&) = delete;

  bool Start(std::string& error) override;
  void Stop() override;

  void Pump() override;

  void Refresh(bool force = false) override;
  void Sleep(sim::Nanoseconds timeout) override;

 private:
  void ReadInput(sim::Nanoseconds timeout);
  bool AnswersSixel();
  void FollowSize();
  void ComposeText();
  bool LoadPicture();
  void ComposeGraphics(std::string& image);
  void ComposeStatus(std::string& out, std::chrono::steady_clock::time_point now);
  void PutStatusLine(int row, const std::string& notes);
  bool ProgramRowBlank(int row) const;
  void Send(const std::string& bytes) const;

  Host& host_;
  TerminalOptions options_;
  InputDecoder decoder_;
  bool started_ = false;
  TerminalSize size_;
  TerminalLayout layout_;
  TerminalCells cells_;
  // Loaded with its plugin when the graphics screen is first shown.
  std::unique_ptr<TerminalPicture> picture_;
  bool picture_loaded_ = false;
  bool pixels_wanted_ = false, answers_sixel_ = false;
  PixelProtocol protocol_ = PixelProtocol::None;
  std::uint64_t drawn_generation_ = ~0ULL;
  std::uint64_t drawn_notes_ = ~0ULL;
  std::uint64_t drawn_image_ = ~0ULL;
  ScreenMode drawn_mode_ = ScreenMode::Text;
  std::string drawn_title_;
  // The status as last seen, and until when it shows in row 25 of a 25-row terminal.
  std::string passing_text_;
  std::chrono::steady_clock::time_point passing_until_{};
  bool passing_shown_ = false;
  struct Cursor {
    bool visible = false;
    int row = 0, column = 0;
    friend bool operator==(const Cursor&, const Cursor&) = default;
  } drawn_cursor_;
  int rung_beeps_ = 0;
  FrameBudget budget_;
  std::chrono::steady_clock::time_point last_frame_{};
  std::chrono::steady_clock::time_point last_image_{};
  std::chrono::steady_clock::time_point last_byte_{};
  std::chrono::steady_clock::time_point last_read_{};
  sigset_t mask_while_waiting_{};  // the program's signal mask with SIGWINCH let through
  int pointer_row_ = -1;
};

}  // namespace platform
