#include "platform/frontends/window/beeper.h"

#include <dlfcn.h>

#include <cmath>

#include "platform/display.h"

namespace platform {

namespace {

constexpr double kTimerHz = 1193182.0;
// Loud enough to hear, well short of clipping.
constexpr std::int16_t kAmplitude = 6000;
constexpr int kSampleRate = 48000;

extern "C" void IgnoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own lines on standard error for every card it looks for
// and misses; the beeper says in one line what that means. SDL opens the
// same library, so its handler set here holds for SDL's use too.
void QuietenAlsa() {
  static void* const alsa = [] {
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return library;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
      set(IgnoreSoundLibraryError);
    return library;
  }();
  (void)alsa;
}

}  // namespace

void SquareWave::Start(int frequency_hz, int milliseconds) {
  divisor_ = std::round(kTimerHz / frequency_hz);
  phase_ = 0;
  remaining_ = static_cast<long>(sample_rate_) * milliseconds / 1000;
}

void SquareWave::Fill(std::int16_t* samples, int count) {
  const double ticks_per_sample = kTimerHz / sample_rate_;
  for (int i = 0; i < count; ++i) {
    if (remaining_ <= 0) {
      samples[i] = 0;
      continue;
    }
    samples[i] = phase_ < divisor_ / 2 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
    phase_ = std::fmod(phase_ + ticks_per_sample, divisor_);
    --remaining_;
  }
}

Beeper::~Beeper() {
  Close();
}

bool Beeper::Open(std::string& error) {
  QuietenAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.callback = Callback;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  wave_ = SquareWave(got.freq);
  return true;
}

void Beeper::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  playing_ = false;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Beeper::Beep() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  wave_.Start(kBeepFrequencyHz, kBeepMilliseconds);
  SDL_UnlockAudioDevice(device_);
  SDL_PauseAudioDevice(device_, 0);
  playing_ = true;
}

void Beeper::Rest() {
  if (!playing_) return;
  SDL_LockAudioDevice(device_);
  const bool sounding = wave_.Sounding();
  SDL_UnlockAudioDevice(device_);
  if (sounding) return;
  SDL_PauseAudioDevice(device_, 1);
  playing_ = false;
}

void Beeper::Callback(void* self, Uint8* stream, int length) {
  auto& beeper = *static_cast<Beeper*>(self);
  beeper.wave_.Fill(reinterpret_cast<std::int16_t*>(stream),
                    length / static_cast<int>(sizeof(std::int16_t)));
}

}  // namespace platform
