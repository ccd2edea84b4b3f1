// The platform services the program runs on. The host wires one
// implementation of each before the program starts.
#pragma once

namespace platform {

class Display;
class Keyboard;
class Mouse;
class Clock;
class Printer;
class Files;
class IoPorts;
class Interrupts;

struct Services {
  Display* display = nullptr;
  Keyboard* keyboard = nullptr;
  Mouse* mouse = nullptr;  // nullptr: no mouse driver installed
  Clock* clock = nullptr;
  Printer* printer = nullptr;
  Files* files = nullptr;
  IoPorts* ports = nullptr;
  Interrupts* interrupts = nullptr;
};

void Install(const Services& services);
const Services& Installed();

Display& Screen();
Keyboard& Keys();
Clock& Time();
Printer& Print();
Files& Folder();
IoPorts& Ports();
Interrupts& Vectors();
Mouse* MouseDriver();

}  // namespace platform
