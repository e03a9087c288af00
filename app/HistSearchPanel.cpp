/*
 * Builds the row of search fields and turns what is typed in them into a filter. The constructor
 * wires the five edits and the kind box to one slot, TextsChanged, which colours unreadable dates
 * and amounts and then emits the filter. That filter is made afresh from the widgets through
 * Texts, so the panel keeps no copy of the search state that could fall out of step with the
 * fields.
 */
#include "app/HistSearchPanel.h"

#include "controls/JapaneseFonts.h"
#include "core/FontFaces.h"
#include "core/ReportType.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace kestrix {

namespace {

QLineEdit* NewEdit(QWidget* parent, const char* name, const QString& placeholder, const QString& tip)
{
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setPlaceholderText(placeholder);
  edit->setToolTip(tip);
  // Like the list, not a tab stop: Enter, Up and Tab walk the page alone.
  edit->setFocusPolicy(Qt::ClickFocus);
  return edit;
}

// Red text for a date or amount that is typed but cannot be read.
void MarkUnreadable(QLineEdit* edit, bool unreadable)
{
  // Runs for four fields on every keystroke in any of them; setting a style sheet makes Qt restyle
  // the widget, so it is set only when the state flips.
  const QString style = unreadable ? QStringLiteral("color: #c00000;") : QString();
  if (edit->styleSheet() != style)
    edit->setStyleSheet(style);
}

} // namespace

HistSearchPanel::HistSearchPanel(QWidget* parent)
  : QWidget(parent)
{
  setObjectName(QStringLiteral("HistSearchPanel"));
  QFont panelFont = JapaneseFont(QString::fromUtf8(faces::PGothic));
  panelFont.setPixelSize(13);
  setFont(panelFont);

  m_search = NewEdit(this, "SearchEdit", QStringLiteral("検索 (客先名・件名・番号・品名)"),
                     QStringLiteral("客先名・件名・番号・品名で探します。空白で区切った言葉はすべてを含むものを探します。"));
  m_kind = new QComboBox(this);
  m_kind->setObjectName(QStringLiteral("KindCombo"));
  // Carries no item data, unlike the kinds below; Texts tells "every kind" from a real one by
  // that.
  m_kind->addItem(QStringLiteral("すべての種類"));
  for (int kind = 0; kind < kReportTypeCount; ++kind)
    m_kind->addItem(ReportTypeCaption(kind), kind);
  m_kind->setFocusPolicy(Qt::ClickFocus);

  const QString dateTip = QStringLiteral("2024/5/3 の形で入力します。2024/5 はその月、2024 はその年です。");
  m_dateFrom = NewEdit(this, "DateFromEdit", QStringLiteral("日付から"), dateTip);
  m_dateTo = NewEdit(this, "DateToEdit", QStringLiteral("日付まで"), dateTip);
  const QString amountTip = QStringLiteral("請求金額を 10000、10,000、\\10,000- などの形で入力します。");
  m_amountFrom = NewEdit(this, "AmountFromEdit", QStringLiteral("金額から"), amountTip);
  m_amountTo = NewEdit(this, "AmountToEdit", QStringLiteral("金額まで"), amountTip);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setHorizontalSpacing(4);
  layout->setVerticalSpacing(2);
  // Four columns for the search text and two for the kind make up the six of the row below: from,
  // dash, to, twice. Only the edits stretch, so the dashes keep their own width.
  layout->addWidget(m_search, 0, 0, 1, 4);
  layout->addWidget(m_kind, 0, 4, 1, 2);
  auto* dash1 = new QLabel(QStringLiteral("～"), this);
  auto* dash2 = new QLabel(QStringLiteral("～"), this);
  layout->addWidget(m_dateFrom, 1, 0);
  layout->addWidget(dash1, 1, 1);
  layout->addWidget(m_dateTo, 1, 2);
  layout->addWidget(m_amountFrom, 1, 3);
  layout->addWidget(dash2, 1, 4);
  layout->addWidget(m_amountTo, 1, 5);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(2, 1);
  layout->setColumnStretch(3, 1);
  layout->setColumnStretch(5, 1);

  // Connected last, so filling the kind box above, which makes its first item current, emits no
  // filter from a half-built panel. textChanged also fires when code sets a text, not only when
  // the user types.
  for (QLineEdit* edit : {m_search, m_dateFrom, m_dateTo, m_amountFrom, m_amountTo})
    connect(edit, &QLineEdit::textChanged, this, &HistSearchPanel::TextsChanged);
  connect(m_kind, &QComboBox::currentIndexChanged, this, &HistSearchPanel::TextsChanged);
}

void HistSearchPanel::ShowClearButtons()
{
  for (QLineEdit* edit : {m_search, m_dateFrom, m_dateTo, m_amountFrom, m_amountTo})
    edit->setClearButtonEnabled(true);
}

HistoryFilterTexts HistSearchPanel::Texts() const
{
  HistoryFilterTexts texts;
  texts.search = m_search->text();
  texts.fromDate = m_dateFrom->text();
  texts.toDate = m_dateTo->text();
  texts.minAmount = m_amountFrom->text();
  texts.maxAmount = m_amountTo->text();
  const QVariant kind = m_kind->currentData();
  // Tested for validity, not for zero: kind 0 is a real kind, the first one added.
  if (kind.isValid())
    texts.kind = kind.toInt();
  return texts;
}

void HistSearchPanel::TextsChanged()
{
  // A field of blanks counts as empty, not as unreadable, so it is never marked red.
  for (QLineEdit* edit : {m_dateFrom, m_dateTo})
    MarkUnreadable(edit, !edit->text().trimmed().isEmpty() && !ReadDateSpan(edit->text()));
  for (QLineEdit* edit : {m_amountFrom, m_amountTo})
    MarkUnreadable(edit, !edit->text().trimmed().isEmpty() && !ReadYenAmount(edit->text()));
  emit FilterChanged(Filter());
}

} // namespace kestrix
