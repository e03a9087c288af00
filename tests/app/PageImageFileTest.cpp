/*
 * Writes small solid-colour pictures into a temporary folder and feeds them to the two ways a
 * picture gets in: ChosenPictureValue, which turns a file into the value kept, and
 * TOpenPictureDialog, which lets the user name one. The first is driven by a table of files and
 * expected sizes. The dialog tests queue their key presses with AnswerModal before calling
 * Execute, then check what Execute returned and what was noted while the dialog was open.
 */
#include "app/OpenPictureDialog.h"
#include "app/PageImageFile.h"
#include "controls/JapaneseFonts.h"
#include "print/PictureFile.h"
#include "tests/app/DialogTestSupport.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace kestrix;
using namespace kestrix::testing;

class PageImageFileTest : public QObject {
  Q_OBJECT

private:
  // One folder serves the whole run, so the files written by the data function still exist when
  // its rows run. A repeated name such as seal.bmp overwrites the earlier file.
  QTemporaryDir m_dir;

  // The format argument decides the bytes written, not the suffix of the name; that is how
  // jpeg.bmp comes to hold JPEG data.
  QString Picture(const QString& name, QSize size, const char* format = "BMP")
  {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    const QString path = m_dir.filePath(name);
    [[maybe_unused]] const bool saved = image.save(path, format);
    return path;
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }

  // Any PNG, JPEG or BMP file is taken whatever its name and size, kept in
  // the value stored, and counts as its size fitted to the kind's limit;
  // what is no such picture, or claims more than any picture may, is
  // refused naming the file.
  void chosenPictures_data()
  {
    QTest::addColumn<QString>("path");
    QTest::addColumn<PageImageKind>("kind");
    QTest::addColumn<QSize>("counted");  // empty: refused
    const auto stamp = PageImageKind::Stamp;
    const auto logo = PageImageKind::Logo;
    QTest::newRow("stamp 65 x 75") << Picture("s65x75.bmp", {65, 75}) << stamp << QSize(65, 75);
    // One pixel too wide: 75 * 65 / 66 = 73.86, and the expected height is 73, so fractions are
    // dropped, not rounded. The 65 x 60 logo below likewise gives 65 * 55 / 60 = 59.58, so 59.
    QTest::newRow("stamp 66 x 75") << Picture("s66x75.bmp", {66, 75}) << stamp << QSize(65, 73);
    QTest::newRow("scanned seal 600 x 600") << Picture("scan.png", {600, 600}, "PNG") << stamp << QSize(65, 65);
    QTest::newRow("logo 115 x 55") << Picture("l115x55.bmp", {115, 55}) << logo << QSize(115, 55);
    QTest::newRow("wide logo photo") << Picture("logo.jpg", {1000, 200}, "JPG") << logo << QSize(115, 23);
    QTest::newRow("a stamp as the logo") << Picture("s65x60.bmp", {65, 60}) << logo << QSize(59, 55);
    QTest::newRow("JPEG named .bmp") << Picture("jpeg.bmp", {20, 20}, "JPG") << stamp << QSize(20, 20);
    QTest::newRow("file gone") << m_dir.filePath("gone.bmp") << stamp << QSize();

    // A header claiming 100000 x 100000 pixels over a tiny file.
    QFile small(Picture("tiny.bmp", {2, 2}));
    QVERIFY(small.open(QIODevice::ReadOnly));
    QByteArray bytes = small.readAll();
    // In a BMP file the width is a little-endian 32-bit number at byte 18 and the height one at
    // byte 22. Only these change; the pixel data remains that of a 2 x 2 picture.
    qToLittleEndian<int32_t>(100000, reinterpret_cast<uchar*>(bytes.data()) + 18);
    qToLittleEndian<int32_t>(100000, reinterpret_cast<uchar*>(bytes.data()) + 22);
    QFile huge(m_dir.filePath("huge.bmp"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    huge.write(bytes);
    huge.close();
    QTest::newRow("huge claim") << huge.fileName() << stamp << QSize();
  }

  void chosenPictures()
  {
    QFETCH(QString, path);
    QFETCH(PageImageKind, kind);
    QFETCH(QSize, counted);
    const Result<QString> kept = ChosenPictureValue(path, kind);
    // A default QSize is -1 x -1, which isEmpty() reports as empty, so the rows with QSize() take
    // this branch.
    if (counted.isEmpty()) {
      QVERIFY(!kept);
      QVERIFY(kept.error().contains(QStringLiteral("[%1]").arg(path)));
      return;
    }
    QVERIFY(kept);
    QVERIFY(IsKeptPicture(*kept));
    // The fitting is applied here to the decoded picture, so this checks the size it counts as,
    // not the size it is kept at.
    QCOMPARE(FittedPictureSize(KeptPicture(*kept).size(), PageImageLimit(kind)), counted);
  }

  // The chooser opens at the current picture, previews it, and hands back
  // the file the user names; cancel hands back nothing.
  void chooserOpensAtTheCurrentPictureAndPreviews()
  {
    const QString current = Picture("seal.bmp", {65, 75});
    const QString other = Picture("logo.bmp", {230, 110});
    const QString photo = Picture("photo.bmp", {20, 20}, "JPG");
    TOpenPictureDialog dialog;
    QCOMPARE(dialog.nameFilters(), QStringList{QStringLiteral("画像 (*.png *.jpg *.jpeg *.bmp)")});

    // Noted inside the lambda and compared after Execute: a failing QCOMPARE in there would return
    // from the lambda only, before the keys that close the dialog.
    QString selectedName, shownSize, otherSize, photoSize;
    bool previewed = false;
    AnswerModal(&dialog, [&] {
      auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      selectedName = name->text();
      shownSize = dialog.PreviewSize->text();
      previewed = !dialog.PreviewImage->pixmap().isNull();
      dialog.ShowPreview(other);
      otherSize = dialog.PreviewSize->text();
      dialog.ShowPreview(photo);
      photoSize = dialog.PreviewSize->text();
      // Selecting first makes the typed name replace seal.bmp instead of adding to it. The bare
      // name logo.bmp is found because the dialog stands in the folder of the current picture.
      name->selectAll();
      Type(name, QStringLiteral("logo.bmp"));
      QTest::keyClick(name, Qt::Key_Return);
    });
    QCOMPARE(dialog.Execute(current), std::optional<QString>(other));
    QCOMPARE(dialog.directory().absolutePath(), QDir(m_dir.path()).absolutePath());
    QCOMPARE(selectedName, QStringLiteral("seal.bmp"));
    QCOMPARE(shownSize, QStringLiteral("65 × 75"));
    QVERIFY(previewed);
    QCOMPARE(otherSize, QStringLiteral("230 × 110"));
    QCOMPARE(photoSize, QStringLiteral("20 × 20"));

    AnswerModal(&dialog, [&] { QTest::keyClick(Focused(), Qt::Key_Escape); });
    QCOMPARE(dialog.Execute(current), std::nullopt);
  }

  // A name typed with its completion list open and taken with Enter: the
  // list goes with the dialog instead of staying on the screen.
  void completionListClosesWithTheDialog()
  {
    const QString seal = Picture("seal.bmp", {65, 75});
    TOpenPictureDialog dialog;
    QAbstractItemView* completions = nullptr;
    AnswerModal(&dialog, [&] {
      auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name->setFocus();
      // Execute gets no current picture here, so the full path is typed. Of the names this class
      // writes, only seal.bmp begins with "se", so Down lands on it.
      QTest::keyClicks(name, QDir(m_dir.path()).absolutePath() + QStringLiteral("/se"));
      completions = name->completer()->popup();
      QTRY_VERIFY(completions->isVisible());
      QTest::keyClick(completions, Qt::Key_Down);
      QTest::keyClick(completions, Qt::Key_Return);
      // Return on the list may already have closed the dialog; a second one is sent only if it is
      // still open.
      if (dialog.isVisible())
        QTest::keyClick(name, Qt::Key_Return);
    });
    QCOMPARE(dialog.Execute(QString()), std::optional<QString>(seal));
    // Still null if the lambda never got as far as the list, so it is checked before it is used.
    QVERIFY(completions);
    QVERIFY(!completions->isVisible());
  }
};

QTEST_MAIN(PageImageFileTest)
#include "PageImageFileTest.moc"
