#include "acquisition/sampling_run.h"

#include "console/key_codes.h"
#include "platform/display.h"
#include "platform/services.h"

namespace gdl {

// Placeholder until the sampling run is built: it says so and waits for a
// key, then the cycle goes on as after Esc.
void SamplingSetUp() {
  auto& screen = platform::Screen();
  screen.NewLine();
  screen.Print(
      "[placeholder] The sampling run is not built yet. Press any key for the next sample.");
  screen.NewLine();
}

AwaitOutcome AwaitSample() {
  KeyCode();
  return AwaitOutcome::Escaped;
}

void Sampling() {}

}  // namespace gdl
