// libchafa's pictures as the plugin the terminal loads for the graphics screen.
#include "platform/frontends/terminal/chafa_picture.h"
#include "platform/plugins/plugin_loader.h"

namespace {

platform::TerminalPicture* NewChafaPicture() {
  return new platform::ChafaPicture();
}

constexpr platform::ChafaPlugin kChafaPlugin = {&NewChafaPicture, &platform::DetectPixelProtocol};

}  // namespace

GDL_PLUGIN_ENTRY(int version, const void*) {
  return version == platform::ChafaPlugin::kVersion ? &kChafaPlugin : nullptr;
}
