// Shows the edits, buttons and move handle the way the main window uses them
// and saves a picture of the window: kestrix_controls_demo OUTPUT.png
#include "controls/BaseEdit.h"
#include "controls/BgrColor.h"
#include "controls/BitBtn2.h"
#include "controls/BorderEdit.h"
#include "controls/JapaneseFonts.h"
#include "controls/ResizeCtrl.h"
#include "controls/SpeedButton2.h"
#include "core/Colors.h"
#include "core/FontFaces.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

using namespace kestrix;

namespace {

// The size is in pixels, not points, so text keeps its proportion to the fixed geometries below
// whatever the screen's DPI.
QFont Face(int pixelSize, bool bold = false)
{
  QFont font(QString::fromUtf8(faces::PGothic));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// The value is read blue first: 0xE0C090 is red 0x90, green 0xC0, blue 0xE0. The parent owns the
// returned widget.
QWidget* Filled(QWidget* parent, uint32_t bgr, QRect geometry)
{
  auto* w = new QWidget(parent);
  w->setGeometry(geometry);
  QPalette palette = w->palette();
  palette.setColor(QPalette::Window, BgrColor(bgr));
  w->setPalette(palette);
  // Without this a child widget does not paint its Window colour, and the parent would show
  // through.
  w->setAutoFillBackground(true);
  return w;
}

// The page owns the edit, so callers may drop the pointer. They change single properties
// afterwards, as money and name do with a bold font.
TBaseEdit* DemoEdit(QWidget* page, QRect geometry, int fontSize, const QString& text)
{
  auto* edit = new TBaseEdit(page);
  edit->setGeometry(geometry);
  edit->setFont(Face(fontSize));
  edit->setBeBorder(false);
  edit->setEnterColor(colors::EditEnter);
  edit->setExitColor(colors::EditExit);
  edit->setText(text);
  return edit;
}

// Only y varies. The boxes are 28 high but are placed 27 apart (140, 167, 194), so the bottom
// pixel row of one is the top row of the next and their borders share a line.
TBorderEdit* AmountBox(QWidget* page, int y, const QString& text, bool columns)
{
  auto* box = new TBorderEdit(page);
  box->setGeometry(200, y, 92, 28);
  box->setFont(Face(16));
  box->setBorderDraw(true);
  box->setBorderColor(colors::Gray);
  box->setPen(QPen(BgrColor(colors::Gray)));
  box->setAlignment(taRightJustify);
  box->setColSeparateNum(7);
  box->setColSeparateDraw(columns);
  box->setColPen(QPen(BgrColor(colors::Silver)));
  box->setImeMode(imDontCare);
  box->setText(text);
  return box;
}

} // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  // Runs before the first widget is made because it also replaces the application font.
  InstallJapaneseFonts();
  const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("controls-demo.png");

  QWidget window;
  window.setWindowTitle("Kestrix controls");
  // Children without a font of their own inherit this one, among them the labels beside the amount
  // boxes.
  window.setFont(Face(13));
  window.resize(700, 330);
  QWidget* tools = Filled(&window, colors::White, QRect(0, 0, 700, 38));

  const char* kinds[] = {"請求書", "納品書", "見積書"};
  TSpeedButton2* kindButtons[3];
  for (int i = 0; i < 3; ++i) {
    auto* b = new TSpeedButton2(tools);
    // The buttons start at x = 1, 101 and 201 and end at 300. The commands begin at 309, which
    // leaves a gap of 8 pixels.
    b->setGeometry(1 + 100 * i, 4, 100, 30);
    b->setCaption(QString::fromUtf8(kinds[i]));
    b->setGroupIndex(1);
    b->setDownColor(colors::KindButtonDown);
    b->setDownBorderColor(colors::Silver);
    kindButtons[i] = b;
  }
  kindButtons[0]->setLatchedDown(true);

  const char* commands[] = {"印刷(F4)", "新規作成(F2)", "保存(F3)"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new TBitBtn2(tools);
    b->setGeometry(309 + 100 * i, 4, 100, 30);
    b->setCaption(QString::fromUtf8(commands[i]));
    b->setBorderColor(colors::Silver);
    b->setDownColor(clBtnFace);
    b->setFontColor(colors::Black);
  }

  // Positions given to the page's children count from its corner at (10, 48) in the window.
  QWidget* page = Filled(&window, colors::White, QRect(10, 48, 680, 272));
  auto* caption = new QLabel(QString::fromUtf8("ご請求金額"), page);
  caption->setGeometry(10, 10, 120, 32);
  caption->setFont(Face(16));
  TBaseEdit* money = DemoEdit(page, QRect(130, 10, 272, 32), 32, QString::fromUtf8("\\3,960-"));
  money->setFont(Face(32, true));
  money->setAlignmentEdit(taRightJustify);

  TBaseEdit* year = DemoEdit(page, QRect(450, 14, 40, 16), 13, "2024");
  year->setKeyFilter(TEditKeyFilter::Number);
  year->setDataType(TEditDataType::Integer);
  year->setMaxLengthForTyping(4);
  year->setImeMode(imDisable);
  TBaseEdit* month = DemoEdit(page, QRect(500, 14, 24, 16), 13, "0012");
  month->setKeyFilter(TEditKeyFilter::Number);
  month->setDataType(TEditDataType::Integer);
  DemoEdit(page, QRect(400, 40, 196, 18), 16, "No.000123")->setAlignmentEdit(taRightJustify);
  TBaseEdit* name = DemoEdit(page, QRect(10, 60, 262, 22), 19, QString::fromUtf8("株式会社サンプル"));
  name->setFont(Face(19, true));
  // On leaving, 1234567 turns into 1,234,567.
  TBaseEdit* count = DemoEdit(page, QRect(10, 100, 150, 22), 16, "1234567");
  count->setDataType(TEditDataType::Integer);
  count->setUseComma(true);

  auto* subtotalLabel = new QLabel(QString::fromUtf8("小計"), page);
  subtotalLabel->setGeometry(150, 140, 48, 28);
  AmountBox(page, 140, "3,600", false);
  auto* taxLabel = new QLabel(QString::fromUtf8("消費税"), page);
  taxLabel->setGeometry(150, 167, 48, 28);
  AmountBox(page, 167, "360", true);
  auto* totalLabel = new QLabel(QString::fromUtf8("合計"), page);
  totalLabel->setGeometry(150, 194, 48, 28);
  // This is the one box with an empty text, so it is the one given a no-caption text, in 12 pixels
  // against the box's 16.
  TBorderEdit* total = AmountBox(page, 194, "", false);
  total->setNoCaption(QString::fromUtf8("未入力"));
  total->setNoCaptionDraw(true);
  total->setNoCaptionFont(Face(12));

  QWidget* logo = Filled(page, 0xE0C090, QRect(420, 150, 93, 46));
  auto* logoText = new QLabel("LOGO", logo);
  logoText->setGeometry(0, 0, 93, 46);
  logoText->setAlignment(Qt::AlignCenter);
  // The handle belongs to the window while the logo belongs to the page, so their origins differ:
  // the logo's (420, 150) is (430, 198) in the window.
  auto* handle = new nsResizeCtrl(&window);
  handle->SetMoveOnly();
  handle->setControl(logo);

  window.show();
  // Focus events reach a widget only while its window is active, and the steps below depend on
  // them.
  window.activateWindow();
  // Give the conversions something to show: the month entered and left
  // (0012 becomes 12), the counter left with separators, and the customer
  // name holding the focus in its entered colour.
  QTimer::singleShot(300, [&] {
    // Each call takes the focus from the edit before it, so the order matters: month is left when
    // count is entered, count when money is entered. The name comes last and keeps the focus.
    month->setFocus(Qt::TabFocusReason);
    count->setFocus(Qt::TabFocusReason);
    money->setFocus(Qt::TabFocusReason);
    name->setFocus(Qt::TabFocusReason);
    // Puts the cursor at the end with nothing marked, so a selection does not cover the entered
    // colour.
    name->end(false);
    // A second wait lets the event loop handle the updates from the focus changes before the
    // picture is taken. Capturing by reference works because main stays in exec() until quit().
    QTimer::singleShot(300, [&] {
      window.grab().save(output);
      app.quit();
    });
  });
  return app.exec();
}
