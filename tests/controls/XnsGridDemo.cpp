// Shows the item grid at the page's geometry with a few item rows, the way
// the page sets it up, and saves a picture of it: XnsGridDemo OUTPUT.png
#include "controls/BgrColor.h"
#include "controls/ItemGridSetup.h"
#include "controls/JapaneseFonts.h"
#include "controls/XnsGrid.h"
#include "core/PageLayout.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

using namespace kestrix;

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  InstallJapaneseFonts();
  const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("grid-demo.png");

  QWidget page;
  page.resize(kPageWidth, 760);
  page.setAutoFillBackground(true);
  QPalette pal = page.palette();
  pal.setColor(QPalette::Window, Qt::white);
  page.setPalette(pal);

  auto* grid = new XnsGrid(&page);
  SetUpItemGrid(*grid);

  // Numbers are stored plain and get their separators only in OnDispCellStr. Each row needs at
  // least kGridColumnCount entries, since the loop below indexes them all.
  const QStringList rows[] = {
      {"1", "事務用デスク（幅1200）", "2", "45000", "90000"},
      {"2", "オフィスチェア", "4", "12800", "51200"},
      {"3", "設置作業費", "1", "8000", "8000"},
      {"4", "配送料\r\n（市内）", "1", "2500.5", "2500.5"},
      {"5", "設置\r\n搬入\r\n養生", "1", "3000", "3000"},
      {"6", "事務用品一式（コピー用紙 A4 5000枚入り・トナー・インクカートリッジ各色・ファイル・ボールペン・付箋）", "1",
       "12000", "12000"},
  };
  // Row 0 holds the headings, so item r goes to row r + 1.
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < kGridColumnCount; ++c)
      grid->SetCellStr(c, r + 1, rows[r][c]);

  // Formats the columns from 2 on, below the headings: "45000" shows as 45,000 and "2500.5" as
  // 2,500.5. One decimal is kept only when the text has a point, and empty cells stay empty.
  grid->OnDispCellStr = [](QObject*, int col, int row, QString& text) {
    if (row >= 1 && col >= 2 && !text.isEmpty())
      text = QLocale(QLocale::Japanese).toString(text.toDouble(), 'f', text.contains('.') ? 1 : 0);
  };

  page.show();
  grid->setFocus();
  // Makes the second item current, so the picture also shows the current row and cell.
  grid->SetRow(2);
  grid->SetCol(1);

  QTimer::singleShot(200, [&] {
    page.grab().save(output);
    app.quit();
  });
  return app.exec();
}
