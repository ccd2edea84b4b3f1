#include "platform/host/printers.h"

#include <fstream>

#include "platform/service_error.h"

namespace platform {

void FilePrinter::Write(std::string_view bytes) {
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out)
    throw ServiceError("Device fault: the printer " + path_.string() + " cannot be written");
}

}  // namespace platform
