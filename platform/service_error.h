// An error of a platform service (file, printer, screen), its message naming
// what failed and the system's reason. The program shows those of a print or
// a save in its error window and goes on; any other ends the program with
// the message.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class ServiceError : public std::runtime_error {
 public:
  explicit ServiceError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
