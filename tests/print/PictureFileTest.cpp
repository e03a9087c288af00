#include "print/PictureFile.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kestrix {
namespace {

class PictureFileTest : public ::testing::Test {
protected:
  QString Picture(const QString& name, QSize size, const char* format)
  {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    const QString path = m_dir.filePath(name);
    EXPECT_TRUE(image.save(path, format));
    return path;
  }
  QString Write(const QString& name, const QByteArray& bytes)
  {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QTemporaryDir m_dir;
};

// The content decides, never the name: PNG, JPEG and BMP of any size are
// read; anything else, and what is not a regular file, is refused naming it.
TEST_F(PictureFileTest, PngJpegAndBmpAreReadByTheirContent)
{
  struct Case {
    QString path;
    QSize size;  // empty: refused
  };
  const Case cases[] = {
    {Picture("scan.png", {600, 600}, "PNG"), {600, 600}},
    {Picture("photo named.bmp", {1000, 200}, "JPG"), {1000, 200}},
    {Picture("old.bmp", {65, 75}, "BMP"), {65, 75}},
    {Picture("bitmap named.png", {66, 76}, "BMP"), {66, 76}},
    {Picture("picture.png", {10, 10}, "PPM"), {}},
    {Write("text.png", "not a picture at all"), {}},
    {Write("empty.png", {}), {}},
    {m_dir.filePath("gone.png"), {}},
    {m_dir.path(), {}},
  };
  for (const Case& c : cases) {
    const Result<QImage> read = ReadPictureFile(c.path);
    if (c.size.isEmpty()) {
      ASSERT_FALSE(read) << c.path.toStdString();
      EXPECT_EQ(read.kind(), FailureKind::NotReadable);
      EXPECT_EQ(read.error(), QStringLiteral("画像ファイル[%1]はPNG、JPEG、BMPのどの形式でもありません。").arg(c.path));
    } else {
      ASSERT_TRUE(read) << c.path.toStdString();
      EXPECT_EQ(read->size(), c.size) << c.path.toStdString();
    }
  }
}

uint32_t Crc32(QByteArrayView bytes)
{
  uint32_t crc = 0xFFFFFFFFu;
  for (char byte : bytes) {
    crc ^= uint8_t(byte);
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Headers claiming far more pixels than the files hold cost no memory: they
// are refused from the header.
TEST_F(PictureFileTest, AHugeClaimIsRefusedBeforeDecoding)
{
  QFile small(Picture("tiny.bmp", {2, 2}, "BMP"));
  ASSERT_TRUE(small.open(QIODevice::ReadOnly));
  QByteArray bytes = small.readAll();
  qToLittleEndian<int32_t>(100000, reinterpret_cast<uchar*>(bytes.data()) + 18);
  qToLittleEndian<int32_t>(100000, reinterpret_cast<uchar*>(bytes.data()) + 22);
  EXPECT_FALSE(ReadPictureFile(Write("huge.bmp", bytes)));

  // A PNG whose header (with its checksum) claims 30000 x 30000 pixels.
  QFile png(Picture("tiny.png", {2, 2}, "PNG"));
  ASSERT_TRUE(png.open(QIODevice::ReadOnly));
  bytes = png.readAll();
  ASSERT_EQ(bytes.mid(12, 4), QByteArray("IHDR"));
  qToBigEndian<uint32_t>(30000, reinterpret_cast<uchar*>(bytes.data()) + 16);
  qToBigEndian<uint32_t>(30000, reinterpret_cast<uchar*>(bytes.data()) + 20);
  qToBigEndian<uint32_t>(Crc32(QByteArrayView(bytes).sliced(12, 17)), reinterpret_cast<uchar*>(bytes.data()) + 29);
  const Result<QImage> read = ReadPictureFile(Write("huge.png", bytes));
  ASSERT_FALSE(read);
  EXPECT_EQ(read.kind(), FailureKind::TooLarge);
}

TEST_F(PictureFileTest, APipeNeverBlocks)
{
  const QString pipe = m_dir.filePath("pipe.png");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  EXPECT_FALSE(ReadPictureFile(pipe));
}

TEST(PictureFile, PicturesCountAsTheirSizeFittedToTheLimit)
{
  const QSize stamp = kStampPictureLimit;
  EXPECT_EQ(FittedPictureSize({600, 600}, stamp), QSize(65, 65));
  EXPECT_EQ(FittedPictureSize({65, 75}, stamp), QSize(65, 75));
  EXPECT_EQ(FittedPictureSize({40, 50}, stamp), QSize(40, 50));  // never enlarged
  EXPECT_EQ(FittedPictureSize({66, 75}, stamp), QSize(65, 73));
  EXPECT_EQ(FittedPictureSize({1000, 200}, kLogoPictureLimit), QSize(115, 23));
  EXPECT_EQ(FittedPictureSize({10000, 1}, stamp), QSize(65, 1));
  EXPECT_EQ(FittedPictureSize({}, stamp), QSize());
}

// A kept picture is a PNG in the value, shrunk to the detail paper needs,
// and reads back as the same picture; a value of another kind is a path.
TEST(PictureFile, KeptPicturesReadBack)
{
  QImage scan(600, 600, QImage::Format_RGB32);
  scan.fill(Qt::red);
  const QString value = StoredPictureValue(scan, kStampPictureLimit);
  ASSERT_TRUE(IsKeptPicture(value));
  const QImage kept = KeptPicture(value);
  EXPECT_EQ(kept.size(), QSize(260, 260));
  EXPECT_EQ(kept.pixelColor(130, 130), QColor(Qt::red));

  QImage small(40, 50, QImage::Format_RGB32);
  small.fill(Qt::blue);
  EXPECT_EQ(KeptPicture(StoredPictureValue(small, kStampPictureLimit)).size(), QSize(40, 50));

  EXPECT_FALSE(IsKeptPicture(QStringLiteral("/home/user/seal.bmp")));
  EXPECT_TRUE(KeptPicture(QStringLiteral("/home/user/seal.bmp")).isNull());
  EXPECT_TRUE(KeptPicture(QStringLiteral("data:image/png;base64,!!!")).isNull());
  EXPECT_TRUE(KeptPicture(QStringLiteral("data:image/png;base64,AAAA")).isNull());
}

} // namespace
} // namespace kestrix
