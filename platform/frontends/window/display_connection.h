// The display server a window is on: its socket, so a waiting frontend can
// sleep until the server has something for it, and whether a window manager
// runs there to place windows.
#pragma once

#include <SDL.h>

namespace platform {

// The socket, or -1 where the video driver does not say.
int DisplayConnection(SDL_Window* window);

// False only on an X server known to have no window manager: there a
// window that asks for full screen gets nothing unless it places itself.
bool WindowManagerRuns(SDL_Window* window);

}  // namespace platform
