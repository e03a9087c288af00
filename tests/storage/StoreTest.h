#pragma once

#include "storage/Backup.h"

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

// What a backup or a restore gave: its message, and whether it was done.
struct BackupOutcome {
  bool ok = false;
  QString message;
};

inline BackupOutcome Backup(const QString& path)
{
  try {
    return {true, BackupToFile(path)};
  } catch (const BackupError& error) {
    return {false, error.Message()};
  }
}

inline BackupOutcome Restore(const QString& path)
{
  try {
    return {true, RestoreFromFile(path)};
  } catch (const BackupError& error) {
    return {false, error.Message()};
  }
}

} // namespace kestrix
