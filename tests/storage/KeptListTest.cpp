#include "storage/CustomerList.h"
#include "storage/ItemList.h"
#include "storage/QXRegIni.h"
#include "tests/storage/StoreTest.h"

namespace kestrix {
namespace {

class KeptListTest : public StoreTest {
protected:
  void UseStore(const QString& name) { qputenv("KESTRIX_STORE", QFile::encodeName(TempPath(name))); }
};

const Customer kKou{"株式会社 甲", "御中", "100-0001", "東京都千代田区", "一丁目\\1", "T1234567890123",
                    "T1234567890123", "0221"};
const Customer kOtsu{"乙", "様", "", "", "", "", "", ""};
const ListedItem kBento{"弁当", "個", "500", true};
const ListedItem kScrew{"ねじ \"M3\"", "本", "12.5", false};

TEST_F(KeptListTest, ListsAreKeptInOrderAndReadBackWhole)
{
  EXPECT_TRUE(CustomerList::Read().IsEmpty());
  CustomerList customers;
  customers.SetEntries({kOtsu, kKou});
  customers.Save();
  ItemList items;
  items.SetEntries({kScrew, kBento});
  items.Save();

  EXPECT_EQ(CustomerList::Read().Entries(), (std::vector<Customer>{kOtsu, kKou}));
  EXPECT_EQ(ItemList::Read().Entries(), (std::vector<ListedItem>{kScrew, kBento}));

  // A shorter list replaces the longer one whole.
  customers.SetEntries({kKou});
  customers.Save();
  EXPECT_EQ(CustomerList::Read().Entries(), std::vector<Customer>{kKou});
  EXPECT_EQ(ItemList::Read().Entries().size(), 2u);
}

TEST_F(KeptListTest, NamesAreFoundAndKeptOnce)
{
  CustomerList customers;
  customers.Put(kKou);
  customers.Put(kOtsu);
  Customer moved = kKou;
  moved.address1 = QStringLiteral("大阪府");
  customers.Put(moved);
  ASSERT_EQ(customers.Entries().size(), 2u);
  ASSERT_NE(customers.Find(kKou.name), nullptr);
  EXPECT_EQ(customers.Find(kKou.name)->address1, QStringLiteral("大阪府"));
  EXPECT_EQ(customers.Find(QStringLiteral("株式会社甲")), nullptr);
  EXPECT_EQ(customers.Names(), (QStringList{kKou.name, kOtsu.name}));
}

// The lists are values of the store like any other: a backup carries them,
// and a restore into another store brings them back.
TEST_F(KeptListTest, BackupsCarryTheLists)
{
  CustomerList customers;
  customers.SetEntries({kKou, kOtsu});
  customers.Save();
  ItemList items;
  items.SetEntries({kBento, kScrew});
  items.Save();
  const QString file = TempPath("lists.qxf");
  ASSERT_TRUE(Backup(file).ok);

  UseStore("restored.sqlite3");
  EXPECT_TRUE(CustomerList::Read().IsEmpty());
  ASSERT_TRUE(Restore(file).ok);
  EXPECT_EQ(CustomerList::Read().Entries(), (std::vector<Customer>{kKou, kOtsu}));
  EXPECT_EQ(ItemList::Read().Entries(), (std::vector<ListedItem>{kBento, kScrew}));

  // Restored over a list of its own, the backup's entries replace those of
  // the same name and every other stays.
  Customer changed = kKou;
  changed.address1 = QStringLiteral("大阪府");
  customers.SetEntries({kOtsu, Customer{"丙", "様", "", "", "", "", "", ""}, changed});
  customers.Save();
  ASSERT_TRUE(Restore(file).ok);
  const CustomerList merged = CustomerList::Read();
  EXPECT_THAT(merged.Names(), ::testing::UnorderedElementsAre(kKou.name, kOtsu.name, QStringLiteral("丙")));
  EXPECT_EQ(*merged.Find(kKou.name), kKou);
}

} // namespace
} // namespace kestrix
