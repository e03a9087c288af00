// The print command as the window runs it: what it composes from the page's
// controls, the preview, printing, the PDF file through its dialog, and the
// PDF written without a window.

#include "AppTestSupport.h"
#include "DialogTestSupport.h"
#include "PdfWords.h"
#include "app/CaptionLabel.h"
#include "app/DocumentPage.h"
#include "app/FileDialog.h"
#include "app/HistListView.h"
#include "app/PageImage.h"
#include "app/PageImages.h"
#include "app/PrintCommand.h"
#include "app/DocumentBinding.h"
#include "app/StartupShutdown.h"
#include "app/StoredPrintPage.h"
#include "controls/BaseEdit.h"
#include "controls/BorderEdit.h"
#include "controls/FontFit.h"
#include "controls/JapaneseFonts.h"
#include "controls/ResizeCtrl.h"
#include "controls/XnsGrid.h"
#include "core/CsvFields.h"
#include "core/FileNameBytes.h"
#include "core/PageLayout.h"
#include "core/TextFit.h"
#include "core/SettingsKeys.h"
#include "output/SeikyuPrintForm.h"
#include "platform/VersionInfo.h"
#include "print/ReportFonts.h"
#include "print/ReportTextLayout.h"
#include "print/TrueTypeFont.h"
#include "storage/DocumentHistory.h"
#include "storage/StoreTransaction.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>

#include <sys/stat.h>

using namespace kestrix;
using namespace kestrix::testing;

namespace {

constexpr double kPointsX = 595.276 / 635;  // page units to points on A4 at zoom 80
constexpr double kPointsY = 841.89 / 898;

const PdfWord* FindWord(const QList<PdfWord>& words, const QString& text)
{
  for (const PdfWord& word : words)
    if (word.text == text)
      return &word;
  return nullptr;
}

template <typename Element>
std::vector<const Element*> ElementsOf(const TSeikyuPrintForm& form)
{
  std::vector<const Element*> found;
  for (const auto& element : form.PrintBand.Elements())
    if (const auto* typed = dynamic_cast<const Element*>(element.get()))
      found.push_back(typed);
  return found;
}

QRect Box(const ReportElement& element)
{
  return QRect(element.left, element.top, element.width, element.height);
}

const ReportLabel* LabelWithCaption(const TSeikyuPrintForm& form, const QString& caption)
{
  for (const ReportLabel* label : ElementsOf<ReportLabel>(form))
    if (label->caption == caption)
      return label;
  return nullptr;
}

const ReportLabel* LabelAt(const TSeikyuPrintForm& form, const QPoint& topLeft)
{
  for (const ReportLabel* label : ElementsOf<ReportLabel>(form))
    if (QPoint(label->left, label->top) == topLeft)
      return label;
  return nullptr;
}

const ReportShape* ShapeAt(const TSeikyuPrintForm& form, const QRect& box)
{
  for (const ReportShape* shape : ElementsOf<ReportShape>(form))
    if (Box(*shape) == box)
      return shape;
  return nullptr;
}

// Every element of a composed page in its order, as text to compare whole.
QStringList Composed(const TSeikyuPrintForm& form)
{
  QStringList elements;
  for (const auto& element : form.PrintBand.Elements()) {
    QString text = QStringLiteral("%1,%2 %3x%4").arg(element->left).arg(element->top).arg(element->width).arg(element->height);
    if (const auto* label = dynamic_cast<const ReportLabel*>(element.get()))
      text += QStringLiteral(" label %1 %2 %3").arg(label->caption).arg(label->font.size).arg(int(label->alignment));
    else if (const auto* memo = dynamic_cast<const ReportMemo*>(element.get()))
      text += QStringLiteral(" memo %1 %2").arg(memo->lines.join(u'|')).arg(memo->font.size);
    else if (const auto* image = dynamic_cast<const ReportImage*>(element.get()))
      text += QStringLiteral(" image %1x%2").arg(image->picture.width()).arg(image->picture.height());
    else if (dynamic_cast<const ReportShape*>(element.get()))
      text += QStringLiteral(" shape");
    elements << text;
  }
  return elements;
}

QString Bitmap(const ScratchStore& store, const QString& name, const QSize& size)
{
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QString path = store.FilePath(name);
  picture.save(path, "BMP");
  return path;
}

} // namespace

class PrintCommandTest : public MainFormFixture {
  Q_OBJECT

public:
  // This machine may have a printer, or get one while the tests run: the
  // print system is pointed at a server that does not exist, so the program
  // always meets a system without printers.
  static void initMain()
  {
    qputenv("CUPS_SERVER", "/nonexistent/kestrix-tests/cups.sock");
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
  }

private:
  QWidget* ToolButton(const char* name) const { return m_form->findChild<QWidget*>(QString::fromLatin1(name)); }

  // An invoice of 16 December 2026: the customer typed as an input method
  // delivers it, one item with a two-line name, quantity 3 and a unit price of
  // 1200 left in the open cell editor.
  void TypeInvoice(const QString& customer)
  {
    Page()->YearEdit->setText(QStringLiteral("2026"));
    Page()->MonthEdit->setText(QStringLiteral("12"));
    Page()->DayEdit->setText(QStringLiteral("16"));
    Click(Page()->NameEdit);
    Type(Page()->NameEdit, customer);
    ClickCell(1, 1);
    TypeKeys(QStringLiteral("ab"));
    QTest::keyClick(Grid()->InplaceEditor(), Qt::Key_Return, Qt::ControlModifier);
    TypeKeys(QStringLiteral("cd"));
    Press(Qt::Key_Return);
    TypeCell(2, 1, QStringLiteral("3"));
    ClickCell(3, 1);
    TypeKeys(QStringLiteral("1200"));
    QVERIFY(Grid()->EditorMode());
  }

  struct ShownCell {
    int lines = 0;      // runs of pixel rows holding ink
    int inkRight = -1;  // the rightmost pixel of ink
    int textRight = 0;  // the first pixel right of the text's box
  };

  // The item name of row 1 as the grid paints it.
  ShownCell ShowItemName() const
  {
    const QImage image = Grid()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect cell = Grid()->CellRect(1, 1);
    const QColor background = image.pixelColor(cell.left() + 1, cell.top() + 1);
    const QColor frame = image.pixelColor(cell.left(), cell.center().y());
    ShownCell shown;
    shown.textRight = cell.x() + cell.width() - 2;
    bool inLine = false;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
      bool inked = false;
      for (int x = cell.left() + 1; x < cell.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c != background && c != frame) {
          inked = true;
          shown.inkRight = std::max(shown.inkRight, x);
        }
      }
      shown.lines += inked && !inLine ? 1 : 0;
      inLine = inked;
    }
    return shown;
  }

  // The item name of row 1 as it prints: its lines, each checked to lay out
  // on paper as it stands, not broken again and not left off.
  QStringList PrintItemName() const
  {
    TSeikyuPrintForm form;
    if (!m_form->Printing().ComposeReport(form).ok())
      return {QStringLiteral("(not composed)")};
    const int top = 298;  // row 1 on the band; the name's column starts at 52
    for (const auto& element : form.PrintBand.Elements()) {
      if (element->left < 52 || element->left > 60 || element->top < top || element->top >= top + 28)
        continue;
      QStringList lines;
      const ReportFont* font = nullptr;
      if (const auto* label = dynamic_cast<const ReportLabel*>(element.get())) {
        lines = {label->caption};
        font = &label->font;
      } else if (const auto* memo = dynamic_cast<const ReportMemo*>(element.get())) {
        lines = memo->lines;
        font = &memo->font;
      } else {
        continue;
      }
      const TrueTypeFont* file = ReportFontFor(font->face);
      if (!file)
        return {QStringLiteral("(no font)")};
      const auto laid = LayOutReportText(lines.join('\n'), QRectF(Box(*element)), font->PageHeight(form.SeikyuRep.Zoom()),
                                         lines.size() == 1 ? ReportTextBox::Label : ReportTextBox::Memo,
                                         ReportAlignment::Left, *file);
      // Blanks at a line's end take no room and are not laid out.
      auto ink = [](QString line) {
        while (line.endsWith(QLatin1Char(' ')))
          line.chop(1);
        return line;
      };
      QStringList laidLines, inked;
      for (const auto& line : laid)
        laidLines << ink(line.text);
      for (const QString& line : lines)
        inked << ink(line);
      return laidLines == inked ? lines : laidLines << QStringLiteral("(laid out otherwise)");
    }
    return {};
  }

  // Chooses an entry of the File menu with the mouse.
  void ChooseFileMenu(const char* entry)
  {
    auto* file = m_form->findChild<QMenu*>(QStringLiteral("F1"));
    QVERIFY(file);
    file->popup(m_form->mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(file->isVisible());
    QAction* action = file->findChild<QAction*>(QString::fromLatin1(entry));
    QVERIFY(action);
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(action).center());
  }

private slots:
  void initTestCase() { InstallJapaneseFonts(); }
  void init()
  {
    NewStore();
    WriteOwnSender();
  }
  void cleanup() { CloseWindowAndStore(); }

  void composesWhatTheWindowShows()
  {
    Start();
    Page()->NoEdit->setText(QStringLiteral("2026-0123"));
    TypeCell(2, 1, QStringLiteral("3"));
    TypeCell(3, 1, QStringLiteral("1200"));
    TSeikyuPrintForm form;
    QVERIFY(m_form->Printing().ComposeReport(form).ok());

    // DayUnderShape, 2 pixels high, is a line; SumShape, 28 high, a box of 27.
    const ReportShape* line = ShapeAt(form, QRect(0, 22, 568, 1));
    QVERIFY(line);
    QCOMPARE(line->shape, ReportShapeType::HorizontalLine);
    const ReportShape* sum = ShapeAt(form, QRect(338, 690, 144, 27));
    QVERIFY(sum);
    QCOMPARE(sum->shape, ReportShapeType::Rectangle);

    // The number and the amount right-aligned, the customer left-aligned.
    QCOMPARE(LabelWithCaption(form, QStringLiteral("2026-0123"))->alignment, ReportAlignment::Right);
    const ReportLabel* money = LabelWithCaption(form, Page()->MoneyEdit->text());
    QVERIFY(money && !money->caption.isEmpty());
    QCOMPARE(money->alignment, ReportAlignment::Right);
    QCOMPARE(Box(*money), QRect(111, 218, 272, 32));
    const ReportLabel* customer = LabelAt(form, QPoint(2, 56));
    QVERIFY(customer);
    QCOMPARE(customer->alignment, ReportAlignment::Left);

    // Both stamp frames with no stamp; the unset logo has no picture.
    for (const QRect& frame : {QRect(462, 194, 56, 60), QRect(518, 194, 55, 60)}) {
      const ReportShape* shape = ShapeAt(form, frame);
      QVERIFY(shape);
      QCOMPARE(shape->brush, ReportBrushStyle::Clear);
    }
    const auto images = ElementsOf<ReportImage>(form);
    QCOMPARE(images.size(), size_t(3));
    for (const ReportImage* image : images)
      QVERIFY(image->picture.isNull());
    QCOMPARE(Box(*images[2]), QRect(482, 796, 93, 46));

    // Headings centred; the numbers right-aligned as the grid shows them.
    const QStringList headings{"項目", "品 目 名", "数量", "単 価", "金額"};
    const int columnLeft[] = {2, 54, 338, 390, 482};
    for (int c = 0; c < 5; ++c) {
      const ReportLabel* heading = LabelAt(form, QPoint(columnLeft[c] + 2, 274));
      QVERIFY(heading);
      QCOMPARE(heading->caption, headings[c]);
      QCOMPARE(heading->alignment, ReportAlignment::Center);
    }
    const QStringList shown{"3", "1,200", "3,600"};
    for (int c = 2; c < 5; ++c) {
      const ReportLabel* figure = LabelAt(form, QPoint(columnLeft[c] + 2, 302));
      QVERIFY(figure);
      QCOMPARE(figure->caption, shown[c - 2]);
      QCOMPARE(figure->alignment, ReportAlignment::Right);
    }
  }

  // A document prints alike as typed and as opened again from the history:
  // printing reads the document, not what the controls happen to hold.
  void aDocumentOpenedFromTheHistoryPrintsAsItWasTyped()
  {
    WriteSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("StampImage1"), Bitmap(*m_store, "seal.bmp", {40, 50}));
    Start();
    TypeInvoice(QStringLiteral("青葉書店"));
    Press(Qt::Key_Return);
    ClickCell(1, 1);
    Press(Qt::Key_F6);
    QVERIFY(Page()->IsReducedRateRow(1));
    QVERIFY(m_form->History().SavePage());
    const QString key = ReadSetting(kSystem, QStringLiteral("RECENT_REPORT"));
    TSeikyuPrintForm typed;
    QVERIFY(m_form->Printing().ComposeReport(typed).ok());
    QVERIFY(LabelWithCaption(typed, QString::fromUtf8(kReducedRateNote)));

    m_form->History().NewBtnClick();
    TSeikyuPrintForm blank;
    QVERIFY(m_form->Printing().ComposeReport(blank).ok());
    QVERIFY(Composed(blank) != Composed(typed));

    m_form->History().LoadDocument(key);
    TSeikyuPrintForm opened;
    QVERIFY(m_form->Printing().ComposeReport(opened).ok());
    QCOMPARE(Composed(opened), Composed(typed));
    QCOMPARE(ElementsOf<ReportImage>(opened).at(0)->picture.size(), QSize(40, 50));
  }

  // An item name shows on screen in the lines, and whole, as it prints: a
  // name of three lines (Ctrl+Enter twice) keeps all three, and a name too
  // long for one line at the smallest size is broken rather than cut.
  void itemNamesShowAndPrintInTheSameLines_data()
  {
    QTest::addColumn<QStringList>("typed");  // lines typed, Ctrl+Enter between
    QTest::addColumn<int>("lines");
    QTest::newRow("fits") << QStringList{"Desk"} << 1;
    QTest::newRow("two lines") << QStringList{"Desk", "oak"} << 2;
    QTest::newRow("three lines") << QStringList{"Desk", "oak", "delivered"} << 3;
    QTest::newRow("long, shrunk on one line") << QStringList{"Copy paper A4 500 sheets, five reams in a box"} << 1;
    QTest::newRow("longer than one line holds")
        << QStringList{"Copy paper A4 500 sheets, five reams, toner cartridges black cyan magenta yellow, "
                       "ring files, sticky notes, clips"}
        << 2;
  }

  void itemNamesShowAndPrintInTheSameLines()
  {
    QFETCH(QStringList, typed);
    QFETCH(int, lines);
    Start();
    ClickCell(1, 1);
    for (qsizetype i = 0; i < typed.size(); ++i) {
      if (i > 0)
        QTest::keyClick(Grid()->InplaceEditor(), Qt::Key_Return, Qt::ControlModifier);
      TypeKeys(typed[i]);
    }
    Press(Qt::Key_Return);
    QCOMPARE(Grid()->GetCellStr(1, 1), typed.join("\r\n"));

    // On screen: lines of ink, none of it past the text's box.
    const ShownCell shown = ShowItemName();
    QCOMPARE(shown.lines, lines);
    QVERIFY2(shown.inkRight < shown.textRight, "the name is cut at the cell's edge");

    // On paper: the same number of lines, every character of the name, and
    // the lines laid out as they are, nothing broken again or left off.
    const QStringList printed = PrintItemName();
    QCOMPARE(printed.size(), lines);
    QCOMPARE(printed.join(QString()), typed.join(QString()));

    // In the PDF, the typed lines one below the other inside row 1.
    if (printed != typed)
      return;
    const QString file = m_store->FilePath(QStringLiteral("name"));
    ChooseInNextFileDialog(file);
    QTest::mouseClick(ToolButton("MakePDFBtn"), Qt::LeftButton);
    const QList<PdfWord> words = PdfWords(file + ".pdf", WordOrder::ByText);
    double above = 0;
    for (const QString& line : typed) {
      const PdfWord* word = FindWord(words, line.section(' ', 0, 0));
      QVERIFY2(word, qPrintable(line));
      QVERIFY(word->box.top() >= 328 * kPointsY && word->box.bottom() <= 356 * kPointsY);
      QVERIFY(word->box.top() >= above - 0.5);
      above = word->box.bottom();
    }
  }

  // Names of every length between one line and three: the screen breaks
  // them into the lines paper prints, and neither cuts the name.
  void itemNamesOfAnyLengthShowAsTheyPrint()
  {
    Start();
    const QString words = QStringLiteral(
        "Copy paper A4 500 sheets, five reams, toner cartridges black cyan magenta yellow, ring files, sticky "
        "notes, clips, staples, envelopes in three sizes, a stapler and two boxes of pens");
    for (qsizetype length = 30; length <= words.size(); length += 7) {
      const QString name = words.left(length);
      Grid()->SetCellStr(1, 1, name);
      const ShownCell shown = ShowItemName();
      QVERIFY2(shown.inkRight < shown.textRight, qPrintable(name));
      // Small lines lie too close for their ink to tell them apart: the lines
      // are those the grid paints by.
      const QRect cell = Grid()->CellRect(1, 1);
      const QStringList onScreen = FitCellTextToFont(Grid()->font(), name, cell.size() - QSize(6, 4)).lines;
      const QStringList printed = PrintItemName();
      QCOMPARE(printed, onScreen);
      QCOMPARE(printed.join(QString()), name);
    }
  }

  // The sums print at the size the screen shows them, in the place it
  // shows them: a figure that fills its box on screen at the box's own size
  // keeps that size on paper, rather than shrinking into a narrower box.
  void sumsPrintAtTheScreensSizeAndPlace()
  {
    Start();
    TypeCell(1, 1, QStringLiteral("Desk"));
    TypeCell(2, 1, QStringLiteral("1000"));
    TypeCell(3, 1, QStringLiteral("12345"));
    const QString file = m_store->FilePath(QStringLiteral("sums"));
    ChooseInNextFileDialog(file);
    QTest::mouseClick(ToolButton("MakePDFBtn"), Qt::LeftButton);
    const QList<PdfWord> words = PdfWords(file + ".pdf", WordOrder::ByText);
    // The unit price prints in the grid's font, the sums' font on screen, at
    // the size it shows.
    const PdfWord* price = FindWord(words, QStringLiteral("12,345"));
    QVERIFY(price);
    for (TBorderEdit* box : {Page()->SubtotalEdit, Page()->TaxEdit, Page()->TotalEdit}) {
      const QString shown = box->Text();
      QVERIFY2(!shown.isEmpty(), qPrintable(box->objectName()));
      // As the box paints a figure: within its frame, right-aligned.
      const QFont font = FontToFit(box->font(), {shown}, QSize(box->width() - 3, box->height() - 2));
      QCOMPARE(font.pixelSize(), Grid()->font().pixelSize());
      QString printedText = shown;
      printedText.replace(u'\\', u'¥');
      const QRect g = box->geometry();
      const PdfWord* word = nullptr;  // the amount column may show the same figure
      for (const PdfWord& candidate : words)
        if (candidate.text == printedText && candidate.box.center().y() > g.top() * kPointsY &&
            candidate.box.center().y() < (g.top() + g.height()) * kPointsY)
          word = &candidate;
      QVERIFY2(word, qPrintable(printedText));
      QVERIFY2(std::abs(word->box.height() - price->box.height()) < 0.05,
               qPrintable(QStringLiteral("%1: %2 pt high, the grid's figures %3")
                              .arg(box->objectName()).arg(word->box.height()).arg(price->box.height())));
      const double right = (g.left() + g.width() - 1) * kPointsX;
      QVERIFY2(std::abs(word->box.right() - right) < 1.0,
               qPrintable(QStringLiteral("%1 ends at %2, on screen at %3").arg(box->objectName()).arg(word->box.right()).arg(right)));
      const double middle = (g.top() + g.height() / 2.0) * kPointsY;
      QVERIFY2(std::abs(word->box.center().y() - middle) < 1.5,
               qPrintable(QStringLiteral("%1 centred at %2, on screen at %3").arg(box->objectName()).arg(word->box.center().y()).arg(middle)));
    }
  }

  // The customer and the subject show whole, on screen and on paper, in the
  // same lines: a name too long for one line even at the smallest readable
  // size takes a second line, and the PDF's text names it in full.
  void customerAndSubjectShowAndPrintWhole_data()
  {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("lines");
    QTest::newRow("a short customer") << "NameEdit" << QStringLiteral("青葉書店") << 1;
    QTest::newRow("a long customer, shrunk on one line") << "NameEdit"
                                     << QStringLiteral("株式会社ロングネームホールディングス 東日本営業本部 購買部") << 1;
    QTest::newRow("forty characters of customer")
        << "NameEdit" << QStringLiteral("株式会社ロングネームホールディングス東日本営業本部購買部第二課御中担当鈴木一郎様") << 2;
    QTest::newRow("a subject shrunk on one line") << "ItemEdit" << QStringLiteral("事務用品一式 十二月分 納品") << 1;
    QTest::newRow("forty characters of subject")
        << "ItemEdit" << QStringLiteral("事務用品一式および複合機保守点検作業ならびに消耗品交換費用十二月分及び諸経費一式") << 2;
  }

  void customerAndSubjectShowAndPrintWhole()
  {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, lines);
    Start();
    auto* edit = Page()->findChild<TBaseEdit*>(field);
    QVERIFY(edit);
    Click(edit);
    Type(edit, typed);
    Press(Qt::Key_Return);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), typed);

    // On screen: every character, in lines that lie inside the field.
    const FittedCellText shown = edit->ShownFit();
    QCOMPARE(shown.lines.size(), lines);
    QCOMPARE(shown.lines.join(QString()), typed);
    QVERIFY(shown.font.pixelSize() >= SmallestFittingSize(edit->font().pixelSize()));
    QVERIFY(shown.font.pixelSize() * lines <= edit->height());
    const QFontMetrics metrics(shown.font);
    for (const QString& line : shown.lines)
      QVERIFY2(metrics.horizontalAdvance(line) <= edit->TextRect().width(), qPrintable(line));
    // Its ink ends before the text's box does: nothing is cut at the edge.
    const QImage image = edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor background = image.pixelColor(0, 0);
    int inkRight = -1, inkBottom = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) != background) {
          inkRight = std::max(inkRight, x);
          inkBottom = std::max(inkBottom, y);
        }
    QVERIFY(inkRight >= 0);
    QVERIFY2(inkRight < edit->TextRect().left() + edit->TextRect().width() - 1, "the text is cut at the field's edge");
    if (lines > 1)
      QVERIFY2(inkBottom > edit->height() / 2, "the second line is not drawn");

    // On paper: the lines the screen shows, each laid out as it stands.
    TSeikyuPrintForm form;
    QVERIFY(m_form->Printing().ComposeReport(form).ok());
    QStringList printed;
    for (const auto& element : form.PrintBand.Elements()) {
      QStringList elementLines;
      const ReportFont* font = nullptr;
      if (const auto* label = dynamic_cast<const ReportLabel*>(element.get())) {
        elementLines = {label->caption};
        font = &label->font;
      } else if (const auto* memo = dynamic_cast<const ReportMemo*>(element.get())) {
        elementLines = memo->lines;
        font = &memo->font;
      }
      if (!font || elementLines.join(QString()) != typed)
        continue;
      const auto laid = LayOutReportText(elementLines.join('\n'), QRectF(Box(*element)),
                                         font->PageHeight(form.SeikyuRep.Zoom()),
                                         elementLines.size() == 1 ? ReportTextBox::Label : ReportTextBox::Memo,
                                         ReportAlignment::Left, *ReportFontFor(font->face));
      for (const auto& line : laid)
        printed << line.text;
    }
    QCOMPARE(printed, shown.lines);

    // In the PDF's text, the whole name inside the field's place.
    const QString file = m_store->FilePath(QStringLiteral("fitted"));
    ChooseInNextFileDialog(file);
    QTest::mouseClick(ToolButton("MakePDFBtn"), Qt::LeftButton);
    const QRect g = edit->geometry();
    QString words;
    for (const PdfWord& word : PdfWords(file + ".pdf", WordOrder::TopToBottom))
      if (word.box.center().y() > g.top() * kPointsY && word.box.center().y() < (g.top() + g.height()) * kPointsY &&
          word.box.left() >= g.left() * kPointsX - 0.5 && word.box.right() <= (g.left() + g.width()) * kPointsX + 0.5)
        words += word.text;
    QCOMPARE(words, QString(typed).remove(u' '));
  }

  void kindSevenPrintsTheEstimatesPictures()
  {
    WriteSetting(kSystem, QStringLiteral("REPORT_TYPE"), 7);
    WriteSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("StampImage1"), Bitmap(*m_store, "bill.bmp", {20, 20}));
    WriteSetting(QStringLiteral("ESTIMATE_LABELS"), QStringLiteral("StampImage1"),
                 Bitmap(*m_store, "estimate.bmp", {40, 50}));
    Start();
    TSeikyuPrintForm form;
    QVERIFY(m_form->Printing().ComposeReport(form).ok());
    const auto images = ElementsOf<ReportImage>(form);
    QCOMPARE(images.size(), size_t(3));
    QCOMPARE(images[0]->picture.size(), QSize(40, 50));
    QVERIFY(images[1]->picture.isNull());
  }

  void toolBarAndPreviewMenuPreviewTheStoredPage()
  {
    Start();
    Page()->NameEdit->setText(QStringLiteral("青葉書店"));
    for (const char* trigger : {"PrintBtn", "PrintPreviewMenu"}) {
      int pages = 0;
      AnswerNextModal<QPrintPreviewDialog>([&pages](QPrintPreviewDialog* dialog) {
        if (auto* view = dialog->findChild<QPrintPreviewWidget*>())
          pages = view->pageCount();
        dialog->reject();
      });
      if (trigger == QByteArray("PrintBtn"))
        QTest::mouseClick(ToolButton(trigger), Qt::LeftButton);
      else
        ChooseFileMenu(trigger);
      QCOMPARE(pages, 1);
    }
    // Stored, listed and selected before it was shown.
    const QString key = ReadSetting(kSystem, QStringLiteral("RECENT_REPORT"));
    QCOMPARE(LoadDocument(key).Customer(), QStringLiteral("青葉書店"));
    QVERIFY(m_form->HistListView()->SelectedEntry());
    QCOMPARE(m_form->HistListView()->SelectedEntry()->key, key);
  }

  void logoMoveEndsBeforeThePageIsPrinted()
  {
    WriteSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("LogoImage"), Bitmap(*m_store, "logo.bmp", {60, 30}));
    Start();
    ChooseFromPopup(Page()->LogoImage, m_form->Images().LogoPopupMenu(), "MoveLogoImageMenu");
    nsResizeCtrl* handle = m_form->Images().MoveHandle();
    QTRY_VERIFY(handle->isVisible());
    const QPoint start = Page()->LogoPanel->pos();
    DragHandle(handle, QPoint(-40, -30));
    QCOMPARE(Page()->LogoPanel->pos(), start - QPoint(40, 30));

    bool movingWhenShown = true;
    int storedWhenShown = -1;
    AnswerNextModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
      movingWhenShown = handle->isVisible();
      QXRegIni ini;
      storedWhenShown = ini.ReadInteger(QStringLiteral("BILL_LABELS"), QStringLiteral("LogoImage_X"), -1);
      dialog->reject();
    });
    QTest::mouseClick(ToolButton("PrintBtn"), Qt::LeftButton);
    QVERIFY(!movingWhenShown);
    QCOMPARE(storedWhenShown, start.x() - 40);

    TSeikyuPrintForm form;
    QVERIFY(m_form->Printing().ComposeReport(form).ok());
    const ReportImage* logo = ElementsOf<ReportImage>(form).at(2);
    QCOMPARE(QPoint(logo->left, logo->top), start - QPoint(40 + 30, 30 + 30));
    QCOMPARE(logo->picture.size(), QSize(60, 30));
  }

  void pdfThroughItsDialogLooksLikeThePrintedPage()
  {
    Start();
    TypeInvoice(QStringLiteral("青葉書店/本店"));
    const QString first = m_store->FilePath(QStringLiteral("first"));
    QString offered;
    ChooseInNextFileDialog(first, &offered);
    QTest::mouseClick(ToolButton("MakePDFBtn"), Qt::LeftButton);
    // The first time, the kind, the customer and the date make the name.
    QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("請求書_青葉書店_本店_20261216.pdf"));
    QCOMPARE(m_form->Printing().PDFSaveDialog->nameFilters(), QStringList{QStringLiteral("PDFファイル(*.pdf)")});
    QVERIFY(QFileInfo::exists(first + ".pdf"));

    // The open edit was committed with its calculation before the page was
    // stored and written; the item name keeps its two lines.
    const QList<PdfWord> words = PdfWords(first + ".pdf", WordOrder::ByText);
    QVERIFY(FindWord(words, QStringLiteral("青葉書店/本店")));
    QVERIFY(FindWord(words, QStringLiteral("1,200")));
    const PdfWord* amount = FindWord(words, QStringLiteral("3,600"));
    QVERIFY(amount);
    QVERIFY(amount->box.right() <= 604 * kPointsX && amount->box.left() >= 512 * kPointsX);
    const PdfWord* ab = FindWord(words, QStringLiteral("ab"));
    const PdfWord* cd = FindWord(words, QStringLiteral("cd"));
    QVERIFY(ab && cd);
    QVERIFY(cd->box.top() >= ab->box.bottom() - 0.5);
    QVERIFY(ab->box.top() >= 328 * kPointsY && cd->box.bottom() <= 356 * kPointsY);
    QCOMPARE(LoadDocument(ReadSetting(kSystem, QStringLiteral("RECENT_REPORT"))).Cell(4, 1), QStringLiteral("3600"));

    // Printed through the printer's own PDF output, the page reads the same.
    TSeikyuPrintForm form;
    QVERIFY(m_form->Printing().ComposeReport(form).ok());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_store->FilePath(QStringLiteral("printed.pdf")));
    QVERIFY(form.SeikyuRep.Print(printer).ok());
    // The printer's PDF keeps the amount box's backslash in its text; ours
    // reads it as the yen sign the page's fonts draw.
    QList<PdfWord> printed = PdfWords(printer.outputFileName(), WordOrder::ByText);
    for (PdfWord& word : printed)
      word.text.replace(u'\\', u'¥');
    std::sort(printed.begin(), printed.end(), [](const PdfWord& a, const PdfWord& b) {
      return std::tuple(a.text, a.box.top(), a.box.left()) < std::tuple(b.text, b.box.top(), b.box.left());
    });
    QCOMPARE(printed.size(), words.size());
    for (qsizetype i = 0; i < words.size(); ++i) {
      QCOMPARE(printed[i].text, words[i].text);
      QVERIFY2(std::abs(printed[i].box.left() - words[i].box.left()) < 0.6 &&
                   std::abs(printed[i].box.top() - words[i].box.top()) < 1.0,
               qPrintable(words[i].text));
    }

    // The menu entry offers the name chosen last and replaces the file without asking.
    QFile(first + ".pdf").resize(0);
    m_form->Printing().PDFSaveDialog->AnswerNext(first + ".pdf");
    ChooseFileMenu("PDFSave");
    QCOMPARE(m_form->Printing().PDFSaveDialog->OfferedFile(), first + ".pdf");
    QVERIFY(QFileInfo(first + ".pdf").size() > 0);
  }

  // Any name the file system takes is written, whatever its characters; a
  // file that cannot be written is named in a message and the page stays.
  void pdfNamesOutsideShiftJisAreWrittenAndAFailureIsNamed_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("written");
    QTest::newRow("Korean and an emoji") << QStringLiteral("請求書_한글_😀.pdf") << true;
    QTest::newRow("a folder that does not exist") << QStringLiteral("no such folder/請求書.pdf") << false;
  }

  void pdfNamesOutsideShiftJisAreWrittenAndAFailureIsNamed()
  {
    QFETCH(QString, name);
    QFETCH(bool, written);
    Start();
    TypeInvoice(QStringLiteral("青葉書店"));
    const QString path = m_store->FilePath(name);
    m_form->Printing().PDFSaveDialog->AnswerNext(path);
    RecordMessages();
    QTest::mouseClick(ToolButton("MakePDFBtn"), Qt::LeftButton);
    QCOMPARE(QFileInfo::exists(path), written);
    if (written) {
      QVERIFY(FindWord(PdfWords(path, WordOrder::ByText), QStringLiteral("青葉書店")));
      QCOMPARE(ShownTexts(), QStringList());
    } else {
      QCOMPARE(ShownTexts().size(), 1);
      QCOMPARE(ShownTexts().first(), QStringLiteral("PDFファイル[%1]の書き出しに失敗しました。\n"
                                     "保存先のフォルダーと書き込みの権限、空き容量を確かめて下さい。")
                        .arg(QDir::toNativeSeparators(path)));
    }
    QCOMPARE(Page()->FieldText(QStringLiteral("NameEdit")), QStringLiteral("青葉書店"));
  }

  // A file name that is not valid UTF-8 (made on another system) is written
  // under its own bytes, not under a name with a replacement character.
  void pdfNamesThatAreNotValidUtf8AreWrittenUnderTheirBytes()
  {
    Start();
    TypeInvoice(QStringLiteral("青葉書店"));
    const QByteArray folder = QFile::encodeName(m_store->FilePath(QString()));
    const QByteArray bytes = folder + "out\xfe.pdf";
    const QString name = FileNameFromBytes(bytes);
    QVERIFY(m_form->Printing().WritePdfFile(name).ok());
    struct stat written {};
    QCOMPARE(::stat(bytes.constData(), &written), 0);
    QVERIFY(S_ISREG(written.st_mode) && written.st_size > 0);
    QVERIFY(!QFileInfo::exists(m_store->FilePath(QStringLiteral("out\uFFFD.pdf"))));
    QVERIFY(!QFileInfo::exists(m_store->FilePath(QStringLiteral("out?.pdf"))));
  }

  // PDF保存 writes a file, never the store, a pipe or a device, whichever
  // name or link the dialog was given.
  void pdfThroughItsDialogNeverReplacesTheStoreOrASpecialFile_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the store") << QStringLiteral("store.sqlite3") << QStringLiteral("は設定ファイルそのものなので、PDFファイルにはできません。");
    QTest::newRow("a link to the store") << QStringLiteral("link.pdf") << QStringLiteral("は設定ファイルそのものなので、PDFファイルにはできません。");
    QTest::newRow("a named pipe") << QStringLiteral("pipe.pdf") << QStringLiteral("にはファイル属性などの理由で保存できません。");
  }

  void pdfThroughItsDialogNeverReplacesTheStoreOrASpecialFile()
  {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QVERIFY(QFile::link(m_store->FilePath(QStringLiteral("store.sqlite3")), m_store->FilePath(QStringLiteral("link.pdf"))));
    QCOMPARE(mkfifo(QFile::encodeName(m_store->FilePath(QStringLiteral("pipe.pdf"))).constData(), 0600), 0);
    Start();
    TypeInvoice(QStringLiteral("青葉書店"));
    const QString path = m_store->FilePath(name);
    ChooseInNextFileDialog(path);
    QString shown;
    AnswerNextModal<QMessageBox>([&shown](QMessageBox* box) {
      shown = box->text();
      box->accept();
    });
    QTest::mouseClick(ToolButton("MakePDFBtn"), Qt::LeftButton);
    QTRY_VERIFY(!shown.isEmpty());
    QCOMPARE(shown, QStringLiteral("指定ファイル[%1]").arg(path) + reason);
    // The store still reads, with the invoice the command stored.
    QCOMPARE(LoadDocument(ReadSetting(kSystem, QStringLiteral("RECENT_REPORT"))).Field(QStringLiteral("NameEdit")),
             QStringLiteral("青葉書店"));
    struct stat pipe {};
    QCOMPARE(stat(QFile::encodeName(m_store->FilePath(QStringLiteral("pipe.pdf"))).constData(), &pipe), 0);
    QVERIFY(S_ISFIFO(pipe.st_mode));
  }

  void decliningToReplaceAnotherDocumentStopsTheCommand()
  {
    DocumentRecord stored;
    stored.SetField(QStringLiteral("YearEdit"), QStringLiteral("2026"));
    stored.SetField(QStringLiteral("MonthEdit"), QStringLiteral("12"));
    stored.SetField(QStringLiteral("DayEdit"), QStringLiteral("16"));
    stored.SetField(QStringLiteral("NameEdit"), QStringLiteral("青葉書店"));
    stored.SetCell(1, 1, QStringLiteral("stored"));
    SaveDocument(stored);
    Start();
    Press(Qt::Key_F2);
    Page()->YearEdit->setText(QStringLiteral("2026"));
    Page()->MonthEdit->setText(QStringLiteral("12"));
    Page()->DayEdit->setText(QStringLiteral("16"));
    Page()->NameEdit->setText(QStringLiteral("青葉書店"));

    AnswerNextQuestion(Messages::Answer::No);
    ModalWatch<QFileDialog> dialogs;
    QTest::mouseClick(ToolButton("MakePDFBtn"), Qt::LeftButton);
    QCOMPARE(ShownTexts().size(), 1);
    QVERIFY(ShownTexts().first().contains(QStringLiteral("上書きしますか")));
    QCOMPARE(dialogs.Seen(), 0);
    QCOMPARE(LoadDocument(DocumentKey(stored)).Cell(1, 1), QStringLiteral("stored"));
  }

  void withoutAPrinterPrintingSaysSo()
  {
    Start();
    TypeInvoice(QStringLiteral("青葉書店"));
    // F4 prints at once, as does the menu's 印刷; neither previews.
    ModalWatch<QPrintPreviewDialog> previews;
    RecordMessages();
    Press(Qt::Key_F4);
    ChooseFileMenu("PrintMenu");
    QCOMPARE(ShownTexts(), QStringList(2, QStringLiteral("プリンターが設定されていません。\n"
                                                     "プリンターを設定してから、もう一度印刷して下さい。")));
    QCOMPARE(previews.Seen(), 0);
    // The edit still open when F4 was pressed was committed and stored.
    QCOMPARE(LoadDocument(ReadSetting(kSystem, QStringLiteral("RECENT_REPORT"))).Cell(4, 1), QStringLiteral("3600"));
  }

  // The page setups a stored document can meet: each stored document of the
  // store is written by the window (its page read from the store as start-up
  // reads it) and from the store alone, and both files must be the same bytes.
  void pdfFromTheStoreIsTheWindowsPdfByteForByte_data()
  {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("olderPageSetup");
    QTest::newRow("invoice") << 0 << false;
    QTest::newRow("delivery note adopting the invoice's sender") << 1 << false;
    QTest::newRow("estimate") << 2 << false;
    QTest::newRow("a kind beyond the three") << 7 << false;
    QTest::newRow("a page setup stored by an older version") << 0 << true;
  }

  void pdfFromTheStoreIsTheWindowsPdfByteForByte()
  {
    QFETCH(int, kind);
    QFETCH(bool, olderPageSetup);
    qputenv("SOURCE_DATE_EPOCH", "1797379200");
    const QString version = ReadVersionInfo().programVersion;
    // The invoice's own sender (init), a registration number and a reduced
    // rate, changed captions, headings and rules, a moved logo and a stamp.
    const QString section = PageSetupSection(kind);
    WriteSetting(kSystem, QString::fromLatin1(keys::ReportType), kind);
    WriteSetting(section, QString::fromLatin1(keys::RegistrationNumber), QStringLiteral(" T1234567890123 "));
    WriteSetting(section, QString::fromLatin1(keys::ConsumptionTaxRatio), QStringLiteral("10"));
    WriteSetting(section, QString::fromLatin1(keys::ReducedTaxRatio), QStringLiteral("8"));
    WriteSetting(section, ColumnHeadingKey(1), QStringLiteral("品名・規格"));
    WriteSetting(section, QStringLiteral("TitleLabel"), QStringLiteral("御請求書"));
    WriteSetting(section, QString::fromLatin1(keys::Version), olderPageSetup ? QStringLiteral("0.0.1") : version);
    WriteSetting(section, QString::fromLatin1(keys::LogoImageX), 430);
    WriteSetting(section, QString::fromLatin1(keys::LogoImageY), 790);
    QImage stamp(40, 40, QImage::Format_RGB32);
    stamp.fill(Qt::red);
    const QString stampFile = m_store->FilePath(QStringLiteral("stamp.bmp"));
    QVERIFY(stamp.save(stampFile, "BMP"));
    WriteSetting(PrintCaptionsSection(kind), QStringLiteral("StampImage1"), stampFile);
    WriteSetting(kSystem, RoundTypeKey(2), 2);
    WriteSetting(kSystem, RoundAccuracyKey(2), 1);

    DocumentRecord items;
    items.SetField(QStringLiteral("YearEdit"), QStringLiteral("2026"));
    items.SetField(QStringLiteral("MonthEdit"), QStringLiteral("12"));
    items.SetField(QStringLiteral("DayEdit"), QStringLiteral("16"));
    items.SetField(QStringLiteral("NameEdit"), QStringLiteral("株式会社青葉書店"));
    items.SetField(QStringLiteral("ItemEdit"), QStringLiteral("12月分"));
    items.SetField(QStringLiteral("MoneyEdit"), QStringLiteral("\\4,428-"));
    items.SetField(QStringLiteral("SubtotalEdit"), QStringLiteral("4,100"));
    items.SetField(QStringLiteral("TaxEdit"), QStringLiteral("328"));
    items.SetField(QStringLiteral("TotalEdit"), QStringLiteral("4,428"));
    items.SetCell(1, 1, QStringLiteral("コーヒー豆 200g"));
    items.SetCell(2, 1, QStringLiteral("2.25"));
    items.SetCell(3, 1, QStringLiteral("1200"));
    items.SetCell(4, 1, QStringLiteral("2700"));
    items.SetReducedRate(1, true);
    items.SetCell(1, 2, QStringLiteral("ドリッパー"));
    items.SetCell(2, 2, QStringLiteral("1"));
    items.SetCell(3, 2, QStringLiteral("1400"));
    items.SetCell(4, 2, QStringLiteral("1400"));
    const QString itemsKey = SaveDocument(items);
    DocumentRecord blank;
    blank.SetField(QStringLiteral("YearEdit"), QStringLiteral("2026"));
    blank.SetField(QStringLiteral("MonthEdit"), QStringLiteral("11"));
    blank.SetField(QStringLiteral("DayEdit"), QStringLiteral("1"));
    const QString blankKey = SaveDocument(blank);
    WriteSetting(kSystem, QString::fromLatin1(keys::RecentReport), itemsKey);

    // The window as "--pdf" used to build it: never shown, only read.
    SetStoreAccess(StoreAccess::ReadOnly);
    const auto restore = qScopeGuard([] {
      SetStoreAccess(StoreAccess::ReadWrite);
      qunsetenv("SOURCE_DATE_EPOCH");
    });
    m_form = std::make_unique<TMainForm>();
    for (const std::optional<QString>& key : {std::optional<QString>(), std::optional(itemsKey), std::optional(blankKey)}) {
      QVERIFY(m_form->Session().ReadStoredPage(key));
      const QString fromWindow = m_store->FilePath(QStringLiteral("window.pdf"));
      QVERIFY(m_form->Printing().WritePdfFile(fromWindow).ok());

      const std::optional<StoredPrintPage> stored = ReadStoredPrintPage(key, version);
      QVERIFY(stored);
      QCOMPARE(stored->document.captions, m_form->Binding().PrintedDocument().captions);
      QVERIFY(stored->document == m_form->Binding().PrintedDocument());
      QCOMPARE(stored->geometry.logoPlace, m_form->Binding().Geometry().logoPlace);
      QCOMPARE(stored->geometry.pageScale, m_form->Binding().Geometry().pageScale);
      const QString fromStore = m_store->FilePath(QStringLiteral("store.pdf"));
      QVERIFY(WriteDocumentPdf(stored->document, stored->geometry, fromStore).ok());

      QFile window(fromWindow), store(fromStore);
      QVERIFY(window.open(QIODevice::ReadOnly) && store.open(QIODevice::ReadOnly));
      const QByteArray windowBytes = window.readAll();
      QVERIFY(windowBytes.size() > 1000);
      QVERIFY(windowBytes == store.readAll());
    }
    QVERIFY(!ReadStoredPrintPage(QStringLiteral("no-such-key"), version));
  }

  void pdfWithoutAWindowIsTheWindowsPdf()
  {
    // Two stored documents: the older one by key, the most recent by default.
    DocumentRecord older;
    older.SetField(QStringLiteral("YearEdit"), QStringLiteral("2026"));
    older.SetField(QStringLiteral("MonthEdit"), QStringLiteral("11"));
    older.SetField(QStringLiteral("DayEdit"), QStringLiteral("30"));
    older.SetField(QStringLiteral("NameEdit"), QStringLiteral("みなと文具"));
    const QString olderKey = SaveDocument(older);
    WriteSetting(kSystem, QStringLiteral("REPORT_TYPE"), 1);
    // A stamp, which the program without a window reads and draws too.
    QImage stamp(40, 40, QImage::Format_RGB32);
    stamp.fill(Qt::red);
    QVERIFY(stamp.save(m_store->FilePath(QStringLiteral("stamp.bmp")), "BMP"));
    WriteSetting(QStringLiteral("DELIVERED_LABELS"), QStringLiteral("StampImage1"), m_store->FilePath(QStringLiteral("stamp.bmp")));
    Start();
    Press(Qt::Key_F2);
    TypeInvoice(QStringLiteral("青葉書店"));
    Press(Qt::Key_Return);
    Press(Qt::Key_F3);
    const QString fromWindow = m_store->FilePath(QStringLiteral("window.pdf"));
    // Both files made at the same fixed moment, so they can be the same bytes.
    qputenv("SOURCE_DATE_EPOCH", "1797379200");
    const auto fixedClock = qScopeGuard([] { qunsetenv("SOURCE_DATE_EPOCH"); });
    QVERIFY(m_form->Printing().WritePdfFile(fromWindow).ok());
    m_form.reset();
    const QString version = ReadSetting(QStringLiteral("DELIVERED_LABELS"), QStringLiteral("VERSION"));

    struct Run {
      int status;
      QString error;
    };
    auto run = [](const QStringList& arguments, const QString& store = {}) -> Run {
      QProcess kestrix;
      // As on a machine without any display.
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
      if (!store.isEmpty())
        environment.insert(QStringLiteral("KESTRIX_STORE"), store);
      kestrix.setProcessEnvironment(environment);
      kestrix.start(QStringLiteral(KESTRIX_EXECUTABLE), arguments);
      if (!kestrix.waitForFinished(60000))
        return {-1, QStringLiteral("did not finish")};
      return {kestrix.exitStatus() == QProcess::NormalExit ? kestrix.exitCode() : -1,
              QString::fromLocal8Bit(kestrix.readAllStandardError())};
    };

    const QString recent = m_store->FilePath(QStringLiteral("recent.pdf"));
    Run result = run({QStringLiteral("--pdf"), recent});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.error, QString());
    const QList<PdfWord> words = PdfWords(recent, WordOrder::ByText);
    QVERIFY(FindWord(words, QStringLiteral("青葉書店")));
    QVERIFY(FindWord(words, QStringLiteral("納")));  // the delivery note's title, 納 品 書
    const QList<PdfWord> window = PdfWords(fromWindow, WordOrder::ByText);
    QCOMPARE(words.size(), window.size());
    for (qsizetype i = 0; i < words.size(); ++i) {
      QCOMPARE(words[i].text, window[i].text);
      QCOMPARE(words[i].box, window[i].box);
    }
    QFile windowFile(fromWindow), processFile(recent);
    QVERIFY(windowFile.open(QIODevice::ReadOnly) && processFile.open(QIODevice::ReadOnly));
    QVERIFY(windowFile.readAll() == processFile.readAll());
    // Only read: the store is as the window left it.
    QCOMPARE(ReadSetting(QStringLiteral("DELIVERED_LABELS"), QStringLiteral("VERSION")), version);

    // The key bare, or quoted as the CSV lines of --list print it.
    for (const QString& key : {olderKey, QuotedCsvField(olderKey)}) {
      const QString byKey = m_store->FilePath(QStringLiteral("older.pdf"));
      QFile::remove(byKey);
      result = run({QStringLiteral("--pdf"), byKey, QStringLiteral("--key"), key});
      QCOMPARE(result.status, 0);
      QVERIFY(FindWord(PdfWords(byKey, WordOrder::ByText), QStringLiteral("みなと文具")));
      QVERIFY(!FindWord(PdfWords(byKey, WordOrder::ByText), QStringLiteral("青葉書店")));
    }

    const QString missing = m_store->FilePath(QStringLiteral("missing.pdf"));
    result = run({QStringLiteral("--pdf"), missing, QStringLiteral("--key"), QStringLiteral("no-such-key")});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.error.contains(QStringLiteral("[no-such-key]")), qPrintable(result.error));
    QVERIFY(!QFileInfo::exists(missing));

    const QString unwritable = m_store->FilePath(QStringLiteral("no-folder/out.pdf"));
    result = run({QStringLiteral("--pdf"), unwritable});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.error.contains(QStringLiteral("[%1]").arg(unwritable)), qPrintable(result.error));

    // A store that is not there is named, and not made.
    const QString noStore = m_store->FilePath(QStringLiteral("elsewhere.sqlite3"));
    result = run({QStringLiteral("--pdf"), missing}, noStore);
    QCOMPARE(result.status, 1);
    QVERIFY2(result.error.contains(QStringLiteral("[%1]").arg(noStore)), qPrintable(result.error));
    QVERIFY(!QFileInfo::exists(noStore) && !QFileInfo::exists(missing));
  }

  void pdfWithoutAWindowSaysWhenTheSenderIsMadeUp()
  {
    // A store whose sender is still the one the page is designed with.
    m_store = std::make_unique<ScratchStore>();
    DocumentRecord record;
    record.SetField(QStringLiteral("YearEdit"), QStringLiteral("2026"));
    record.SetField(QStringLiteral("MonthEdit"), QStringLiteral("12"));
    record.SetField(QStringLiteral("DayEdit"), QStringLiteral("16"));
    record.SetField(QStringLiteral("NameEdit"), QStringLiteral("青葉書店"));
    WriteSetting(kSystem, QStringLiteral("RECENT_REPORT"), SaveDocument(record));

    QProcess kestrix;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
      environment.remove(QString::fromLatin1(name));
    kestrix.setProcessEnvironment(environment);
    const QString pdf = m_store->FilePath(QStringLiteral("sample.pdf"));
    kestrix.start(QStringLiteral(KESTRIX_EXECUTABLE), {QStringLiteral("--pdf"), pdf});
    QVERIFY(kestrix.waitForFinished(60000));
    const QString error = QString::fromLocal8Bit(kestrix.readAllStandardError());
    // Written all the same, and the script's user learns why it names a
    // made-up sender.
    QCOMPARE(kestrix.exitCode(), 0);
    QVERIFY(QFileInfo::exists(pdf));
    QVERIFY2(error.contains(QStringLiteral("自社情報が見本のままです")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("株式会社みなと商会")), qPrintable(error));
  }

  // Without a window no one can be asked: an invoice that lacks what a
  // qualified invoice must show is refused with the findings unless --force;
  // the file is never the store or a pipe; a pipe at a stored picture path
  // does not stop the command; and the toolkit takes none of the arguments.
  void pdfWithoutAWindowChecksTheInvoiceAndItsTarget()
  {
    WriteSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("REGISTRATION_NUMBER"), QStringLiteral("T123"));
    DocumentRecord bare;
    bare.SetField(QStringLiteral("YearEdit"), QStringLiteral("2026"));
    bare.SetField(QStringLiteral("MonthEdit"), QStringLiteral("12"));
    bare.SetField(QStringLiteral("DayEdit"), QStringLiteral("16"));
    const QString key = SaveDocument(bare);
    WriteSetting(kSystem, QStringLiteral("RECENT_REPORT"), key);
    const QString pipe = m_store->FilePath(QStringLiteral("pipe"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    WriteSetting(QStringLiteral("BILL_LABELS"), QStringLiteral("StampImage1"), pipe);

    struct Run {
      int status;
      QString error;
    };
    auto run = [this](const QStringList& arguments) -> Run {
      QProcess kestrix;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
      kestrix.setProcessEnvironment(environment);
      kestrix.setWorkingDirectory(m_store->FilePath(QString()));
      kestrix.start(QStringLiteral(KESTRIX_EXECUTABLE), arguments);
      if (!kestrix.waitForFinished(60000)) {
        kestrix.kill();
        kestrix.waitForFinished();
        return {-1, QStringLiteral("did not finish")};
      }
      return {kestrix.exitStatus() == QProcess::NormalExit ? kestrix.exitCode() : -1,
              QString::fromUtf8(kestrix.readAllStandardError())};
    };

    const QString out = m_store->FilePath(QStringLiteral("out.pdf"));
    Run result = run({QStringLiteral("--pdf"), out});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.error.startsWith(QStringLiteral("適格請求書として次の記載が足りないため、PDFファイル[%1]を書き出しませんでした。\n").arg(out)),
             qPrintable(result.error));
    for (const char* element : {"・登録番号（「T」と13桁の数字）\n", "・客先名\n", "・品目（品目名のある行）\n"})
      QVERIFY2(result.error.contains(QString::fromUtf8(element)), element);
    QVERIFY(result.error.contains(QStringLiteral("--force")));
    QVERIFY(!QFileInfo::exists(out));

    result = run({QStringLiteral("--pdf"), out, QStringLiteral("--force")});
    QCOMPARE(result.status, 0);
    QVERIFY(QFileInfo(out).size() > 0);

    // Never the store, by its name or a link, nor a pipe.
    const QString store = m_store->FilePath(QStringLiteral("store.sqlite3"));
    QVERIFY(QFile::link(store, m_store->FilePath(QStringLiteral("link.pdf"))));
    for (const QString& target : {store, m_store->FilePath(QStringLiteral("link.pdf")), pipe}) {
      result = run({QStringLiteral("--pdf"), target, QStringLiteral("--force")});
      QCOMPARE(result.status, 1);
      QVERIFY2(result.error.startsWith(QStringLiteral("指定ファイル[%1]").arg(target)), qPrintable(result.error));
    }
    QCOMPARE(LoadDocument(key), bare);

    // Every argument is the program's own.
    result = run({QStringLiteral("--pdf"), out, QStringLiteral("--key"), QStringLiteral("-reverse")});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.error.contains(QStringLiteral("[-reverse]")), qPrintable(result.error));
    result = run({QStringLiteral("--pdf"), QStringLiteral("-reverse"), QStringLiteral("--force")});
    QCOMPARE(result.status, 0);
    QVERIFY(QFileInfo(m_store->FilePath(QStringLiteral("-reverse"))).size() > 0);
  }

  void pdfSaysWhatItIsIsTheSameTwiceAndComesForEveryStoredDocument()
  {
    DocumentRecord first;
    first.SetField(QStringLiteral("YearEdit"), QStringLiteral("2026"));
    first.SetField(QStringLiteral("MonthEdit"), QStringLiteral("12"));
    first.SetField(QStringLiteral("DayEdit"), QStringLiteral("16"));
    first.SetField(QStringLiteral("NameEdit"), QStringLiteral("株式会社青葉書店"));
    first.SetField(QStringLiteral("MoneyEdit"), QStringLiteral("\\136,946,066-"));
    first.SetCell(1, 1, QStringLiteral("\U00029E3D定食 葛\U000E0100城"));
    const QString firstKey = SaveDocument(first);
    // The same customer and day once more: a second file name is needed.
    DocumentRecord second = first;
    second.SetField(QStringLiteral("ItemEdit"), QStringLiteral("追加分"));
    SaveDocument(second);
    DocumentRecord third;
    third.SetField(QStringLiteral("YearEdit"), QStringLiteral("2026"));
    third.SetField(QStringLiteral("MonthEdit"), QStringLiteral("11"));
    third.SetField(QStringLiteral("DayEdit"), QStringLiteral("30"));
    third.SetField(QStringLiteral("NameEdit"), QStringLiteral("みなと文具"));
    SaveDocument(third);
    Start();
    const QString company = Page()->Label(QStringLiteral("CompanyNameLabel"))->text();
    QVERIFY(!company.isEmpty());
    m_form.reset();

    auto run = [](const QStringList& arguments, QString* output = nullptr) {
      QProcess kestrix;
      QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
      environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
      environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1797374400"));  // 2026-12-16 00:00 UTC
      kestrix.setProcessEnvironment(environment);
      kestrix.start(QStringLiteral(KESTRIX_EXECUTABLE), arguments);
      if (!kestrix.waitForFinished(60000) || kestrix.exitStatus() != QProcess::NormalExit)
        return -1;
      if (output)
        *output = QString::fromLocal8Bit(kestrix.readAllStandardOutput() + kestrix.readAllStandardError());
      return kestrix.exitCode();
    };
    auto bytes = [](const QString& file) {
      QFile read(file);
      return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    };

    // Runs of the program, the same file to the byte (each run places its
    // fonts elsewhere in memory).
    const QString once = m_store->FilePath(QStringLiteral("once.pdf"));
    const QString again = m_store->FilePath(QStringLiteral("again.pdf"));
    QCOMPARE(run({QStringLiteral("--pdf"), once, QStringLiteral("--key"), firstKey}), 0);
    QVERIFY(!bytes(once).isEmpty());
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(run({QStringLiteral("--pdf"), again, QStringLiteral("--key"), firstKey}), 0);
      QVERIFY(bytes(once) == bytes(again));
    }

    QCOMPARE(PdfInfo(once, QStringLiteral("Title")), QStringLiteral("請求書 株式会社青葉書店 2026-12-16"));
    QCOMPARE(PdfInfo(once, QStringLiteral("Author")), company);
    QVERIFY(PdfInfo(once, QStringLiteral("Creator")).startsWith(QStringLiteral("Kestrix 1.")));
    QVERIFY(!PdfInfo(once, QStringLiteral("CreationDate")).isEmpty());
    const QList<PdfWord> words = PdfWords(once, WordOrder::ByText);
    QVERIFY(FindWord(words, QStringLiteral("¥136,946,066-")));
    QVERIFY(FindWord(words, QStringLiteral("\U00029E3D定食")));
    QVERIFY(FindWord(words, QStringLiteral("葛\U000E0100城")));
    // Embedded subsets, each with its text map.
    const QStringList fonts = PdfFonts(once);
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts)
      QVERIFY2(font.contains(QRegularExpression(QStringLiteral(R"(^[A-Z]{6}\+\S+\s.*yes\s+yes\s+yes)"))), qPrintable(font));

    // Every stored document into a folder, in one run, each named as the
    // PDF dialog would offer it.
    const QString folder = m_store->FilePath(QStringLiteral("all"));
    QVERIFY(QDir().mkpath(folder));
    QString listed;
    QCOMPARE(run({QStringLiteral("--pdf"), folder, QStringLiteral("--all")}, &listed), 0);
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    QCOMPARE(names, QStringList({QStringLiteral("請求書_みなと文具_20261130.pdf"),
                                 QStringLiteral("請求書_株式会社青葉書店_20261216.pdf"),
                                 QStringLiteral("請求書_株式会社青葉書店_20261216_2.pdf")}));
    QCOMPARE(listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3);
    QVERIFY(FindWord(PdfWords(QDir(folder).filePath(names[0]), WordOrder::ByText), QStringLiteral("みなと文具")));

    const QString none = m_store->FilePath(QStringLiteral("none"));
    QCOMPARE(run({QStringLiteral("--pdf"), none, QStringLiteral("--all")}, &listed), 1);
    QVERIFY2(listed.contains(QStringLiteral("[%1]").arg(none)), qPrintable(listed));
  }
};

QTEST_MAIN(PrintCommandTest)
#include "PrintCommandTest.moc"
