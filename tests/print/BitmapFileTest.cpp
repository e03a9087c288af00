#include "print/BitmapFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>

using namespace kestrix;

namespace {

const QSize kStampLimit(65, 75);

class BitmapFileTest : public ::testing::Test {
protected:
  // A picture of the given size saved in format under name.
  QString Picture(const QString& name, QSize size, const char* format = "BMP")
  {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = m_dir.filePath(name);
    EXPECT_TRUE(image.save(path, format)) << name.toStdString();
    return path;
  }

  QString File(const QString& name, const QByteArray& bytes)
  {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  QByteArray Bytes(const QString& path)
  {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }

  QTemporaryDir m_dir;
};

// What a read found, as the cases below name it.
enum class BitmapFileCheck { Bitmap, NotBitmap, TooLarge };

BitmapFileCheck Check(const Result<QImage>& read)
{
  if (read)
    return BitmapFileCheck::Bitmap;
  return read.kind() == FailureKind::TooLarge ? BitmapFileCheck::TooLarge : BitmapFileCheck::NotBitmap;
}

} // namespace

TEST_F(BitmapFileTest, SizeLimitHoldsEachWay)
{
  struct Case {
    QSize picture;
    QSize limit;
    BitmapFileCheck check;
  };
  const Case cases[] = {
      {{65, 75}, kStampLimit, BitmapFileCheck::Bitmap},
      {{66, 75}, kStampLimit, BitmapFileCheck::TooLarge},
      {{65, 76}, kStampLimit, BitmapFileCheck::TooLarge},
      {{1, 1}, kStampLimit, BitmapFileCheck::Bitmap},
      {{115, 55}, {115, 55}, BitmapFileCheck::Bitmap},
      {{116, 10}, {115, 55}, BitmapFileCheck::TooLarge},
  };
  for (const Case& c : cases) {
    const QString path = Picture(QStringLiteral("%1x%2.bmp").arg(c.picture.width()).arg(c.picture.height()), c.picture);
    const Result<QImage> read = ReadBitmapFile(path, c.limit);
    EXPECT_EQ(Check(read), c.check) << path.toStdString();
    EXPECT_EQ(read ? read->size() : QSize(), c.check == BitmapFileCheck::Bitmap ? c.picture : QSize())
        << path.toStdString();
  }
}

TEST_F(BitmapFileTest, ContentDecidesNotTheName)
{
  EXPECT_EQ(Check(ReadBitmapFile(Picture(QStringLiteral("photo.bmp"), {10, 10}, "JPG"), kStampLimit)),
            BitmapFileCheck::NotBitmap);
  EXPECT_EQ(Check(ReadBitmapFile(Picture(QStringLiteral("picture.png"), {10, 10}, "PNG"), kStampLimit)),
            BitmapFileCheck::NotBitmap);
  EXPECT_EQ(Check(ReadBitmapFile(Picture(QStringLiteral("seal.png"), {10, 10}, "BMP"), kStampLimit)),
            BitmapFileCheck::Bitmap);
  EXPECT_EQ(Check(ReadBitmapFile(Picture(QStringLiteral("SEAL.BMP"), {10, 10}, "BMP"), kStampLimit)),
            BitmapFileCheck::Bitmap);
  EXPECT_EQ(Check(ReadBitmapFile(m_dir.filePath(QStringLiteral("gone.bmp")), kStampLimit)), BitmapFileCheck::NotBitmap);
  EXPECT_EQ(Check(ReadBitmapFile(m_dir.path(), kStampLimit)), BitmapFileCheck::NotBitmap);
  EXPECT_EQ(Check(ReadBitmapFile(File(QStringLiteral("empty.bmp"), {}), kStampLimit)), BitmapFileCheck::NotBitmap);
}

TEST_F(BitmapFileTest, HugeClaimIsRefusedByItsHeaderBeforeDecoding)
{
  // A header claiming 100000 x 100000 pixels and nothing after it. Had the
  // decoder seen it, it would have failed (not a bitmap); the size refusal
  // shows that the header alone decided.
  QByteArray bytes = Bytes(Picture(QStringLiteral("small.bmp"), {2, 2}));
  uchar* p = reinterpret_cast<uchar*>(bytes.data());
  qToLittleEndian<int32_t>(100000, p + 18);
  qToLittleEndian<int32_t>(100000, p + 22);
  EXPECT_EQ(Check(ReadBitmapFile(File(QStringLiteral("huge.bmp"), bytes.left(54)), kStampLimit)),
            BitmapFileCheck::TooLarge);
}

TEST_F(BitmapFileTest, PicturesMustDecodeWhole)
{
  const QByteArray bytes = Bytes(Picture(QStringLiteral("whole.bmp"), {40, 40}));
  // Rows stored top down read as well.
  QByteArray topDown = bytes;
  qToLittleEndian<int32_t>(-40, reinterpret_cast<uchar*>(topDown.data()) + 22);
  EXPECT_EQ(Check(ReadBitmapFile(File(QStringLiteral("topdown.bmp"), topDown), kStampLimit)), BitmapFileCheck::Bitmap);
  // Only the headers, no pixels.
  EXPECT_EQ(Check(ReadBitmapFile(File(QStringLiteral("headers.bmp"), bytes.left(54)), kStampLimit)),
            BitmapFileCheck::NotBitmap);
}

TEST_F(BitmapFileTest, ARefusalNamesTheFileAndTheLimit)
{
  // The words the picture chooser shows for each refusal.
  const QString large = Picture(QStringLiteral("large.bmp"), {66, 75});
  const Result<QImage> tooLarge = ReadBitmapFile(large, kStampLimit);
  EXPECT_EQ(tooLarge.error(), QStringLiteral("横６５ピクセル、縦７５ピクセルを超える画像ファイル[%1]は設定できません。").arg(large));
  const Result<QImage> logo = ReadBitmapFile(large, {115, 55});
  EXPECT_EQ(logo.error(), QStringLiteral("横１１５ピクセル、縦５５ピクセルを超える画像ファイル[%1]は設定できません。").arg(large));
  const QString photo = Picture(QStringLiteral("photo.bmp"), {10, 10}, "JPG");
  EXPECT_EQ(ReadBitmapFile(photo, kStampLimit).error(),
            QStringLiteral("画像ファイル[%1]はビットマップ形式ではありません。").arg(photo));
  EXPECT_EQ(ReadBitmapFile(photo, kStampLimit).kind(), FailureKind::NotReadable);
}

// A stored picture path may name a named pipe or a device: reading it must
// neither wait for a writer nor read for ever.
TEST_F(BitmapFileTest, OnlyRegularFilesAreOpened)
{
  const QString pipe = m_dir.filePath(QStringLiteral("stamp.bmp"));
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  EXPECT_EQ(Check(ReadBitmapFile(pipe, kStampLimit)), BitmapFileCheck::NotBitmap);
  EXPECT_EQ(Check(ReadBitmapFile(QStringLiteral("/dev/zero"), kStampLimit)), BitmapFileCheck::NotBitmap);
  EXPECT_EQ(Check(ReadBitmapFile(m_dir.path(), kStampLimit)), BitmapFileCheck::NotBitmap);
  // A link to a regular picture is read as the picture.
  const QString picture = Picture(QStringLiteral("seal.bmp"), {10, 10});
  ASSERT_TRUE(QFile::link(picture, m_dir.filePath(QStringLiteral("link.bmp"))));
  EXPECT_EQ(Check(ReadBitmapFile(m_dir.filePath(QStringLiteral("link.bmp")), kStampLimit)), BitmapFileCheck::Bitmap);
}

// The largest stored picture is the one that, shown at its share of pixels,
// lies within its frame; the chooser's limits lie within it.
TEST_F(BitmapFileTest, TheLargestStoredPictureLiesWithinItsFrame)
{
  EXPECT_EQ(LargestStoredBitmap({57, 61}, 80), QSize(71, 76));
  EXPECT_EQ(LargestStoredBitmap({93, 46}, 80), QSize(116, 57));
  EXPECT_EQ(LargestStoredBitmap({57, 61}, 100), QSize(57, 61));
  EXPECT_TRUE(QRect(QPoint(), LargestStoredBitmap({56, 61}, 80)).contains(QRect(QPoint(), kStampLimit)));
}
