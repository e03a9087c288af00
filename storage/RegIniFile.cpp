/*
 * Maps sections and named values onto the store's tree of keys, with one StoreTransaction behind
 * each object. Reads resolve the viewed key, then the section, then the value, and fall back to
 * the caller's default when a step finds nothing. Writes go through CreateSectionKey, which
 * creates the path as needed. Lookups use Reading(), while Writing() takes the write lock and
 * marks the unit as a writer, which decides what Close and destruction do to the shared
 * transaction.
 */
#include "storage/RegIniFile.h"

#include "platform/RegistryStore.h"
#include "platform/RegistryValue.h"
#include "storage/StoreTransaction.h"

namespace kestrix {

StoreReplacedError::StoreReplacedError(const QString& filePath)
  : StoreError(QStringLiteral("設定ファイル[%1]は、このウィンドウで読み込んだあとにバックアップファイルから取り込まれました。\n"
                              "取り込まれた設定を上書きしないよう、この変更は書き込みませんでした。"
                              "Kestrixフリー版を再起動して下さい。")
                 .arg(filePath)),
    m_filePath(filePath)
{
}

// The unit of work starts here, so objects open together in one thread on the same file work in
// one transaction.
RegIniFile::RegIniFile(const QStringList& keyPath)
  : m_transaction(std::make_unique<StoreTransaction>()), m_keyPath(keyPath)
{
}

// Defined here because the header only forward-declares StoreTransaction, and unique_ptr needs the
// complete type to delete it.
RegIniFile::~RegIniFile() = default;

void RegIniFile::Close()
{
  // When another open unit has also written, this only leaves the shared transaction, and the work
  // becomes durable when the last writer closes.
  m_transaction->Commit();
}

void RegIniFile::BeginWrite()
{
  // Called for its side effects alone. The unit now counts as a writer, so destroying it without
  // Close rolls back the shared transaction even if no value was set.
  m_transaction->Writing();
}

bool RegIniFile::IsReadOnly() const
{
  return m_transaction->Reading().IsReadOnly();
}

int64_t RegIniFile::StoreGeneration() const
{
  return m_transaction->Reading().Generation();
}

void RegIniFile::CheckNotReplacedSince(int64_t readAt)
{
  RegistryStore& store = m_transaction->Writing();
  if (store.Generation() != readAt)
    throw StoreReplacedError(store.FilePath());
}

std::optional<int64_t> RegIniFile::ViewedKey() const
{
  // An empty key path, as the settings store has, leaves this at the root key. The loop stops at
  // the first missing name, so an empty key is never dereferenced.
  std::optional<int64_t> key = RegistryStore::kRootKey;
  for (const QString& name : m_keyPath)
    if (!(key = m_transaction->Reading().FindSubkey(*key, name)))
      break;
  return key;
}

int64_t RegIniFile::CreateViewedKey()
{
  int64_t key = RegistryStore::kRootKey;
  for (const QString& name : m_keyPath)
    key = m_transaction->Writing().CreateSubkey(key, name);
  return key;
}

std::optional<int64_t> RegIniFile::SectionKey(const QString& section) const
{
  const auto viewed = ViewedKey();
  // One return serves two cases: no viewed key gives nothing, and an empty section gives the
  // viewed key itself.
  if (!viewed || section.isEmpty())
    return viewed;
  return m_transaction->Reading().FindSubkey(*viewed, section);
}

int64_t RegIniFile::CreateSectionKey(const QString& section)
{
  // The check comes before the first Writing() call, so a bad name in a unit that has not written
  // yet does not make it a writer, and its rollback leaves the work of other open units alone.
  if (!section.isEmpty() && !RegistryStore::IsValidKeyName(section)) // refused before anything is written
    throw StoreKeyNameError(m_transaction->Reading().FilePath(), StoreAction::Write,
                            RegistryStore::KeyNameRefusal(section));
  const int64_t viewed = CreateViewedKey();
  if (section.isEmpty())
    return viewed;
  return m_transaction->Writing().CreateSubkey(viewed, section);
}

std::optional<RegistryValue> RegIniFile::Value(const QString& section, const QString& key) const
{
  const auto sectionKey = SectionKey(section);
  if (!sectionKey)
    return std::nullopt;
  return m_transaction->Reading().Value(*sectionKey, key);
}

QString RegIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
  const auto value = Value(section, key);
  return value && value->IsText() ? value->Text() : def;
}

QString RegIniFile::ReadText(const QString& section, const QString& key, const QString& def) const
{
  const auto value = Value(section, key);
  const auto text = value ? value->ReadableText() : std::nullopt;
  return text ? *text : def;
}

void RegIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
  const int64_t sectionKey = CreateSectionKey(section);
  m_transaction->Writing().SetValue(sectionKey, RegistryValue::FromString(key, value));
}

int32_t RegIniFile::ReadInteger(const QString& section, const QString& key, int32_t def) const
{
  const auto value = Value(section, key);
  if (!value)
    return def;
  if (value->IsText()) {
    bool ok = false;
    // "12" gives 12, while "12a" or "3000000000", which is beyond 32 bits signed, gives def.
    const int32_t number = value->Text().toInt(&ok, 10);
    return ok ? number : def;
  }
  const auto number = value->Dword();
  // The stored number is unsigned, and the cast keeps its bits: WriteInteger stores -1 as
  // 4294967295, which reads back here as -1.
  return number ? int32_t(*number) : def;
}

void RegIniFile::WriteInteger(const QString& section, const QString& key, int32_t value)
{
  const auto existing = Value(section, key);
  if (existing && existing->IsText()) {
    WriteString(section, key, QString::number(value));
    return;
  }
  const int64_t sectionKey = CreateSectionKey(section);
  m_transaction->Writing().SetValue(sectionKey, RegistryValue::FromDword(key, uint32_t(value)));
}

bool RegIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
  // Any number but 0 is true, so the text "2" reads as true, and a text that is no number gives
  // def.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void RegIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool RegIniFile::ValueExists(const QString& section, const QString& key) const
{
  return Value(section, key).has_value();
}

void RegIniFile::DeleteKey(const QString& section, const QString& key)
{
  // Looks the section up instead of creating it, so deleting from a missing section neither adds a
  // key nor takes the write lock.
  if (const auto sectionKey = SectionKey(section))
    m_transaction->Writing().DeleteValue(*sectionKey, key);
}

QStringList RegIniFile::ReadSections() const
{
  QStringList sections;
  if (const auto viewed = ViewedKey())
    for (const auto& subkey : m_transaction->Reading().Subkeys(*viewed))
      sections.append(subkey.second);
  return sections;
}

std::vector<std::pair<QString, QString>> RegIniFile::ReadSectionTexts(const QString& section) const
{
  std::vector<std::pair<QString, QString>> texts;
  if (const auto sectionKey = SectionKey(section))
    for (const RegistryValue& value : m_transaction->Reading().Values(*sectionKey))
      if (value.IsText())
        texts.emplace_back(value.name, value.Text());
  return texts;
}

bool RegIniFile::SectionExists(const QString& section) const
{
  const auto sectionKey = SectionKey(section);
  return sectionKey && m_transaction->Reading().HasValues(*sectionKey);
}

void RegIniFile::EraseSection(const QString& section)
{
  // SectionKey turns an empty name into the viewed key, so without this test DeleteKey would be
  // called on that key, which for the settings is the root.
  if (section.isEmpty())
    return; // the viewed key itself is not a section of its own
  if (const auto sectionKey = SectionKey(section))
    m_transaction->Writing().DeleteKey(*sectionKey);
}

std::vector<std::pair<QString, QStringList>> RegIniFile::ReadSectionValues(const QStringList& valueNames) const
{
  const auto viewed = ViewedKey();
  if (!viewed)
    return {};
  // Callers pick the texts by position, so each list has to follow the order of valueNames.
  return m_transaction->Reading().SubkeyTexts(*viewed, valueNames);
}

} // namespace kestrix
