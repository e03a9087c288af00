#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrix {

// Points KESTRIX_STORE at a fresh database file in a temporary folder for the
// duration of one test.
class StoreTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_dir.isValid());
    m_storePath = m_dir.filePath(QStringLiteral("data/store.sqlite3"));
    m_previous = qgetenv("KESTRIX_STORE");
    qputenv("KESTRIX_STORE", QFile::encodeName(m_storePath));
  }
  void TearDown() override { qputenv("KESTRIX_STORE", m_previous); }

  QString StorePath() const { return m_storePath; }
  QString TempPath(const QString& name) const { return m_dir.filePath(name); }

private:
  QTemporaryDir m_dir;
  QString m_storePath;
  QByteArray m_previous;
};

} // namespace kestrix
