/*
 * Gives the item table's default headings and cell alignment by column; a column outside the table
 * gets an empty heading and right alignment.
 */
#include "core/ItemTable.h"

#include <array>

namespace kestrix {

QString DefaultColumnHeading(int column)
{
  static const std::array<QString, kGridColumnCount> headings{
      QStringLiteral("項目"), QStringLiteral("品 目 名"), QStringLiteral("数量"),
      QStringLiteral("単 価"), QStringLiteral("金額")};
  return column >= 0 && column < kGridColumnCount ? headings[size_t(column)] : QString();
}

Qt::Alignment ItemCellAlignment(int column)
{
  return (column == 1 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
}

} // namespace kestrix
