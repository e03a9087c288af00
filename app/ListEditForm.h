#pragma once

#include "app/OnFirstUse.h"
#include "core/ListCsv.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class QPushButton;
class QTableWidget;

namespace kestrix {

class Messages;
class TFileDialog;

// What a list dialog edits: its columns and the check each line passes.
struct ListColumns {
  QString entryName;  // what one entry is called in messages: "客先", "品目"
  QStringList headings;  // also the CSV file's heading line
  CsvRowCheck check;
};

// The dialog of a list kept in the store (customers, items): a table of
// its entries edited in place, with 追加 (a new line, its first cell open),
// 削除 (the selected lines), CSV取込 (a UTF-8 or Shift_JIS file: entries of
// a name already listed are replaced, others added at the end, lines that
// cannot be taken named by line number), CSV書出 in UTF-8 or Shift_JIS,
// 選択 (or a double-click: picks the line for the page), OK and ｷｬﾝｾﾙ.
// OK and 選択 check every line first and name the lines to mend.
class TListEditForm : public QDialog {
  Q_OBJECT
public:
  TListEditForm(QWidget* parent, const QString& objectName, const QString& title, ListColumns columns,
                const Messages& messages);

  // Shows the rows modally. True for OK or 選択, and rows are then the
  // table's lines as checked; picked is the line chosen with 選択, -1 for OK.
  bool Execute(std::vector<QStringList>& rows, int& picked);

  QTableWidget* Table;
  QPushButton* AddBtn;
  QPushButton* DeleteBtn;
  QPushButton* ImportBtn;
  QPushButton* ExportUtf8Btn;
  QPushButton* ExportShiftJisBtn;
  QPushButton* PickBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  TFileDialog* ImportDialog() const { return m_importDialog; }
  TFileDialog* ExportDialog() const { return m_exportDialog; }

  // The table's lines as they are now.
  std::vector<QStringList> TableRows() const;
  void SetTableRows(const std::vector<QStringList>& rows);

private:
  void AddClick();
  void DeleteClick();
  void ImportClick();
  void ExportClick(CsvEncoding encoding);
  // Checks every line; on success the checked rows, else the lines to mend
  // are shown and nothing is returned.
  bool CheckedRows(std::vector<QStringList>& rows) const;
  void Finish(int picked);

  ListColumns m_columns;
  const Messages& m_messages;
  OnFirstUse<TFileDialog> m_importDialog;
  OnFirstUse<TFileDialog> m_exportDialog;
  std::vector<QStringList> m_result;
  int m_picked = -1;
};

} // namespace kestrix
