/*
 * Maps a listed item to and from four text fields in a fixed order, and checks such fields before
 * they become an item. The check also rewrites the price and the mark to the forms that the
 * conversion back expects, so typed or imported fields go through it first.
 */
#include "core/ListedItem.h"

#include "core/Amount.h"
#include "core/NumberText.h"
#include "core/WidthFolding.h"

#include <QRegularExpression>

namespace kestrix {

QStringList ListedItem::Fields() const
{
  return {name, unit, unitPrice, reducedRate ? QStringLiteral("1") : QStringLiteral("0")};
}

ListedItem ListedItem::FromFields(const QStringList& fields)
{
  // Missing trailing fields read as empty, which leaves the mark false.
  const auto at = [&](qsizetype i) { return i < fields.size() ? fields[i] : QString(); };
  return {at(0), at(1), at(2), at(3) == u"1"};
}

const QStringList& ListedItem::FieldNames()
{
  static const QStringList names{QStringLiteral("Name"), QStringLiteral("Unit"), QStringLiteral("UnitPrice"),
                                 QStringLiteral("ReducedRate")};
  return names;
}

const QStringList& ListedItem::CsvHeadings()
{
  static const QStringList headings{QStringLiteral("品目名"), QStringLiteral("単位"), QStringLiteral("単価"),
                                    QStringLiteral("軽減税率")};
  return headings;
}

QString CheckListedItemFields(QStringList& fields)
{
  while (fields.size() < ListedItem::FieldNames().size())
    fields.append(QString());
  if (fields[0].trimmed().isEmpty())
    return QStringLiteral("品目名がありません。");
  // "1,234.567" becomes "1234.567" here and is stored below as "1234.56", cut to two decimals.
  const QString price = ToHalfWidth(fields[2]).remove(u',').trimmed();
  static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
  if (!price.isEmpty() && !number.match(price).hasMatch())
    return QStringLiteral("単価が数字ではありません。");
  fields[2] = price.isEmpty() ? QString() : StoredText(ReadExactAmount(price));
  // FromFields takes only "1" as reduced, so "※" has to be turned into it here.
  const QString mark = fields[3].trimmed();
  if (mark.isEmpty() || mark == u"0")
    fields[3] = QStringLiteral("0");
  else if (mark == u"1" || mark == u"※")
    fields[3] = QStringLiteral("1");
  else
    return QStringLiteral("軽減税率の印は0、1か※です。");
  return {};
}

} // namespace kestrix
