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
  const StoreKeyNameError error(path, StoreAction::Write, RegistryStore::KeyNameRefusal("a\\b"));
  EXPECT_EQ(QString::fromUtf8(error.what()),
            QStringLiteral("設定ファイル[/data/store.sqlite3]に書き込めません。\n"
                           "キーの名前[a\\b]は255文字以内で、「\\」や改行を含まないものにして下さい。"));
}

} // namespace
} // namespace kestrix
