// The socket of the display server a window is on, so a waiting frontend
// can sleep until the server has something for it.
#pragma once

#include <SDL.h>

namespace platform {

// The socket, or -1 where the video driver does not say.
int DisplayConnection(SDL_Window* window);

}  // namespace platform
