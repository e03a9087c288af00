#include "fuzz/FuzzTargets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kestrix {
namespace {

using FuzzTarget = int (*)(const uint8_t*, size_t);

// Every seed of a target's corpus and every input a fuzz run found a fault
// with (kept under fuzz/regressions once fixed), through the target. A target
// returns 0 whatever it meets: its checks abort (or a sanitizer stops it), so
// each input runs in a child process of its own, and the check here is that
// the child got through and exited normally. A broken property fails the
// input it broke on, with the child's words naming the property, and the
// other inputs still run.
void Replay(const char* name, FuzzTarget target)
{
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  int inputs = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const QDir folder(QStringLiteral(KESTRIX_FUZZ_DIR "/%1/%2").arg(QLatin1String(kind), QLatin1String(name)));
    for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
      SCOPED_TRACE(folder.filePath(file).toStdString());
      QFile input(folder.filePath(file));
      ASSERT_TRUE(input.open(QIODevice::ReadOnly));
      const QByteArray bytes = input.readAll();
      EXPECT_EXIT(
          {
            target(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
            std::_Exit(0);
          },
          ::testing::ExitedWithCode(0), "");
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 0) << "no seed for " << name;
}

TEST(FuzzReplayTest, RegFileReader) { Replay("RegFileReader", FuzzRegFileReader); }
TEST(FuzzReplayTest, Import) { Replay("Import", FuzzImport); }
TEST(FuzzReplayTest, ItemRowLine) { Replay("ItemRowLine", FuzzItemRowLine); }
TEST(FuzzReplayTest, CsvFields) { Replay("CsvFields", FuzzCsvFields); }
TEST(FuzzReplayTest, ReadAmount) { Replay("ReadAmount", FuzzReadAmount); }
TEST(FuzzReplayTest, ZipTable) { Replay("ZipTable", FuzzZipTable); }
TEST(FuzzReplayTest, BitmapHeader) { Replay("BitmapHeader", FuzzBitmapHeader); }

} // namespace
} // namespace kestrix
