#pragma once

#include <string>
#include <string_view>

#include "host/status.h"

namespace console {

// The line printer: a raw byte stream receiving text lines, control codes
// and form feeds exactly as the report sends them.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual host::Status send(std::string_view bytes) = 0;
  // Pushes out what is buffered; called at the end of each report.
  virtual host::Status flush() = 0;
  // Where the bytes go, for telling the user ("/data/PRINTER.PRN").
  virtual std::string destinationName() const = 0;
};

}  // namespace console
