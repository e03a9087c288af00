#include "storage/KeptList.h"

#include "storage/RegIniFile.h"

#include <QCryptographicHash>

#include <algorithm>

namespace kestrix {

namespace {

class KeptListIni : public RegIniFile {
public:
  explicit KeptListIni(const QString& key)
    : RegIniFile({key})
  {
  }
};

// Each entry's section is named after the entry's name (a digest, as a
// name may hold anything, and the store folds the case of letters), so a
// restore, which merges a backup into the store, replaces an entry of the
// same name and keeps every other. The place in the list is a value.
QString SectionName(const QString& name)
{
  return QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

const QString kOrderValue = QStringLiteral("Order");

} // namespace

std::vector<QStringList> ReadKeptList(const QString& key, const QStringList& names)
{
  KeptListIni ini(key);
  QStringList withOrder = names;
  withOrder.append(kOrderValue);
  std::vector<std::pair<int, QStringList>> ordered;
  for (auto& [section, values] : ini.ReadSectionValues(withOrder)) {
    const int order = values.takeLast().toInt();
    ordered.emplace_back(order, std::move(values));
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<QStringList> rows;
  rows.reserve(ordered.size());
  for (auto& entry : ordered)
    rows.push_back(std::move(entry.second));
  return rows;
}

void SaveKeptList(const QString& key, const QStringList& names, const std::vector<QStringList>& rows)
{
  KeptListIni ini(key);
  for (const QString& section : ini.ReadSections())
    ini.EraseSection(section);
  for (size_t i = 0; i < rows.size(); ++i) {
    const QString section = SectionName(rows[i].value(0));
    for (qsizetype n = 0; n < names.size(); ++n)
      ini.WriteString(section, names[n], rows[i].value(n));
    ini.WriteString(section, kOrderValue, QString::number(i + 1));
  }
  ini.Close();
}

} // namespace kestrix
