#include "app/ProgramIcon.h"

#include <QDir>
#include <QIconEngine>
#include <QPixmap>
#include <QRegularExpression>

#include <future>
#include <limits>
#include <optional>
#include <vector>

namespace kestrix {

namespace {

constexpr int kLargestWindowIcon = 64;

// The pictures are named by their size (kestrix-48.png), so a size is known
// without decoding its picture.
int PictureSize(const QString& fileName)
{
  static const QRegularExpression sized(QStringLiteral("-(\\d+)\\.png$"));
  const QRegularExpressionMatch match = sized.match(fileName);
  return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Safe on any thread: images, not pixmaps.
std::vector<QImage> PicturesUpTo(int largest)
{
  std::vector<QImage> pictures;
  for (const QFileInfo& picture : QDir(QStringLiteral(":/kestrix/icons")).entryInfoList(QDir::Files)) {
    const int size = PictureSize(picture.fileName());
    if (size <= 0 || size > largest)
      continue;
    // Read as PNG by name: a picture told only the file is offered to every
    // picture format plugin first.
    if (QImage image; image.load(picture.filePath(), "PNG"))
      pictures.push_back(std::move(image));
  }
  return pictures;
}

QIcon IconOf(const std::vector<QImage>& pictures)
{
  QIcon icon;
  for (const QImage& picture : pictures)
    icon.addPixmap(QPixmap::fromImage(picture));
  return icon;
}

// An icon whose pictures are decoded on a thread of their own, begun when it
// is made; the first question asked of it waits for them. The window icon is
// made with the application object, and the first window asks for it only
// when it is shown, after the window has been built: the decoding (and the
// loading of the picture format plugins that any first picture read brings,
// the menu bar's own included) happens meanwhile, on another core.
class PicturesReadAhead : public QIconEngine {
public:
  explicit PicturesReadAhead(int largest)
    : m_pictures(std::async(std::launch::async, [largest] { return PicturesUpTo(largest); }).share())
  {
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
  {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
  {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
  {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
  {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
  {
    return Icon().availableSizes(mode, state);
  }
  bool isNull() override { return Icon().isNull(); }
  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
  {
    Icon().addPixmap(pixmap, mode, state);
  }
  void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
  {
    Icon().addFile(fileName, size, mode, state);
  }
  QString key() const override { return QStringLiteral("KestrixPicturesReadAhead"); }
  QIconEngine* clone() const override { return new PicturesReadAhead(*this); }

private:
  PicturesReadAhead(const PicturesReadAhead&) = default;

  // Pixmaps belong to the main thread, where icons are used: made there, at
  // the first question.
  QIcon& Icon()
  {
    if (!m_icon)
      m_icon = IconOf(m_pictures.get());
    return *m_icon;
  }

  std::shared_future<std::vector<QImage>> m_pictures;
  std::optional<QIcon> m_icon;
};

} // namespace

QIcon ProgramIcon()
{
  return IconOf(PicturesUpTo(std::numeric_limits<int>::max()));
}

QIcon WindowIcon()
{
  return QIcon(new PicturesReadAhead(kLargestWindowIcon));
}

} // namespace kestrix
