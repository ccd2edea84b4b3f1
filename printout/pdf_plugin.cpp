#include "printout/pdf_plugin.h"

#include "platform/plugins/plugin_loader.h"

namespace printout {

PdfWriter LoadPdfWriter(std::string& error) {
#if GDL_WITH_PDF
  static constexpr platform::LibraryPackage kFontconfig[] = {
      {"libfontconfig.so", "libfontconfig1"}};
  constexpr platform::PluginPart kPdfPart = {"gdl-pdf.so", "--printer pdf:", "libcairo2",
                                             kFontconfig};
  const auto* plugin = platform::LoadPluginTable<PdfPlugin>(kPdfPart, nullptr, error);
  return plugin ? plugin->write_pdf : nullptr;
#else
  error = "--printer pdf: this gdl was built without the pdf printer (GDL_WITH_PDF=OFF)";
  return nullptr;
#endif
}

}  // namespace printout
