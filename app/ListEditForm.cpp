/*
 * Edits a list as rows of plain text in a table, with CSV import and export. Execute loads the
 * rows through SetTableRows and runs the dialog; Finish checks the table, leaves the outcome in
 * m_result and m_picked and accepts, and Execute then copies both to the caller. Adding, deleting
 * and importing change the table alone, so cancelling drops them. The first column acts as the key
 * of a line: it finds duplicates, matches imported lines and locates the picked one.
 */
#include "app/ListEditForm.h"

#include "app/DialogLook.h"
#include "app/FileDialog.h"
#include "app/Messages.h"
#include "core/Colors.h"
#include "core/FileNameBytes.h"
#include "platform/SavedFile.h"
#include "storage/WriteTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kestrix {

namespace {

// A list file larger than this is not one the user meant to choose.
constexpr qint64 kLargestListFile = 64 * 1024 * 1024;

TFileDialog* MakeCsvDialog(QWidget* parent, const char* name, QFileDialog::AcceptMode mode)
{
  return new TFileDialog(parent, QString::fromLatin1(name), mode, QStringLiteral("CSVファイル(*.csv)"),
                         QStringLiteral("csv"));
}

} // namespace

TListEditForm::TListEditForm(QWidget* parent, const QString& objectName, const QString& title,
                             ListColumns columns, const Messages& messages)
    : QDialog(parent), m_columns(std::move(columns)), m_messages(messages),
      m_importDialog([this] { return MakeCsvDialog(this, "ImportDialog", QFileDialog::AcceptOpen); }),
      m_exportDialog([this] { return MakeCsvDialog(this, "ExportDialog", QFileDialog::AcceptSave); })
{
  ApplyDialogLook(this, objectName, title, colors::White);
  setSizeGripEnabled(true);
  resize(900, 480);

  Table = new QTableWidget(0, int(m_columns.headings.size()), this);
  Table->setObjectName(QStringLiteral("ListTable"));
  Table->setHorizontalHeaderLabels(m_columns.headings);
  Table->horizontalHeader()->setStretchLastSection(true);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  Table->setColumnWidth(0, 220);

  auto button = [this](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // Without this a QPushButton in a dialog can answer Return, and a key press meant for the
    // table could close the dialog.
    b->setAutoDefault(false);
    return b;
  };
  AddBtn = button("AddBtn", QStringLiteral("追加(&A)"));
  DeleteBtn = button("DeleteBtn", QStringLiteral("削除(&D)"));
  ImportBtn = button("ImportBtn", QStringLiteral("CSV取込(&I)..."));
  ExportUtf8Btn = button("ExportUtf8Btn", QStringLiteral("CSV書出 UTF-8(&U)..."));
  ExportShiftJisBtn = button("ExportShiftJisBtn", QStringLiteral("CSV書出 Shift_JIS(&J)..."));
  PickBtn = button("PickBtn", QStringLiteral("選択(&S)"));
  OkBtn = button("OkBtn", QStringLiteral("OK"));
  CancelBtn = button("CancelBtn", QStringLiteral("ｷｬﾝｾﾙ"));

  auto* tools = new QHBoxLayout;
  for (QPushButton* b : {AddBtn, DeleteBtn, ImportBtn, ExportUtf8Btn, ExportShiftJisBtn})
    tools->addWidget(b);
  tools->addStretch();
  auto* ends = new QHBoxLayout;
  ends->addStretch();
  for (QPushButton* b : {PickBtn, OkBtn, CancelBtn})
    ends->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addWidget(Table, 1);
  layout->addLayout(ends);

  connect(AddBtn, &QPushButton::clicked, this, [this] { AddClick(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(ImportBtn, &QPushButton::clicked, this, [this] { ImportClick(); });
  connect(ExportUtf8Btn, &QPushButton::clicked, this, [this] { ExportClick(CsvEncoding::Utf8); });
  connect(ExportShiftJisBtn, &QPushButton::clicked, this, [this] { ExportClick(CsvEncoding::ShiftJis); });
  // The picked row goes to Finish; OK passes -1, which accepts the list without a pick. With no
  // current line currentRow() is -1 as well, so this button then acts like OK.
  connect(PickBtn, &QPushButton::clicked, this, [this] { Finish(Table->currentRow()); });
  connect(OkBtn, &QPushButton::clicked, this, [this] { Finish(-1); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // A double-click on the name picks the line; elsewhere it edits the cell.
  connect(Table, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
    if (col == 0)
      Finish(row);
  });
}

bool TListEditForm::Execute(std::vector<QStringList>& rows, int& picked)
{
  SetTableRows(rows);
  // Cleared for each visit, so a pick from an earlier one cannot be returned. On cancel the
  // caller's rows and picked stay untouched.
  m_picked = -1;
  if (exec() != QDialog::Accepted)
    return false;
  rows = m_result;
  picked = m_picked;
  return true;
}

std::vector<QStringList> TListEditForm::TableRows() const
{
  std::vector<QStringList> rows;
  for (int r = 0; r < Table->rowCount(); ++r) {
    QStringList fields;
    for (int c = 0; c < Table->columnCount(); ++c) {
      // A cell may hold no item; it counts as empty text, so each row has exactly as many fields
      // as the table has columns.
      const QTableWidgetItem* item = Table->item(r, c);
      fields.append(item ? item->text() : QString());
    }
    rows.push_back(fields);
  }
  return rows;
}

void TListEditForm::SetTableRows(const std::vector<QStringList>& rows)
{
  // Going through zero rows discards the old items before the new ones are set. A row shorter than
  // the table is padded, since value() returns an empty string past the end.
  Table->setRowCount(0);
  Table->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < Table->columnCount(); ++c)
      Table->setItem(r, c, new QTableWidgetItem(rows[size_t(r)].value(c)));
}

void TListEditForm::AddClick()
{
  const int row = Table->rowCount();
  Table->insertRow(row);
  // Items are created for the whole line because editItem below needs one to open the editor on.
  for (int c = 0; c < Table->columnCount(); ++c)
    Table->setItem(row, c, new QTableWidgetItem);
  Table->setCurrentCell(row, 0);
  Table->setFocus();
  Table->editItem(Table->item(row, 0));
}

void TListEditForm::DeleteClick()
{
  QList<int> rows;
  for (const QModelIndex& index : Table->selectionModel()->selectedRows())
    rows.append(index.row());
  // selectedRows() lists only lines selected across all columns, so the current line stands in
  // when there is none.
  if (rows.isEmpty() && Table->currentRow() >= 0)
    rows.append(Table->currentRow());
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  for (int row : rows)
    Table->removeRow(row);
}

// Collects the faults of all lines into one message instead of stopping at the first. When it
// returns false, rows holds just the lines that passed and must not be used as the list.
bool TListEditForm::CheckedRows(std::vector<QStringList>& rows) const
{
  std::vector<CsvLineProblem> problems;
  QSet<QString> names;
  rows.clear();
  const std::vector<QStringList> lines = TableRows();
  for (size_t i = 0; i < lines.size(); ++i) {
    QStringList fields = lines[i];
    const int line = int(i) + 1;
    // A line left wholly empty (an 追加 not filled in) is dropped.
    if (fields.join(QString()).trimmed().isEmpty())
      continue;
    if (const QString reason = m_columns.check(fields); !reason.isEmpty()) {
      problems.push_back({line, reason});
      continue;
    }
    // The first line with a name keeps it and the later one is reported. A line that failed its
    // own check never enters names, so it causes no duplicate report.
    if (names.contains(fields[0])) {
      problems.push_back({line, QStringLiteral("「%1」が二つあります。").arg(fields[0])});
      continue;
    }
    names.insert(fields[0]);
    rows.push_back(fields);
  }
  if (problems.empty())
    return true;
  m_messages.ShowError(QStringLiteral("%s"),
                       {QStringLiteral("次の行を直して下さい。\n") + CsvProblemLines(problems)});
  return false;
}

void TListEditForm::Finish(int picked)
{
  std::vector<QStringList> rows;
  if (!CheckedRows(rows))
    return;
  // The picked line is found again by its name: empty lines were dropped.
  m_picked = -1;
  // Rules out -1, which stands for no pick.
  if (picked >= 0 && picked < Table->rowCount()) {
    const QTableWidgetItem* name = Table->item(picked, 0);
    // With lines A, empty, B, picking B gives table row 2 but index 1 in rows. Names are unique
    // once CheckedRows has passed, so at most one matches; if none does, the pick stays -1.
    for (size_t i = 0; name && i < rows.size(); ++i)
      if (rows[i][0] == name->text())
        m_picked = int(i);
  }
  // Stored before accept(), since Execute reads the result as soon as exec() returns.
  m_result = std::move(rows);
  accept();
}

void TListEditForm::ImportClick()
{
  const QString path = m_importDialog->Execute();
  if (path.isEmpty())
    return;
  // Only a regular file is read, so a pipe or a device never blocks.
  const QFileInfo info(path);
  QFile file(path);
  // The type and the size are tested before open(), which the short-circuit then skips; the limit
  // bounds what readAll() below takes into memory.
  if (!info.isFile() || info.size() > kLargestListFile || !file.open(QIODevice::ReadOnly)) {
    m_messages.ShowError(QStringLiteral("CSVファイル[%s]を読み込めません。"), {path});
    return;
  }
  // Uses the same check as CheckedRows. Lines that pass are imported even when others in the file
  // do not.
  const CsvTable table = ReadCsvTable(file.readAll(), m_columns.headings, m_columns.check);
  std::vector<QStringList> rows = TableRows();
  for (const QStringList& imported : table.rows) {
    // An imported line replaces the whole line of the same name in place, so its position is kept;
    // a new name goes to the end. Rows already imported are searched too, so a name that comes
    // twice ends with its later line.
    auto same = std::find_if(rows.begin(), rows.end(),
                             [&](const QStringList& row) { return row.value(0) == imported[0]; });
    if (same != rows.end())
      *same = imported;
    else
      rows.push_back(imported);
  }
  // Just the table is refilled; the list reaches the caller only through Finish.
  SetTableRows(rows);
  QString text = QStringLiteral("CSVファイル[%1]から%2件の%3を取り込みました。")
                   .arg(path)
                   .arg(table.rows.size())
                   .arg(m_columns.entryName);
  // A partly successful import still gives the count, but in the error box, with the rejected
  // lines below it.
  if (!table.problems.empty()) {
    text += QStringLiteral("\n次の行は取り込めませんでした。\n") + CsvProblemLines(table.problems);
    m_messages.ShowError(QStringLiteral("%s"), {text});
  } else {
    m_messages.ShowInfo(QStringLiteral("%s"), {text});
  }
}

void TListEditForm::ExportClick(CsvEncoding encoding)
{
  const QString path = m_exportDialog->Execute();
  if (path.isEmpty())
    return;
  if (const QString refusal = RefusedWriteTarget(path, QStringLiteral("CSVファイル")); !refusal.isEmpty()) {
    m_messages.ShowError(QStringLiteral("%s"), {refusal});
    return;
  }
  // Exports the table as it stands, including edits not yet accepted.
  const CsvFile csv = WriteCsvTable(TableRows(), m_columns.headings, encoding);
  // One character missing from the encoding stops the whole export before the file is opened, and
  // the lines concerned are all named at once.
  if (!csv.unwritableLines.empty()) {
    QStringList lines;
    for (int line : csv.unwritableLines)
      lines.append(QStringLiteral("%1行目").arg(line));
    m_messages.ShowError(QStringLiteral("%s"),
                         {QStringLiteral("Shift_JISにない文字があるため、CSVファイル[%1]を書き出せません"
                                         "（%2）。\nUTF-8で書き出して下さい。")
                            .arg(path, lines.join(QStringLiteral("、")))});
    return;
  }
  SavedFile file(FileNameToBytes(path));
  // A short write counts as a failure, and Commit comes last, so incomplete bytes are not
  // committed.
  if (!file.Open() || file.Device().write(csv.bytes) != csv.bytes.size() || !file.Commit()) {
    m_messages.ShowError(QStringLiteral("CSVファイル[%s]の書き出しに失敗しました。\n"
                                        "保存先のフォルダーと書き込みの権限、空き容量を確かめて下さい。"),
                         {path});
    return;
  }
  m_messages.ShowInfo(QStringLiteral("CSVファイル[%s]に書き出しました。"), {path});
}

} // namespace kestrix
