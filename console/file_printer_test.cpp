/*
 * Runs the printer on real files, since the results that matter are the bytes left on disk and the
 * system's own error texts. One test follows opening, appending, closing and reopening; the other
 * makes first the opening fail and then the closing.
 */
#include "console/file_printer.h"

#include <gtest/gtest.h>

#include "host/real_file_system.h"
#include "testing/temp_dir.h"

namespace console {
namespace {

using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::writeBytes;

TEST(FilePrinter, AppendsRawBytesAndReopensAfterFlush) {
  TempDir dir;
  host::RealFileSystem files;
  std::string path = dir.file("PRINTER.PRN");
  // The old line has to survive both openings; a printer that truncated the file would lose it.
  writeBytes(path, "old\r\n");
  FilePrinter printer(files, path);
  EXPECT_TRUE(printer.flush().ok);  // nothing sent yet
  ASSERT_TRUE(printer.send("\x1B\x0F").ok);
  ASSERT_TRUE(printer.send("line\r\n").ok);
  ASSERT_TRUE(printer.flush().ok);
  EXPECT_EQ(readBytes(path), "old\r\n\x1B\x0Fline\r\n");
  ASSERT_TRUE(printer.send("\x0C\r\n").ok);
  ASSERT_TRUE(printer.flush().ok);
  EXPECT_EQ(readBytes(path), "old\r\n\x1B\x0Fline\r\n\x0C\r\n");
  EXPECT_EQ(printer.destinationName(), path);
}

TEST(FilePrinter, NamesThePrinterWhenItCannotWrite) {
  TempDir dir;
  host::RealFileSystem files;
  // The directory NO does not exist, so the opening fails. That happens in the first send, as the
  // constructor opens nothing.
  std::string missing = dir.file("NO/PRINTER.PRN");
  FilePrinter absent(files, missing);
  host::Status opened = absent.send("x");
  EXPECT_FALSE(opened.ok);
  EXPECT_EQ(opened.message, "cannot write to printer " + missing + ": No such file or directory");

  // The device takes the bytes into its buffer; the failure shows on flush.
  FilePrinter full(files, "/dev/full");
  EXPECT_TRUE(full.send("x").ok);
  host::Status flushed = full.flush();
  EXPECT_FALSE(flushed.ok);
  EXPECT_EQ(flushed.message, "cannot write to printer /dev/full: No space left on device");
}

}  // namespace
}  // namespace console
