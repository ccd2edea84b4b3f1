// Which printer sink `--printer` names: `|COMMAND`, `pdf:DIR`, a device
// (anything under /dev/, or a character device or FIFO elsewhere) or a file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/printer.h"

namespace app {

// Why the choice cannot be used, or nothing.
std::optional<std::string> PrinterChoiceError(const std::string& choice);

// The sink for the choice; an empty choice is printer.prn in the folder.
// Nothing, with `error` the line to show, when the pdf sink's plugin is missing.
std::unique_ptr<platform::Printer> MakePrinter(const std::string& choice,
                                               const std::filesystem::path& folder,
                                               std::string& error);

}  // namespace app
