// The serial device code as the plugin only a session reading such a device loads.
#include "platform/plugins/plugin_loader.h"
#include "signals/device_plugin.h"
#include "signals/serial_device.h"

namespace {
constexpr signals::DevicePlugin kSerialPlugin = {&signals::OpenSerialDevice};
}  // namespace

GDL_PLUGIN_ENTRY(int version, const void*) {
  return version == signals::DevicePlugin::kVersion ? &kSerialPlugin : nullptr;
}
