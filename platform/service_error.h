// An error of a platform service (file, printer, screen) that the program has
// no recovery for: it ends the program with the platform's message.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class ServiceError : public std::runtime_error {
 public:
  explicit ServiceError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
