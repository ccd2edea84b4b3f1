#include "control/program_flow.h"

#include "acquisition/sampling_run.h"
#include "acquisition/self_test.h"
#include "control/post_run.h"
#include "control/sample_cycle.h"
#include "control/start_up.h"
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
    if (AwaitSample() == AwaitOutcome::Introduced) Sampling();
    PostRun();
    ResetSample();
  }
}

}  // namespace gdl
