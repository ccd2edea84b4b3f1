// The program's beeps as the PC speaker's square wave, through SDL audio.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace platform {

// A square wave as the speaker made it: the timer's 1193182 Hz input divided
// by a whole count, so the tone is the one a real PC would give.
class SquareWave {
 public:
  explicit SquareWave(int sample_rate) : sample_rate_(sample_rate) {}

  // Starts (or starts again) a tone of `frequency_hz` lasting `milliseconds`.
  void Start(int frequency_hz, int milliseconds);
  // The next samples; silence once the tone has run out.
  void Fill(std::int16_t* samples, int count);
  bool Sounding() const { return remaining_ > 0; }

 private:
  int sample_rate_;
  double divisor_ = 1;  // timer ticks a period
  double phase_ = 0;    // timer ticks into the period
  long remaining_ = 0;  // samples of tone left
};

class Beeper {
 public:
  Beeper() = default;
  ~Beeper();
  Beeper(const Beeper&) = delete;
  Beeper& operator=(const Beeper&) = delete;

  // Opens the audio device; false (with SDL's reason) when there is none.
  bool Open(std::string& error);
  void Close();
  // One beep of the platform's frequency and length; nothing when not open.
  void Beep();
  // Pauses the device once a beep has sounded, so a silent program does not
  // keep the sound system busy with silence.
  void Rest();

 private:
  static void Callback(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  bool playing_ = false;
  SquareWave wave_{48000};
};

}  // namespace platform
