#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace report {

enum class OutputDestination : std::int16_t { Screen = 1, Printer = 2, File = 3 };

// Everything the report needs to know about the database it reads and where
// its lines go. One record, owned by the driver and lent to the report.
//
// databaseDir and outputFileName hold the whole path as used; a path longer
// than 60 characters is never cut for use. text::fixedField60() gives the
// padded 60-character form where one is shown or stored.
struct OutputSettings {
  std::int32_t individualCount = 0;
  std::int32_t marriageCount = 0;
  std::int16_t compressed = 0;  // -1 true, 0 false
  OutputDestination destination = OutputDestination::Screen;
  std::string databaseDir;  // ends in a separator
  std::array<std::uint8_t, 5> compressOnCodes{15, 255, 255, 255, 255};
  std::array<std::uint8_t, 5> compressOffCodes{18, 255, 255, 255, 255};
  std::int16_t compressOnCount = 1;
  std::int16_t compressOffCount = 1;
  std::int16_t topMargin = 6;
  std::int16_t bottomMargin = 6;
  std::int16_t leftMargin = 0;
  std::int16_t rightMargin = 0;
  std::int16_t paperHeight = 66;
  std::int16_t paperWidth = 80;
  std::int16_t lineCount = 0;
  std::string outputFileName;  // the output file as the user named it
};

}  // namespace report
