#include "storage/RegIniFile.h"

#include "platform/RegistryStore.h"
#include "platform/RegistryValue.h"
#include "storage/StoreTransaction.h"

#include <exception>

namespace kestrix {

RegIniFile::RegIniFile(const QStringList& keyPath)
  : m_transaction(std::make_unique<StoreTransaction>())
  , m_key(RegistryStore::kRootKey)
  , m_uncaughtExceptions(std::uncaught_exceptions())
{
  for (const QString& name : keyPath) {
    const auto existing = m_transaction->Reading().FindSubkey(m_key, name);
    m_key = existing ? *existing : m_transaction->Writing().CreateSubkey(m_key, name);
  }
}

RegIniFile::~RegIniFile() noexcept(false)
{
  if (m_transaction->IsFinished())
    return;
  if (std::uncaught_exceptions() > m_uncaughtExceptions)
    m_transaction->Rollback();
  else
    m_transaction->Commit();
}

void RegIniFile::Close()
{
  m_transaction->Commit();
}

std::optional<int64_t> RegIniFile::SectionKey(const QString& section) const
{
  if (section.isEmpty())
    return m_key;
  return m_transaction->Reading().FindSubkey(m_key, section);
}

int64_t RegIniFile::CreateSectionKey(const QString& section)
{
  if (section.isEmpty())
    return m_key;
  if (!RegistryStore::IsValidKeyName(section)) // refused before anything is written
    throw StoreKeyNameError(m_transaction->Reading().FilePath(), StoreAction::Write,
                            RegistryStore::KeyNameRefusal(section));
  if (const auto existing = m_transaction->Reading().FindSubkey(m_key, section))
    return *existing;
  return m_transaction->Writing().CreateSubkey(m_key, section);
}

std::optional<RegistryValue> RegIniFile::Value(const QString& section, const QString& key) const
{
  const auto sectionKey = SectionKey(section);
  if (!sectionKey)
    return std::nullopt;
  return m_transaction->Reading().Value(*sectionKey, key);
}

void RegIniFile::RaiseTypeError(const QString& section, const QString& key, const char* expected) const
{
  throw StoreTypeError(m_transaction->Reading().FilePath(), StoreAction::Read,
                       QStringLiteral("[%1]の値[%2]は%3ではありません。").arg(section, key, QString::fromUtf8(expected)));
}

QString RegIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
  const auto value = Value(section, key);
  if (!value)
    return def;
  if (!value->IsText())
    RaiseTypeError(section, key, "文字列");
  return value->Text();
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
    const int32_t number = value->Text().toInt(&ok, 10);
    return ok ? number : def;
  }
  const auto number = value->Dword();
  if (!number)
    RaiseTypeError(section, key, "数値");
  return int32_t(*number);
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
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void RegIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList RegIniFile::ReadSections() const
{
  QStringList sections;
  for (const auto& subkey : m_transaction->Reading().Subkeys(m_key))
    sections.append(subkey.second);
  return sections;
}

bool RegIniFile::SectionExists(const QString& section) const
{
  const auto sectionKey = SectionKey(section);
  return sectionKey && m_transaction->Reading().HasValues(*sectionKey);
}

void RegIniFile::EraseSection(const QString& section)
{
  if (section.isEmpty())
    return; // the viewed key itself is not a section of its own
  if (const auto sectionKey = SectionKey(section))
    m_transaction->Writing().DeleteKey(*sectionKey);
}

std::vector<std::pair<QString, QStringList>> RegIniFile::ReadSectionValues(const QStringList& valueNames) const
{
  return m_transaction->Reading().SubkeyTexts(m_key, valueNames);
}

} // namespace kestrix
