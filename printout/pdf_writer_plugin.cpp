// Cairo's PDF writer as the plugin the pdf printer sink loads.
#include "platform/plugins/plugin_loader.h"
#include "printout/pdf_plugin.h"
#include "printout/renderer.h"

namespace {
constexpr printout::PdfPlugin kPdfPlugin = {&printout::WritePdf};
}  // namespace

GDL_PLUGIN_ENTRY(int version, const void*) {
  return version == printout::PdfPlugin::kVersion ? &kPdfPlugin : nullptr;
}
