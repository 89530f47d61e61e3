/*
 * Checks which printer a destination yields, by its name in the first test and by the bytes that
 * land on disk in the second.
 */
#include "console/printer_factory.h"

#include <gtest/gtest.h>

#include "host/real_file_system.h"
#include "testing/temp_dir.h"

namespace console {
namespace {

using testing_support::readBytes;
using testing_support::TempDir;

TEST(PrinterFactory, ChoosesThePrinterTheUserNamed) {
  host::RealFileSystem files;
  struct Case {
    std::string destination;
    std::string databaseDir;
    std::string name;
  } cases[] = {
      {"", "/data/", "/data/PRINTER.PRN"},
      {"", "C:\\PAF\\DATA", "C:\\PAF\\DATA\\PRINTER.PRN"},
      {"", "", "PRINTER.PRN"},
      {"/dev/lp0", "/data/", "/dev/lp0"},
      {"|lpr -P office", "/data/", "|lpr -P office"},
  };
  for (const Case& c : cases) {
    PrinterResult made = makePrinter(files, c.destination, c.databaseDir);
    // Stops before a null printer could be dereferenced below.
    ASSERT_TRUE(made.status.ok) << c.destination;
    EXPECT_EQ(made.printer->destinationName(), c.name) << c.destination;
  }
  // The blank after the bar matters: spaces alone must be refused, not just an empty command.
  PrinterResult bare = makePrinter(files, "| ", "/data/");
  EXPECT_FALSE(bare.status.ok);
  EXPECT_EQ(bare.printer, nullptr);
}

TEST(PrinterFactory, DefaultPrinterIsAFileInTheDatabaseDirectory) {
  TempDir dir;
  host::RealFileSystem files;
  PrinterResult made = makePrinter(files, "", dir.path());
  ASSERT_TRUE(made.status.ok);
  ASSERT_TRUE(made.printer->send("page\x0C\r\n").ok);
  // Flushed before reading back, since send() may buffer; the form feed and CR LF must arrive
  // unchanged.
  ASSERT_TRUE(made.printer->flush().ok);
  EXPECT_EQ(readBytes(dir.file("PRINTER.PRN")), "page\x0C\r\n");
}

}  // namespace
}  // namespace console
