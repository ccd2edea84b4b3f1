// Framed pop-up windows drawn on the next video page after a copy of the
// displayed one, so closing a window only shows the page below again.
#pragma once

#include <string>

#include "shared_data/window_record.h"

namespace gdl {

// Draws the window on the text screen, performs its kind's action and sets
// the record's Result; the window stays displayed until WindowClose.
void WindowOpen(WindowRecord& record, const LineArray& lines, const std::string& title,
                const std::string& footer);
// The same on the graphics screen, with its own colours written into the
// record, and the full-screen panel kind.
void WindowOpenGraphic(WindowRecord& record, const LineArray& lines, const std::string& title,
                       const std::string& footer);
// Shows the page below the displayed one; nothing when page 0 is displayed.
void WindowClose();
// Mode, text columns and displayed page, from the video service.
void VideoState(Integer& mode, Integer& columns, Integer& page);
// The input-error window for about one second with a beep.
void ShowInputError();
void ShowInputErrorGraphic();

}  // namespace gdl
