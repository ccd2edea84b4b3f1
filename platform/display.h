// The PC's video adapter as the program uses it: the 80x25 text screen with
// eight pages and sixteen colours, and the 640x350 graphics screen with two
// pages and four attributes, whose text lands in 8x14 cells.
#pragma once

#include <string_view>

namespace platform {

enum class ScreenMode { Text, Graphics };

// What the video service's "get video state" (interrupt 10h, function 0Fh) returns.
struct VideoStateInfo {
  int mode = 3;  // 3 = 80x25 colour text, 16 = 640x350 graphics
  int columns = 80;
  int page = 0;  // the displayed page
};

inline constexpr int kTextRows = 25;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextPages = 8;
inline constexpr int kGraphicsWidth = 640;
inline constexpr int kGraphicsHeight = 350;
inline constexpr int kGraphicsPages = 2;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;
// The beep: the PC speaker's square wave at 800 Hz for a quarter of a second.
inline constexpr int kBeepFrequencyHz = 800;
inline constexpr int kBeepMilliseconds = 250;

class Display {
 public:
  virtual ~Display() = default;

  // Switching mode clears every page; page 0 becomes drawn on and displayed.
  virtual void SetScreenMode(ScreenMode mode) = 0;
  virtual ScreenMode Mode() const = 0;
  virtual VideoStateInfo VideoState() const = 0;
  virtual void SetPages(int drawn_on, int displayed) = 0;
  virtual int DrawnPage() const = 0;
  virtual int DisplayedPage() const = 0;
  virtual void CopyPage(int from, int to) = 0;

  // Text, on the page drawn on. Rows and columns count from 1.
  virtual void Locate(int row, int column) = 0;  // also hides the cursor
  virtual void ShowCursor(bool visible) = 0;
  virtual int CursorRow() const = 0;
  virtual int CursorColumn() const = 0;
  virtual void SetColor(int foreground, int background) = 0;
  // Code page 437 bytes at the cursor, wrapping at the right edge and
  // scrolling at the bottom; 13 ends the line and 7 beeps.
  virtual void Print(std::string_view bytes) = 0;
  virtual void NewLine() = 0;
  virtual void ClearScreen() = 0;

  // Graphics. The viewport is in screen pixels (0,0 top left, inclusive
  // corners); fill and border are attributes, or -1 for none. World
  // coordinates map x1..x2 onto the viewport's left..right and y1..y2 onto
  // its bottom..top.
  virtual void SetViewport(int x1, int y1, int x2, int y2, int fill, int border) = 0;
  virtual void SetWorld(double x1, double y1, double x2, double y2) = 0;
  virtual void ClearViewport() = 0;
  virtual void SetPixel(double x, double y, int attribute) = 0;
  virtual void DrawLine(double x1, double y1, double x2, double y2, int attribute) = 0;
  // Pen commands (U D L R E F G H M, prefixes B and N, C colour, S scale)
  // from the last point drawn, in screen pixels.
  virtual void Draw(std::string_view commands) = 0;
  // The same for a string that draws characters by pixel: `shows` is their
  // text in code page 437, kept for a frontend that cannot show the pixels.
  virtual void DrawCharacters(std::string_view commands, std::string_view shows) {
    static_cast<void>(shows);
    Draw(commands);
  }
  virtual int PixelAt(int x, int y) const = 0;  // screen pixel of the page drawn on
  virtual void Beep() = 0;
};

}  // namespace platform
