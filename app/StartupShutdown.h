#pragma once

#include "app/OnFirstUse.h"
#include "app/PageSetup.h"
#include "app/Result.h"

#include <QObject>
#include <QSize>
#include <QStringList>

#include <cstdint>
#include <optional>

class QMainWindow;
class QSplitter;
class QTimer;

namespace kestrix {

class CompanyInfoCommand;
class DocumentPage;
class HistoryCommands;
class InstallPathRecord;
class KindSwitch;
class Messages;
class PageCalculation;
class ReachableWindow;
class RegIniFile;
class TFirstMesForm;

// The window's start-up and shutdown: what is read from the store when the
// window first shows (placement, rules, the kind's page setup, the history
// and the most recent document), the welcome message of the first run, and
// what is written back on close (placement and rules only).
class StartupShutdown : public QObject {
  Q_OBJECT
public:
  StartupShutdown(QMainWindow& window, QSplitter* splitter, DocumentPage& page, PageSetup& pageSetup, PageCalculation& calculation,
                  HistoryCommands& history, KindSwitch& kinds, CompanyInfoCommand& company, Messages& messages,
                  InstallPathRecord& installPath);

  // Once, when the window is created.
  void FormCreate();
  // Once, when the window first shows.
  void FormShow();
  // Writes placement and rounding rules (every way of closing ends here).
  void FormClose();
  // What FormClose writes; raises StoreError, and StoreReplacedError without
  // writing anything when a restore replaced the store since it was read.
  void WriteClosingState();
  // Everything start-up reads from the store, read again after the store
  // changed under the window (a restore): placement, rules, the kind's page
  // setup, the history list and the most recent document. Raises StoreError.
  void ReloadFromStore();

  // What start-up puts on the page, for an export without a window: the
  // rounding rules, the current kind's page setup and the document stored
  // under key, the most recent one when there is no key. Writes nothing to the
  // store. False when key names no stored document. Raises StoreError.
  bool ReadStoredPage(const std::optional<QString>& key);

  // True when the command line asks to open the document another program handed over.
  static bool HasHandOverArgument(const QStringList& arguments);
  bool HandOverRequested() const { return m_handOver; }
  TFirstMesForm* FirstMesForm() const { return m_firstMesForm; }

private:
  void ReadStartupState();
  // What start-up shows when the store could not be read: its message, a
  // list that says so and a blank page.
  void ShowWithoutStore(const Result<void>& failure);
  // Whether the store takes writes; a read-only one is named in the title.
  enum class StoreState { Writable, ReadOnly, Unreadable };
  void SetStoreState(StoreState state);
  // The stored placement; the first run's without a store (nullptr).
  void PlaceWindow(const RegIniFile* ini);
  // Placement, rules, page setup, list, and the document: the one handed
  // over, or the most recent one, selected in the list. Returns whether this
  // is the first run (IS_FIRST). stamp says when the page setup's record is
  // written (see PageSetup::LoadPageSetup).
  bool ReadStoredState(const std::optional<QString>& handedOverKey, PageSetup::VersionStamp stamp);
  void ReadRoundingRules(const RegIniFile& ini);
  // The window's size on the first run: wide and tall enough for the whole
  // page beside the list where the screen allows, else the designed 900 × 756.
  QSize FirstRunSize() const;
  void FirstTimerTimer();

  QMainWindow& m_window;
  QSplitter* m_splitter;
  DocumentPage& m_page;
  PageSetup& m_pageSetup;
  PageCalculation& m_calculation;
  HistoryCommands& m_history;
  KindSwitch& m_kinds;
  CompanyInfoCommand& m_company;
  Messages& m_messages;
  InstallPathRecord& m_installPath;
  QTimer* m_firstTimer;
  OnFirstUse<TFirstMesForm> m_firstMesForm;
  ReachableWindow* m_reachable;
  bool m_handOver = false;
  bool m_isFirst = false;
  StoreState m_storeState = StoreState::Writable;
  int64_t m_storeGeneration = 0; // of the store placement and rules were read from
};

} // namespace kestrix
