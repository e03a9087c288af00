/*
 * Checks how the settings store words its failures and which names it refuses. The wording is
 * built from path, action and reason alone, without a store; the names are tried on a real store
 * in a temporary directory, inside a transaction that is rolled back.
 */
#include "platform/RegistryStore.h"
#include "platform/StoreError.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrix {
namespace {

using ::testing::HasSubstr;

TEST(RegistryStoreTest, EveryFailureSharesOneWording)
{
  const QString path = QStringLiteral("/data/store.sqlite3");
  EXPECT_EQ(StoreMessage(path, StoreAction::Open, "r"), QStringLiteral("設定ファイル[/data/store.sqlite3]を開けません。\nr"));
  EXPECT_EQ(StoreMessage(path, StoreAction::Read, "r"), QStringLiteral("設定ファイル[/data/store.sqlite3]を読み込めません。\nr"));
  EXPECT_EQ(StoreMessage(path, StoreAction::Write, "r"), QStringLiteral("設定ファイル[/data/store.sqlite3]に書き込めません。\nr"));
  // The backslash separates the parts of a key path, so a single key name cannot hold one.
  const StoreKeyNameError error(path, StoreAction::Write, RegistryStore::KeyNameRefusal("a\\b"));
  EXPECT_EQ(QString::fromUtf8(error.what()),
            QStringLiteral("設定ファイル[/data/store.sqlite3]に書き込めません。\n"
                           "キーの名前[a\\b]は255文字以内で、「\\」や改行を含まないものにして下さい。"));
}

TEST(RegistryStoreTest, NamesThatAreNotValidTextAreRefused)
{
  QTemporaryDir dir;
  RegistryStore store(dir.filePath("store.sqlite3"));
  store.Begin();
  const QString lone = QStringLiteral("a") + QChar(0xD800);
  // The NUL is added as a QChar, since in a plain literal it would end the text.
  const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
  // Each would meet another name once stored: "a\uFFFD" and "a".
  for (const QString& bad : {lone, withNul, QStringLiteral("a\rb")}) {
    EXPECT_FALSE(RegistryStore::IsValidKeyName(bad));
    EXPECT_FALSE(RegistryStore::IsValidValueName(bad));
    EXPECT_THROW(store.CreateSubkey(RegistryStore::kRootKey, bad), StoreKeyNameError);
    EXPECT_THROW(store.SetValue(RegistryStore::kRootKey, RegistryValue::FromString(bad, "x")), StoreKeyNameError);
  }
  // The empty name is that of a key's default value. The next name shows that a proper surrogate
  // pair, a backslash and a quote are all allowed in value names.
  EXPECT_TRUE(RegistryStore::IsValidValueName(QString()));
  EXPECT_TRUE(RegistryStore::IsValidValueName(QStringLiteral("𠮷 \\ \"")));
  // The refused calls must have left nothing behind in the open transaction.
  EXPECT_TRUE(store.Values(RegistryStore::kRootKey).empty());
  EXPECT_TRUE(store.Subkeys(RegistryStore::kRootKey).empty());
  try {
    store.SetValue(RegistryStore::kRootKey, RegistryValue::FromString(withNul, "x"));
  } catch (const StoreError& error) {
    EXPECT_THAT(error.what(), HasSubstr("に書き込めません。\n値の名前["));
  }
  store.Rollback();
}

} // namespace
} // namespace kestrix
