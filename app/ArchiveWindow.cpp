/*
 * Searches the archive index and lists what it finds. Reload reads the index into m_index;
 * SearchClick turns the criteria into a query and hands the model the positions of the matching
 * entries. The model holds a pointer to m_index and those positions, not copies, so it must be
 * emptied before the index is replaced. Opening a PDF and writing a CSV file work from the model's
 * rows, that is from the last search, not from criteria typed since.
 */
#include "app/ArchiveWindow.h"

#include "app/FileDialog.h"
#include "app/Messages.h"
#include "app/Result.h"
#include "core/NumberText.h"
#include "core/WidthFolding.h"
#include "storage/ArchiveExport.h"
#include "storage/ArchiveIndex.h"
#include "storage/ArchiveOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace kestrix {

namespace {

// Sizes the headings and bounds the columns. A new column also needs a case in data and, unless it
// is the last, a width in the window's constructor.
constexpr int kColumnCount = 8;

// An amount typed in full- or half-width figures, with or without commas.
std::optional<std::optional<double>> AmountOf(const QString& typed)
{
  // Three outcomes: the outer optional is empty for text that is no number, the inner one for a
  // blank field, meaning no limit. So "12,000" gives 12000, blanks give a valid but empty amount,
  // and "abc" gives nothing. Commas are dropped wherever they stand.
  const QString text = ToHalfWidthNumber(typed).trimmed().remove(u',');
  if (text.isEmpty())
    return std::optional<double>();
  bool number = false;
  const double amount = text.toDouble(&number);
  if (!number)
    return std::nullopt;
  return std::optional<double>(amount);
}

} // namespace

// The index is not owned and must stay alive and unchanged while rows refer to it. A null index
// may come only with an empty list. The change sits between beginResetModel and endResetModel so
// that views drop their old rows and selection.
void ArchiveFoundModel::SetFound(const ArchiveSearchIndex* index, std::vector<size_t> found)
{
  beginResetModel();
  m_index = index;
  m_found = std::move(found);
  endResetModel();
}

// Copies the entries in row order, so an export follows the list. Without rows the index is not
// touched, so a null one does no harm here.
std::vector<ArchiveEntry> ArchiveFoundModel::FoundEntries() const
{
  std::vector<ArchiveEntry> entries;
  entries.reserve(m_found.size());
  for (const size_t i : m_found)
    entries.push_back(m_index->Entries()[i]);
  return entries;
}

// Rows exist only under the invisible root; a valid parent is a cell, and cells have no children
// in a table.
int ArchiveFoundModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : int(m_found.size());
}

int ArchiveFoundModel::columnCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant ArchiveFoundModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid())
    return {};
  const ArchiveEntry& entry = Entry(index.row());
  // Only the amount column is right-aligned, so that its figures line up; the others keep the
  // view's default.
  if (role == Qt::TextAlignmentRole && index.column() == 2)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  // Version 1 is the first issue and has no correction to explain. The tip belongs to the whole
  // row, since the column is not tested. Both texts go into one arg call, so a "%2" inside the
  // reason is not replaced by the second text.
  if (role == Qt::ToolTipRole && entry.version > 1)
    return QStringLiteral("訂正の理由: %1\n訂正者: %2").arg(entry.reason, entry.correctedBy);
  if (role != Qt::DisplayRole)
    return {};
  // The case numbers follow the order of the headings in headerData and of the column widths in
  // ArchiveWindow; the three must change together.
  switch (index.column()) {
  // An entry without a valid date shows an empty cell.
  case 0: return entry.date.isValid() ? entry.date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
  case 1: return entry.counterparty;
  case 2: return AddThousandsSeparators(entry.amount);
  case 3: return entry.number;
  case 4: return ArchiveKindName(entry.kind);
  case 5: return entry.version;
  case 6: return entry.archivedAt.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
  case 7: return entry.fileName;
  default: return {};
  }
}

QVariant ArchiveFoundModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  // Built once, at the first request, and kept for later calls.
  static const std::array<QString, kColumnCount> headings{
    QStringLiteral("取引年月日"), QStringLiteral("取引先"), QStringLiteral("金額"),     QStringLiteral("書類番号"),
    QStringLiteral("種類"),       QStringLiteral("版"),     QStringLiteral("保存日時"), QStringLiteral("ファイル名")};
  // A section outside the eight columns gets an empty value instead of reading past the array.
  return section >= 0 && section < kColumnCount ? QVariant(headings[size_t(section)]) : QVariant();
}

// Puts the criteria above the table and connects the buttons. It reads nothing from the store, so
// the list stays empty until Reload is called. OpenUrl is a replaceable function that defaults to
// the desktop's own opener; OpenPdfClick takes false from it as a failure.
ArchiveWindow::ArchiveWindow(QWidget* parent, const Messages& messages)
    : QDialog(parent),
      CsvSaveDialog([this] {
        auto* dialog = new TFileDialog(this, QStringLiteral("CsvSaveDialog"), QFileDialog::AcceptSave,
                                       QStringLiteral("CSVファイル(*.csv)"), QStringLiteral("csv"));
        dialog->setWindowTitle(QStringLiteral("CSVファイルに書き出し"));
        return dialog;
      }),
      OpenUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      m_messages(messages)
{
  setObjectName(QStringLiteral("ArchiveWindow"));
  setWindowTitle(QStringLiteral("保管書類の検索"));
  resize(980, 600);

  // A QDateEdit holds a date at all times and cannot say "no limit". The check box beside it says
  // that instead, and the edit stays disabled until the box is ticked.
  auto dateEdit = [this](const char* name) {
    auto* edit = new QDateEdit(QDate::currentDate(), this);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    edit->setCalendarPopup(true);
    edit->setEnabled(false);
    return edit;
  };
  auto lineEdit = [this](const char* name, int width) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(width);
    return edit;
  };
  DateFromCheck = new QCheckBox(QStringLiteral("から"), this);
  DateFromCheck->setObjectName(QStringLiteral("DateFromCheck"));
  DateFromEdit = dateEdit("DateFromEdit");
  DateToCheck = new QCheckBox(QStringLiteral("まで"), this);
  DateToCheck->setObjectName(QStringLiteral("DateToCheck"));
  DateToEdit = dateEdit("DateToEdit");
  // Follows toggled, not a click, so ClearClick's setChecked(false) disables the edits as well.
  connect(DateFromCheck, &QCheckBox::toggled, DateFromEdit, &QWidget::setEnabled);
  connect(DateToCheck, &QCheckBox::toggled, DateToEdit, &QWidget::setEnabled);
  AmountFromEdit = lineEdit("AmountFromEdit", 120);
  AmountToEdit = lineEdit("AmountToEdit", 120);
  AmountFromEdit->setAlignment(Qt::AlignRight);
  AmountToEdit->setAlignment(Qt::AlignRight);
  CounterpartyEdit = lineEdit("CounterpartyEdit", 220);
  NumberEdit = lineEdit("NumberEdit", 160);
  KindCombo = new QComboBox(this);
  KindCombo->setObjectName(QStringLiteral("KindCombo"));
  // The -1 stands for no restriction; ShownQuery takes only values from 0 up as a kind.
  KindCombo->addItem(QStringLiteral("すべて"), -1);
  // The kind travels as item data because rows and kinds differ by one: kind 0 sits in row 1,
  // below the entry for all.
  for (const int kind : {0, 1, 2})
    KindCombo->addItem(ArchiveKindName(kind), kind);

  auto button = [this](const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    // Keeps a focused button from becoming the default, so Enter stays with SearchBtn.
    b->setAutoDefault(false);
    return b;
  };
  SearchBtn = button(QStringLiteral("検索(&S)"), "SearchBtn");
  SearchBtn->setDefault(true);
  ClearBtn = button(QStringLiteral("条件をクリア"), "ClearBtn");
  OpenPdfBtn = button(QStringLiteral("PDFを開く(&O)"), "OpenPdfBtn");
  CsvUtf8Btn = button(QStringLiteral("CSV出力 (UTF-8)..."), "CsvUtf8Btn");
  CsvSjisBtn = button(QStringLiteral("CSV出力 (Shift_JIS)..."), "CsvSjisBtn");
  CloseBtn = button(QStringLiteral("閉じる"), "CloseBtn");

  Found = new ArchiveFoundModel(this);
  FoundView = new QTableView(this);
  FoundView->setObjectName(QStringLiteral("FoundView"));
  FoundView->setModel(Found);
  FoundView->setSelectionBehavior(QAbstractItemView::SelectRows);
  FoundView->setSelectionMode(QAbstractItemView::SingleSelection);
  FoundView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FoundView->verticalHeader()->hide();
  // One line per entry: a long file name is cut short, not wrapped.
  FoundView->setWordWrap(false);
  // Cutting the middle keeps both the beginning and the end of a file name readable.
  FoundView->setTextElideMode(Qt::ElideMiddle);
  FoundView->horizontalHeader()->setStretchLastSection(true);
  // Seven widths for eight columns: the file name, column 7, takes the rest through the stretched
  // last section.
  for (const auto& [column, width] : {std::pair{0, 90}, {1, 200}, {2, 110}, {3, 130}, {4, 60}, {5, 30}, {6, 140}})
    FoundView->setColumnWidth(column, width);
  CountLabel = new QLabel(this);
  CountLabel->setObjectName(QStringLiteral("CountLabel"));

  auto* criteria = new QFormLayout;
  // The stretch at the end keeps the widgets together at the left instead of spreading them over
  // the window.
  auto row = [this](std::initializer_list<QWidget*> widgets) {
    auto* line = new QHBoxLayout;
    for (QWidget* widget : widgets)
      line->addWidget(widget);
    line->addStretch();
    return line;
  };
  auto* tilde = new QLabel(QStringLiteral("〜"), this);
  auto* amountTilde = new QLabel(QStringLiteral("〜"), this);
  auto* yen = new QLabel(QStringLiteral("円"), this);
  criteria->addRow(QStringLiteral("取引年月日"), row({DateFromEdit, DateFromCheck, tilde, DateToEdit, DateToCheck}));
  criteria->addRow(QStringLiteral("金額"), row({AmountFromEdit, amountTilde, AmountToEdit, yen}));
  criteria->addRow(QStringLiteral("取引先"), row({CounterpartyEdit}));
  criteria->addRow(QStringLiteral("書類番号"), row({NumberEdit, new QLabel(QStringLiteral("種類"), this), KindCombo}));
  auto* searchLine = new QHBoxLayout;
  searchLine->addWidget(SearchBtn);
  searchLine->addWidget(ClearBtn);
  searchLine->addStretch();
  searchLine->addWidget(CountLabel);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OpenPdfBtn);
  buttons->addWidget(CsvUtf8Btn);
  buttons->addWidget(CsvSjisBtn);
  buttons->addStretch();
  buttons->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(criteria);
  layout->addLayout(searchLine);
  layout->addWidget(FoundView, 1);
  layout->addLayout(buttons);

  connect(SearchBtn, &QPushButton::clicked, this, [this] { SearchClick(); });
  connect(ClearBtn, &QPushButton::clicked, this, [this] { ClearClick(); });
  connect(OpenPdfBtn, &QPushButton::clicked, this, [this] { OpenPdfClick(); });
  // A double click first makes its row the current one, which is the row OpenPdfClick reads.
  connect(FoundView, &QTableView::doubleClicked, this, [this] { OpenPdfClick(); });
  connect(CsvUtf8Btn, &QPushButton::clicked, this, [this] { ExportCsvClick(false); });
  connect(CsvSjisBtn, &QPushButton::clicked, this, [this] { ExportCsvClick(true); });
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  // Enter in any criterion searches.
  for (QLineEdit* edit : {AmountFromEdit, AmountToEdit, CounterpartyEdit, NumberEdit})
    connect(edit, &QLineEdit::returnPressed, this, [this] { SearchClick(); });
}

void ArchiveWindow::Reload()
{
  const Result<std::vector<ArchiveEntry>> entries = Attempt([] { return ReadArchiveEntries(); });
  const Result<ArchiveOptions> options = Attempt([] { return ReadArchiveOptions(); });
  // Settings that cannot be read are passed over here, and the folder of the default options is
  // used.
  m_folder = ArchiveFolderPath(options ? *options : ArchiveOptions());
  // Must come before m_index is replaced: the rows are positions in the old entries and would
  // point into the new ones, or past their end.
  Found->SetFound(nullptr, {});
  // After a failed read the index is made empty, so entries from an earlier load cannot be
  // searched or opened; the error is reported just below.
  m_index = ArchiveSearchIndex(entries ? *entries : std::vector<ArchiveEntry>());
  if (!m_messages.Report(entries))
    return;
  // Searches with the criteria left from the last use, so reopening the window keeps them but
  // shows the current index.
  SearchClick();
}

// Gives none only when an amount is not a number. An unticked date or a blank amount leaves that
// limit unset in the query.
std::optional<ArchiveQuery> ArchiveWindow::ShownQuery() const
{
  ArchiveQuery query;
  if (DateFromCheck->isChecked())
    query.dateFrom = DateFromEdit->date();
  if (DateToCheck->isChecked())
    query.dateTo = DateToEdit->date();
  const auto from = AmountOf(AmountFromEdit->text());
  const auto to = AmountOf(AmountToEdit->text());
  // Tests the outer optionals only; the inner ones copied below may be empty, which means no
  // limit.
  if (!from || !to)
    return std::nullopt;
  query.amountFrom = *from;
  query.amountTo = *to;
  query.counterparty = CounterpartyEdit->text();
  query.number = NumberEdit->text();
  if (const int kind = KindCombo->currentData().toInt(); kind >= 0)
    query.kind = kind;
  return query;
}

// Returns false when the criteria cannot be read; the list and the count of the search before then
// stay on show.
bool ArchiveWindow::SearchClick()
{
  const std::optional<ArchiveQuery> query = ShownQuery();
  if (!query) {
    m_messages.ShowError(QStringLiteral("金額は数字で入力して下さい。"));
    return false;
  }
  Found->SetFound(&m_index, m_index.Search(*query));
  // Found against stored: 3 hits among 20 entries read as "3件 / 全20件".
  CountLabel->setText(QStringLiteral("%1件 / 全%2件").arg(Found->rowCount()).arg(m_index.Entries().size()));
  // Makes the first hit the current row, so the PDF button works right after a search. With no
  // hits there is no current row.
  if (Found->rowCount() > 0)
    FoundView->selectRow(0);
  return true;
}

// Unticking is enough for the dates, whose edits keep their values. The search at the end lists by
// the cleared criteria at once.
void ArchiveWindow::ClearClick()
{
  DateFromCheck->setChecked(false);
  DateToCheck->setChecked(false);
  AmountFromEdit->clear();
  AmountToEdit->clear();
  CounterpartyEdit->clear();
  NumberEdit->clear();
  KindCombo->setCurrentIndex(0);
  SearchClick();
}

void ArchiveWindow::OpenPdfClick()
{
  const QModelIndex current = FoundView->currentIndex();
  // No row is current when the list is empty, as after a search without hits.
  if (!current.isValid()) {
    m_messages.ShowError(QStringLiteral("開く書類を一覧から選んで下さい。"));
    return;
  }
  // The folder is the one found by the last Reload, so a folder changed in the settings counts
  // here only after the window is opened again from the menu.
  const QString path = QDir(m_folder).filePath(Found->Entry(current.row()).fileName);
  // Tested first so that a missing file gets its own message, apart from the one for a file that
  // no application would open.
  if (!QFileInfo(path).isFile()) {
    m_messages.ShowError(QStringLiteral("保管ファイル[%s]がありません。\n保管ファイルの検証で保管フォルダーを確かめて下さい。"),
                         {QDir::toNativeSeparators(path)});
    return;
  }
  // fromLocalFile encodes characters such as # or % in the path, which a QUrl built from the plain
  // text would read as part of its syntax.
  if (!OpenUrl(QUrl::fromLocalFile(path)))
    m_messages.ShowError(QStringLiteral("保管ファイル[%s]を開くアプリケーションが見つかりません。"), {QDir::toNativeSeparators(path)});
}

void ArchiveWindow::ExportCsvClick(bool shiftJis)
{
  // Stops before the file dialog, so the user is not asked for a name when there is nothing to
  // write.
  if (Found->rowCount() == 0) {
    m_messages.ShowError(QStringLiteral("書き出す書類がありません。先に検索して下さい。"));
    return;
  }
  // Named after today's date. The _SJIS ending keeps exports of one day in the two encodings from
  // being offered the same name.
  CsvSaveDialog->selectFile(QStringLiteral("保管書類_%1%2.csv")
                              .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")),
                                   shiftJis ? QStringLiteral("_SJIS") : QString()));
  const QString path = CsvSaveDialog->Execute();
  if (path.isEmpty())
    return;
  // Writes the rows of the last search in list order, whatever row is selected. On success the
  // result holds the text shown to the user.
  const Result<QString> written =
    ExportArchiveCsv(Found->FoundEntries(), path, shiftJis ? CsvEncoding::ShiftJis : CsvEncoding::Utf8WithBom);
  if (m_messages.Report(written))
    m_messages.ShowInfo(QStringLiteral("%s"), {*written});
}

} // namespace kestrix
