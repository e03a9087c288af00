/*
 * Checks the picture size read from the first bytes of a BMP: Head lays out a header in memory,
 * and a table pairs such heads, along with broken or foreign ones, with the expected size or none.
 */
#include "core/BitmapHeader.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cstdint>

using namespace kestrix;

namespace {

// The first bytes of a BMP file with the given picture header size and the
// raw width and height fields (16-bit in the 12-byte header, 32-bit else).
QByteArray Head(uint32_t headerSize, int64_t width, int64_t height)
{
  QByteArray bytes(kBitmapHeaderBytes, '\0');
  uchar* p = reinterpret_cast<uchar*>(bytes.data());
  p[0] = 'B';
  p[1] = 'M';
  // The layout after this field depends on its value: 16-bit width and height at 18 and 20 for a
  // 12-byte header, 32-bit ones at 18 and 22 otherwise. The remaining bytes stay zero.
  qToLittleEndian<uint32_t>(headerSize, p + 14);
  if (headerSize == 12) {
    qToLittleEndian<uint16_t>(uint16_t(width), p + 18);
    qToLittleEndian<uint16_t>(uint16_t(height), p + 20);
  } else {
    qToLittleEndian<int32_t>(int32_t(width), p + 18);
    qToLittleEndian<int32_t>(int32_t(height), p + 22);
  }
  return bytes;
}

} // namespace

TEST(BitmapHeader, SizeClaimedByTheHeader)
{
  struct Case {
    const char* name;
    QByteArray head;
    std::optional<QSize> size;
  };
  // A negative height marks rows stored top down, so -75 gives 75; INT32_MIN has no positive
  // 32-bit counterpart and gives none. Huge claims are returned as they stand, and one byte too
  // few already means no size.
  const Case cases[] = {
      {"info header", Head(40, 65, 75), QSize(65, 75)},
      {"later headers", Head(124, 115, 55), QSize(115, 55)},
      {"oldest header, 16-bit fields", Head(12, 65535, 2), QSize(65535, 2)},
      {"rows top down", Head(40, 65, -75), QSize(65, 75)},
      {"huge claim", Head(40, 100000, 100000), QSize(100000, 100000)},
      {"widest claim", Head(108, INT32_MAX, INT32_MAX), QSize(INT32_MAX, INT32_MAX)},
      {"zero width", Head(40, 0, 75), std::nullopt},
      {"zero height", Head(12, 65, 0), std::nullopt},
      {"negative width", Head(40, -65, 75), std::nullopt},
      {"height that has no magnitude", Head(40, 65, INT32_MIN), std::nullopt},
      {"unknown header size", Head(20, 65, 75), std::nullopt},
      {"no header size", Head(0, 65, 75), std::nullopt},
      {"cut short", Head(40, 65, 75).left(kBitmapHeaderBytes - 1), std::nullopt},
      {"no BM", QByteArray("BN") + Head(40, 65, 75).mid(2), std::nullopt},
      {"JPEG", QByteArray::fromHex("FFD8FFE000104A46494600010100000100010000FFDB00430008"), std::nullopt},
      {"empty", QByteArray(), std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BitmapHeaderSize(c.head), c.size) << c.name;
}
