#include "platform/frontends/terminal/terminal_picture.h"

#include "platform/plugins/plugin_loader.h"

namespace platform {

const ChafaPlugin* LoadChafa(std::string& error) {
#if GDL_WITH_CHAFA
  static constexpr LibraryPackage kGlib[] = {{"libglib-2.0.so", "libglib2.0-0"}};
  constexpr PluginPart kChafaPart = {"gdl-chafa.so", "the terminal's picture", "libchafa0", kGlib};
  static std::string failure;
  static const ChafaPlugin* const plugin =
      LoadPluginTable<ChafaPlugin>(kChafaPart, nullptr, failure);
  error = failure;
  return plugin;
#else
  // A build without pictures shows the graphics screen's text, and says nothing.
  error.clear();
  return nullptr;
#endif
}

}  // namespace platform
