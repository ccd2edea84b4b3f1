// A frontend a person works at (the terminal, the window): it takes over a
// device, draws the screen, feeds keys and the mouse, and lets the live
// clock sleep on its input.
#pragma once

#include <functional>
#include <string>

#include "platform/host/host.h"

namespace platform {

class InteractiveFrontend : public InputSource {
 public:
  // Takes over the device; false (with a message) when it cannot.
  virtual bool Start(std::string& error) = 0;
  // Gives the device back; safe to call more than once.
  virtual void Stop() = 0;
  // Draws what changed since the last frame (at most every few milliseconds).
  virtual void Refresh(bool force = false) = 0;
  // The live clock's sleep: wait for input or the timeout, drawing meanwhile.
  virtual void Sleep(sim::Nanoseconds timeout) = 0;

  // A person can always type more.
  bool Exhausted() const override { return false; }

  // What the frontend's own key (F12) does: introduce the sample.
  void SetFrontendKey(std::function<void()> action) { frontend_key_ = std::move(action); }

 protected:
  void FrontendKey() {
    if (frontend_key_) frontend_key_();
  }

 private:
  std::function<void()> frontend_key_;
};

}  // namespace platform
