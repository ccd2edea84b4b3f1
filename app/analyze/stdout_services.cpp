#include "app/analyze/stdout_services.h"

#include <string>

#include "platform/service_error.h"

namespace analyze {

namespace {

void Put(std::ostream& out, std::string_view bytes) {
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw platform::ServiceError("Cannot write to standard output");
}

}  // namespace

StdoutDisplay::StdoutDisplay(std::ostream& out)
    : TextStreamDisplay([&out](std::string_view bytes) { Put(out, bytes); }) {}

void StdoutPrinter::Write(std::string_view bytes) {
  Put(out_, bytes);
}

}  // namespace analyze
