#include "control/program_flow.h"

#include "acquisition/sampling_run.h"
#include "acquisition/self_test.h"
#include "control/post_run.h"
#include "control/sample_cycle.h"
#include "control/start_up.h"
#include "reports/rescue_file.h"
#include "sample/sample_form.h"

namespace gdl {

void RunProgram() {
  Initialise();
  SelfTest();
  Title();
  for (;;) {
    BeginSample();
    SampleForm();
    SamplingSetUp();
    // From the introduction on, an end of the program rescues the points taken.
    NoteRunTaking();
    if (AwaitSample() == AwaitOutcome::Introduced) Sampling();
    NoteRunEnded();
    PostRun();
    ResetSample();
  }
}

}  // namespace gdl
