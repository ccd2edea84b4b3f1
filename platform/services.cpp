#include "platform/services.h"

namespace platform {

namespace {
Services installed;
}

void Install(const Services& services) {
  installed = services;
}
const Services& Installed() {
  return installed;
}

Display& Screen() {
  return *installed.display;
}
Keyboard& Keys() {
  return *installed.keyboard;
}
Clock& Time() {
  return *installed.clock;
}
Printer& Print() {
  return *installed.printer;
}
Files& Folder() {
  return *installed.files;
}
IoPorts& Ports() {
  return *installed.ports;
}
Interrupts& Vectors() {
  return *installed.interrupts;
}
Mouse* MouseDriver() {
  return installed.mouse;
}

}  // namespace platform
