// The phi table: whole-phi percentages closed to 100, and the table's text
// for the printer and for the phi window.
#pragma once

#include <array>

#include "shared_data/numbers.h"

namespace gdl {

inline constexpr int PhiClasses = 6;

extern std::array<Single, PhiClasses + 1> PhiPercent;  // entries 1 to 6: phi -1 to 4
extern Single PhiTotal;
extern Integer ChangedClass;
extern Single ChangedFrom;

// PhiPercent from HalfPhiPercent, rounded to 0.1, with the difference from
// 100 given to one class. Both table operations begin with it.
void ClosePhiTable();

// The table on the printer; afterwards PhiPercent(2) holds "New 0 Phi".
void PrintPhiTable();

// The table through the file "PHIDUMMY" into PhiLines, the text of the phi
// window; afterwards PhiPercent(2) holds "New 0 Phi".
void ShowPhiTable();

}  // namespace gdl
