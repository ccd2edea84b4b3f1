// The console faces the program carries, made from the system's fonts when
// it is built, so a start reads no font file.
#pragma once

#include <cstdint>

namespace platform {

extern const std::uint8_t kGraphicsFaceGlyphs[256 * 14];
extern const std::uint8_t kTextFaceGlyphs[256 * 16];

}  // namespace platform
