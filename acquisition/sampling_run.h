// The sampling run: the plot frame, the wait for the sample's introduction
// and the recording of the run.
#pragma once

namespace gdl {

enum class AwaitOutcome { Introduced, Escaped };

void SamplingSetUp();
AwaitOutcome AwaitSample();
void Sampling();

}  // namespace gdl
