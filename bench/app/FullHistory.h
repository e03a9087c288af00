#pragma once

// A store with 100,000 saved documents of the usual size, written once per
// benchmark program into a temporary folder that KESTRIX_STORE points at.

#include "core/DocumentRecord.h"
#include "core/ItemRowLine.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"
#include "storage/QXRegIni.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace kestrix::bench {

constexpr int kDocuments = 100000;
constexpr int kDocumentsPerStoreObject = 2000;

inline DocumentRecord SampleDocument(int i)
{
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), QString::number(2000 + i % 25));
  record.SetField(QStringLiteral("MonthEdit"), QString::number(i % 12 + 1));
  record.SetField(QStringLiteral("DayEdit"), QString::number(i % 28 + 1));
  record.SetField(QStringLiteral("NoEdit"), QString::number(i));
  record.SetField(QStringLiteral("NameEdit"), QStringLiteral("株式会社サンプル商事 %1").arg(i % 5000));
  record.SetField(QStringLiteral("ItemEdit"), QStringLiteral("工事一式 %1").arg(i));
  record.SetField(QStringLiteral("MoneyEdit"), QStringLiteral("33,000"));
  record.SetField(QStringLiteral("SubtotalEdit"), QStringLiteral("30,000"));
  record.SetField(QStringLiteral("TaxEdit"), QStringLiteral("3,000"));
  record.SetField(QStringLiteral("TotalEdit"), QStringLiteral("33,000"));
  for (int row = 1; row <= 3; ++row) {
    record.SetCell(0, row, QString::number(row));
    record.SetCell(1, row, QStringLiteral("ボルト \"M%1\", 10本入").arg(row));
    record.SetCell(2, row, QStringLiteral("10"));
    record.SetCell(3, row, QStringLiteral("1000"));
    record.SetCell(4, row, QStringLiteral("10000"));
  }
  return record;
}

// Writes sample document i as the history stores a document.
inline void WriteSampleDocument(QXHistRegIni& hist, int i)
{
  const DocumentRecord record = SampleDocument(i);
  const QString key = DocumentKey(record);
  const QStringList& names = DocumentFieldNames();
  for (int f = 0; f < kDocumentFieldCount; ++f)
    hist.WriteString(key, names[f], record.fields[size_t(f)]);
  for (int row = 1; row <= kItemRowCount; ++row)
    hist.WriteString(key, DocumentRowKey(row), ItemRowLine(record.cells[size_t(row - 1)]));
}

// The store of every benchmark: written once, in large units of work so that
// building it takes seconds rather than one disk flush per document.
class FullHistory {
public:
  FullHistory() : m_path(m_dir.filePath(QStringLiteral("history.sqlite3")))
  {
    qputenv("KESTRIX_STORE", QFile::encodeName(m_path));
    for (int first = 0; first < kDocuments; first += kDocumentsPerStoreObject) {
      QXHistRegIni hist;
      for (int i = first; i < first + kDocumentsPerStoreObject; ++i) {
        WriteSampleDocument(hist, i);
      }
      hist.Close();
    }
    QXRegIni ini;
    ini.WriteInteger(QStringLiteral("SYSTEM_SETTING"), QStringLiteral("IS_FIRST"), 0);
    ini.WriteString(QStringLiteral("SYSTEM_SETTING"), QStringLiteral("RECENT_REPORT"), DocumentKey(SampleDocument(7)));
    ini.Close();
  }
  double FileMegabytes() const { return double(QFileInfo(m_path).size()) / (1024 * 1024); }

private:
  QTemporaryDir m_dir;
  QString m_path;
};

inline FullHistory& History()
{
  static FullHistory history;
  return history;
}

} // namespace kestrix::bench
