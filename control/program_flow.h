// The program's state machine: Initialise, SelfTest and Title once, then
// the per-sample cycle until the program ends.
#pragma once

namespace gdl {

// Runs the program; it leaves only through EndProgram.
[[noreturn]] void RunProgram();

}  // namespace gdl
