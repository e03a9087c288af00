/*
 * Describes the fixed design of the page as static tables of captions, edit fields, amount boxes
 * and rules, and supplies the few texts and offsets that depend on the document kind or the
 * registration number. Each table is built the first time its function is called and stays
 * unchanged afterwards, so callers may keep references to its rows. Rows are identified by their
 * name strings: KindCaption and CompanyLineShift compare against them, so renaming a row means
 * changing those lists too. The invoice wording is held in PageLabels alone, and KindCaption reads
 * it back from there.
 */
#include "core/PageLayout.h"

#include "core/FontFaces.h"
#include "core/ReportType.h"

namespace kestrix {

// Rows are filled by position in the member order of PageLabel: after the font face come black,
// the alignment, clickable and whiteBackground. A member added to the struct anywhere but at the
// end shifts the meaning of the values in every row.
const std::vector<PageLabel>& PageLabels()
{
  using Qt::AlignLeft;
  using Qt::AlignRight;
  const Qt::Alignment centre = Qt::AlignHCenter;
  const QString pg = QString::fromUtf8(faces::PGothic);
  const QString g = QString::fromUtf8(faces::Gothic);
  // The company block and transfer lines are sample texts the user replaces.
  static const std::vector<PageLabel> labels{
      {"BillLabel", "書類表題", "請 求 書", {29, 18, 385, 32}, 32, g, false, AlignLeft, true, false},
      {"YearLabel", "", "年", {485, 36, 15, 14}, 13, pg, true, AlignLeft, false, false},
      {"MonthLabel", "", "月", {529, 36, 15, 14}, 13, pg, true, AlignLeft, false, false},
      {"DayLabel", "", "日", {576, 36, 15, 14}, 13, pg, true, AlignLeft, false, false},
      {"NumberLabel", "", "No.", {373, 69, 29, 11}, 13, pg, false, AlignLeft, true, true},
      // Room for two characters: a document may be addressed 御中.
      {"HonorificTitleLabel", "", "様", {298, 86, 38, 19}, 19, pg, false, AlignLeft, true, true},
      {"CompanyNameLabel", "自社名", "株式会社みなと商会", {358, 100, 246, 17}, 13, pg, false, AlignRight, true, false},
      {"RequestLabel", "用件", "下記の通りご請求申し上げます", {33, 110, 193, 12}, 12, pg, false, AlignLeft, true, false},
      {"PersonLabel", "代表者", "代表者　港 一郎", {358, 120, 246, 17}, 13, pg, false, AlignRight, true, false},
      {"ZipCodeLabel", "郵便番号", "〒 100-0000", {356, 136, 246, 17}, 13, pg, false, AlignRight, true, false},
      {"AddressLabel1", "住所１", "東京都千代田区見本町1-2-3", {358, 152, 246, 17}, 13, pg, false, AlignRight, true, false},
      {"AddressLabel2", "住所２", "見本ビル4F", {356, 168, 246, 13}, 13, pg, false, AlignRight, true, false},
      {"TELLabel", "電話番号", "TEL 03-0000-0000", {470, 184, 134, 14}, 13, pg, false, AlignRight, true, false},
      {"FAXLabel", "FAX番号", "FAX 03-0000-0001", {470, 200, 134, 14}, 13, pg, false, AlignRight, true, false},
      {"TitleLabel", "件名ラベル", "御件名", {30, 201, 52, 17}, 17, pg, false, AlignLeft, true, false},
      {"ChargedAmountLabel", "金額ラベル", "ご請求金額", {23, 262, 112, 20}, 19, pg, false, AlignLeft, true, false},
      {"UnitLabel", "単位", "単位:円", {562, 288, 41, 12}, 12, pg, false, AlignRight, true, false},
      {"SubTotalLabel", "小計ラベル", "小　計", {373, 726, 136, 16}, 16, pg, false, centre, true, false},
      {"TaxLabel", "消費税", "消費税", {373, 753, 136, 16}, 16, pg, false, centre, true, false},
      {"TotalLabel", "合計金額", "合計金額", {373, 779, 136, 16}, 16, pg, false, centre, true, false},
      {"NoteLabel", "備考", "備考：", {23, 804, 573, 12}, 12, pg, false, AlignLeft, true, false},
      {"TransferLabel1", "振込先１", "振込先： みなと銀行 本店 普通 1234567", {30, 829, 426, 14}, 13, pg, false, AlignLeft, true, false},
      // Designed far wider than the page; the page clips it.
      {"TransferLabel2", "振込先２", "振込先： 郵便振替 00100-0-000000", {30, 848, 3426, 14}, 13, pg, false, AlignLeft, true, false},
  };
  return labels;
}

// The two rate lines share their tops, 726 and 753, with SubTotalLabel and TaxLabel, and end at x
// = 34 + 330 = 364, just short of the sum boxes that begin at 368. Captions left empty here have
// no designed text.
const std::vector<PageLabel>& InvoiceLabels()
{
  const QString pg = QString::fromUtf8(faces::PGothic);
  static const std::vector<PageLabel> labels{
      // Clickable like the company lines around it: it opens the company details.
      {"RegistrationNumberLabel", "登録番号", "", {358, 109, 246, 14}, 13, pg, false, Qt::AlignRight, true, false},
      {"TaxByRateLabel1", "", "", {34, 726, 330, 16}, 14, pg, false, Qt::AlignLeft, false, true},
      {"TaxByRateLabel2", "", "", {34, 753, 330, 16}, 14, pg, false, Qt::AlignLeft, false, true},
      {"ReducedRateNoteLabel", "", kReducedRateNote, {34, 781, 330, 14}, 12, pg, false, Qt::AlignLeft, false, true},
  };
  return labels;
}

// Both lines fit into gaps between fixed items. The due date ends at x = 150 + 216 = 366, before
// NumberLabel at 373; the withholding line ends at x = 553, before UnitLabel at 562, and at y =
// 300, where the grid begins.
const std::vector<PageLabel>& DocumentValueLabels()
{
  const QString pg = QString::fromUtf8(faces::PGothic);
  static const std::vector<PageLabel> labels{
      {"DueDateLabel", "支払期限・有効期限", "", {150, 68, 216, 14}, 13, pg, true, Qt::AlignRight, true, true},
      {"WithholdingLabel", "", "", {23, 288, 530, 12}, 12, pg, true, Qt::AlignLeft, false, true},
  };
  return labels;
}

// The offsets open exactly the gap RegistrationNumberLabel needs at y 109 to 123. The company
// name, 100 to 117, moves to 92 to 109, and PersonLabel moves from 120 to 124. The last line,
// FAXLabel, then ends at 200 + 14 + 4 = 218, above the seals at 224, so a larger downward shift
// has only six pixels left.
int CompanyLineShift(const QString& labelName)
{
  if (labelName == QLatin1String("CompanyNameLabel"))
    return -8;
  static const char* const below[] = {"PersonLabel", "ZipCodeLabel", "AddressLabel1",
                                      "AddressLabel2", "TELLabel", "FAXLabel"};
  for (const char* name : below)
    if (labelName == QLatin1String(name))
      return 4;
  return 0;
}

QString RegistrationNumberCaption(const QString& number)
{
  return QStringLiteral("登録番号 ") + number;
}

QString MarkedItemName(const QString& name)
{
  const QString mark = QString::fromUtf8(kReducedRateMark);
  // An empty name gives the mark alone, without a leading blank.
  return name.isEmpty() ? mark : name + u' ' + mark;
}

QString KindCaption(const QString& labelName, int32_t reportType)
{
  // The invoice's wording is the page's design.
  struct Wording {
    const char* label;
    const char* delivered;
    const char* estimate;
  };
  static const Wording wordings[] = {
      {"BillLabel", "納 品 書", "見 積 書"},
      {"RequestLabel", "下記の通り納品申し上げます", "下記の通りお見積申し上げます"},
      {"ChargedAmountLabel", "合計金額", "御見積金額"},
  };
  // A name that matches no entry falls through to the null text after the loop.
  for (const Wording& wording : wordings) {
    if (labelName != QLatin1String(wording.label))
      continue;
    switch (ShownReportType(reportType)) {
    case Delivered: return QString::fromUtf8(wording.delivered);
    case Estimate: return QString::fromUtf8(wording.estimate);
    default:
      // The invoice has no column in the table, so its wording can't drift from the designed
      // caption. An unknown kind such as 7 is folded to Bill by ShownReportType and also ends
      // here, giving "請 求 書" for BillLabel.
      for (const PageLabel& label : PageLabels())
        if (label.name == labelName)
          return label.caption;
    }
  }
  return {};
}

const std::vector<PageEdit>& PageEdits()
{
  // Rows that leave out the last value take fitsInLines = false from the struct's default. The
  // date fields end just before their captions: YearEdit at x = 450 + 34 = 484, with YearLabel at
  // 485.
  static const std::vector<PageEdit> edits{
      {"YearEdit", {450, 36, 34, 14}, 13, false, false, 4, true},
      {"MonthEdit", {504, 36, 20, 14}, 13, false, false, 2, true},
      {"DayEdit", {553, 36, 20, 14}, 13, false, false, 2, true},
      {"NoEdit", {400, 66, 196, 16}, 16, false, true, 40, false},
      {"NameEdit", {32, 86, 262, 20}, 19, true, false, 40, false, true},
      {"ItemEdit", {84, 194, 380, 21}, 21, false, false, 0, false, true},
      {"MoneyEdit", {141, 248, 272, 32}, 32, true, true, 0, false},
  };
  return edits;
}

const std::vector<std::pair<QString, QRect>>& PageAmountBoxes()
{
  // The boxes are 28 high but only 27 apart, so neighbours overlap by one pixel row. SumShape,
  // Shape11 and Shape13 use the same tops and heights and reach x = 513, one pixel into these
  // boxes; move both tables together.
  static const std::vector<std::pair<QString, QRect>> boxes{
      {"SubtotalEdit", {512, 720, 92, 28}},
      {"TaxEdit", {512, 747, 92, 28}},
      {"TotalEdit", {512, 774, 92, 28}},
  };
  return boxes;
}

const std::vector<PageShape>& PageShapes()
{
  static const std::vector<PageShape> shapes{
      {"DayUnderShape", {30, 52, 569, 2}, false},
      {"Shape7", {373, 86, 226, 2}, false},
      {"NameUnderShape", {30, 108, 305, 2}, false},
      {"Shape6", {30, 221, 436, 2}, false},
      {"Shape8", {23, 284, 401, 2}, false},
      {"SumShape", {368, 720, 145, 28}, true},
      {"Shape11", {368, 747, 145, 28}, true},
      {"Shape13", {368, 774, 145, 28}, true},
      {"Shape2", {23, 819, 581, 2}, true},
  };
  return shapes;
}

} // namespace kestrix
