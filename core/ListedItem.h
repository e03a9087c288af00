#pragma once

#include <QString>
#include <QStringList>

namespace kestrix {

// An item kept once in the item list, picked in the item-name cell.
struct ListedItem {
  QString name;
  QString unit;
  QString unitPrice;  // the stored form of a figure, or empty
  bool reducedRate = false;  // taxed at the reduced rate

  bool operator==(const ListedItem&) const = default;

  // The fields in the order the store and the CSV files keep them; the mark
  // is "1" or "0".
  QStringList Fields() const;
  static ListedItem FromFields(const QStringList& fields);
  static const QStringList& FieldNames();
  static const QStringList& CsvHeadings();
};

// Why the fields (in the order of ListedItem::Fields) make no item, or an
// empty text. An item needs a name; a unit price is empty or a number
// (full-width digits and commas allowed), kept in its stored form; the mark
// is empty, 0, 1 or ※ (kept as 0 or 1).
QString CheckListedItemFields(QStringList& fields);

} // namespace kestrix
