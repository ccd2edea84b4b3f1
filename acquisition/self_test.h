// The start-up test of the board: initialise, set the pacing counter, show
// eight input voltages, run a five-second interrupt-driven scan, restore.
#pragma once

namespace gdl {

void SelfTest();

}  // namespace gdl
