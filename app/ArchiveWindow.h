#pragma once

#include "app/OnFirstUse.h"
#include "core/ArchiveSearch.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kestrix {

class Messages;
class TFileDialog;

// The entries the archive window found, one row each.
class ArchiveFoundModel : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;
  void SetFound(const ArchiveSearchIndex* index, std::vector<size_t> found);
  const ArchiveEntry& Entry(int row) const { return m_index->Entries()[m_found[size_t(row)]]; }
  std::vector<ArchiveEntry> FoundEntries() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  const ArchiveSearchIndex* m_index = nullptr;
  std::vector<size_t> m_found;
};

// 保管書類: searches the archive by date range, amount range, counterparty,
// number and kind, all combined; opens a found entry's PDF with the
// desktop's viewer and exports the found entries as CSV in UTF-8 or
// Shift_JIS. It reads the index when it is shown.
class ArchiveWindow : public QDialog {
  Q_OBJECT
public:
  ArchiveWindow(QWidget* parent, const Messages& messages);

  // Reads the index and the folder again and searches with the criteria shown.
  void Reload();
  // Runs the search with the criteria shown; false with a message when one
  // of them cannot be read.
  bool SearchClick();
  void ClearClick();
  void OpenPdfClick();
  void ExportCsvClick(bool shiftJis);

  // The criteria as the fields state them; none when an amount is not a number.
  std::optional<ArchiveQuery> ShownQuery() const;

  QCheckBox* DateFromCheck;
  QDateEdit* DateFromEdit;
  QCheckBox* DateToCheck;
  QDateEdit* DateToEdit;
  QLineEdit* AmountFromEdit;
  QLineEdit* AmountToEdit;
  QLineEdit* CounterpartyEdit;
  QLineEdit* NumberEdit;
  QComboBox* KindCombo;
  QPushButton* SearchBtn;
  QPushButton* ClearBtn;
  QPushButton* OpenPdfBtn;
  QPushButton* CsvUtf8Btn;
  QPushButton* CsvSjisBtn;
  QPushButton* CloseBtn;
  QTableView* FoundView;
  QLabel* CountLabel;
  ArchiveFoundModel* Found;
  OnFirstUse<TFileDialog> CsvSaveDialog;

  // How a PDF is opened: the desktop's viewer; tests put a recorder here.
  std::function<bool(const QUrl&)> OpenUrl;

private:
  const Messages& m_messages;
  ArchiveSearchIndex m_index;
  QString m_folder;
};

} // namespace kestrix
