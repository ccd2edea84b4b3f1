// The header that opens every printout of a sample: its identification,
// weights, gravel fraction and the time its information was entered.
#pragma once

namespace gdl {

// Sends the header to the printer; the phi table and the printer plot follow
// it on the same paper.
void PrintSampleReport();

}  // namespace gdl
