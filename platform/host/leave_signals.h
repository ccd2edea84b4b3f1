// Ctrl+C, SIGTERM and SIGHUP ask the program to leave rather than kill it,
// so the host can end it where its state is whole and rescue an unsaved run.
#pragma once

namespace platform {

// Raises the leave request with 130 for SIGINT and 128 + the number for
// SIGTERM and SIGHUP. Blocking calls are interrupted rather than restarted,
// so a waiting host sees the request at once.
void CatchLeaveSignals();

}  // namespace platform
