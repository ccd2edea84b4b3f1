// The printer on the first parallel port: a byte sink with no line breaks of
// its own.
#pragma once

#include <string_view>

namespace platform {

class Printer {
 public:
  virtual ~Printer() = default;
  // Throws platform::ServiceError when the printer cannot take the bytes.
  virtual void Write(std::string_view bytes) = 0;
};

}  // namespace platform
