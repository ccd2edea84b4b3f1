#include "signals/device_plugin.h"

#include "platform/plugins/plugin_loader.h"

namespace signals {

namespace {

struct DeviceKind {
  bool built;
  const char* name;
  const char* option;
  platform::PluginPart part;
};

constexpr DeviceKind kSerial = {GDL_WITH_SERIAL,
                                "serial sensors",
                                "GDL_WITH_SERIAL",
                                {"gdl-serial.so", "--signal serial:", "libserialport0"}};
constexpr platform::LibraryPackage kGlib[] = {{"libglib-2.0.so", "libglib2.0-0"}};
constexpr DeviceKind kSigrok = {GDL_WITH_SIGROK,
                                "sigrok instruments",
                                "GDL_WITH_SIGROK",
                                {"gdl-sigrok.so", "--signal sigrok:", "libsigrok4", kGlib}};

}  // namespace

DeviceOpener LoadDeviceOpener(const SourceChoice& choice, std::string& error) {
  const DeviceKind& kind = std::holds_alternative<SerialChoice>(choice.source) ? kSerial : kSigrok;
  if (!kind.built) {
    error = std::string(kind.part.what) + " this gdl was built without " + kind.name + " (" +
            kind.option + "=OFF)";
    return nullptr;
  }
  const auto* plugin = platform::LoadPluginTable<DevicePlugin>(kind.part, nullptr, error);
  return plugin ? plugin->open : nullptr;
}

}  // namespace signals
