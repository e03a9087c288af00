// The screen's fonts for the design faces: one installed family each, which
// measures text exactly as the face with all its stand-ins did.
#include "controls/JapaneseFonts.h"
#include "core/FontFaces.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QtTest>

using namespace kestrix;

class JapaneseFontsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase()
  {
    m_desktopFont = QGuiApplication::font();
    InstallJapaneseFonts();
  }

  void eachFaceIsDrawnInItsFirstInstalledStandIn()
  {
    const QString sample = QStringLiteral("御請求書 株式会社みなと商会 ¥1,234,567- ABCxyz");
    int faces = 0;
    for (const FaceSubstitution& entry : FaceSubstitutions()) {
      QString installed;
      for (const QString& family : entry.families) {
        if (QFontDatabase::hasFamily(family)) {
          installed = family;
          break;
        }
      }
      if (installed.isEmpty())
        continue;
      ++faces;
      for (const int pixels : {12, 13, 19, 32}) {
        QFont font = JapaneseFont(entry.face);
        font.setPixelSize(pixels);
        QCOMPARE(font.families(), QStringList{installed});
        QCOMPARE(QFontInfo(font).family(), installed);
        // As the font that named the stand-ins and the face used to.
        QFont named(entry.face);
        named.setFamilies(entry.families + QStringList{entry.face});
        named.setPixelSize(pixels);
        QCOMPARE(QFontMetricsF(font).horizontalAdvance(sample), QFontMetricsF(named).horizontalAdvance(sample));
        QCOMPARE(QFontMetricsF(font).height(), QFontMetricsF(named).height());
      }
    }
    // The build machine has the IPA fonts the program depends on.
    QCOMPARE(faces, int(FaceSubstitutions().size()));
  }

  // The toolkit's own windows draw in the program's face, at the desktop's size.
  void theApplicationFontIsTheProgramFaceAtTheDesktopSize()
  {
    const QFont font = QGuiApplication::font();
    QCOMPARE(font.families(), JapaneseFont(QString::fromUtf8(faces::PGothic)).families());
    QCOMPARE(font.pointSizeF(), m_desktopFont.pointSizeF());
    QCOMPARE(font.pixelSize(), m_desktopFont.pixelSize());
    QCOMPARE(font.weight(), m_desktopFont.weight());
    QCOMPARE(QFontInfo(QFont()).family(), JapaneseFont(QString::fromUtf8(faces::PGothic)).families().value(0));
  }

  void otherFacesAreLeftAsTheyAre()
  {
    QCOMPARE(JapaneseFont(QStringLiteral("DejaVu Sans")).families(), QStringList{QStringLiteral("DejaVu Sans")});
  }

private:
  QFont m_desktopFont;
};

QTEST_MAIN(JapaneseFontsTest)
#include "JapaneseFontsTest.moc"
