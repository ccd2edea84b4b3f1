// The program's five window records with their lines, titles and footers.
#pragma once

namespace gdl {

void SetUpWindowRecords();

}  // namespace gdl
