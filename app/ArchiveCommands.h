#pragma once

#include "app/OnFirstUse.h"
#include "core/ArchiveEntry.h"

#include <QString>

#include <deque>
#include <optional>

class QWidget;

namespace kestrix {

class ArchiveOptionsDialog;
class ArchiveWindow;
class DocumentBinding;
class HistoryCommands;
class Messages;
class PageImages;
class PrintCommand;
class ProcedureDialog;
class TFileDialog;
class THistListView;

// The archive of issued documents: issuing the shown document (its PDF
// written once into the archive folder and recorded in the index; a changed
// document issued again is a correction, asked why), the PDF save that also
// issues, the archive window, the check of the archive folder, the archive's
// settings and the sample procedure of the help menu.
class ArchiveCommands {
public:
  ArchiveCommands(QWidget* window, DocumentBinding& binding, PageImages& images, HistoryCommands& history,
                  PrintCommand& print, THistListView& list, const Messages& messages);

  // 送付済みにして保管: the page is stored, checked as for printing, then issued.
  void IssueMenuClick();
  // PDFで保存して送付済みにする: the file is chosen first (a cancel issues
  // nothing), the document issued as above, and the archived file saved
  // where the user chose, so the file sent is the very file kept.
  void IssuePdfMenuClick();
  // 保管書類の検索.
  void ArchiveMenuClick();
  // 保管ファイルの検証.
  void VerifyArchiveMenuClick();
  // 保管の設定.
  void ArchiveOptionMenuClick();
  // Help: 事務処理規程（見本）.
  void ProcedureMenuClick();

  // Marks the issued documents in the history list.
  void RefreshIssuedMarks();

  // A seam for tests: the next correction's reason is this (none: cancelled)
  // instead of a question.
  void AnswerReasonNext(std::optional<QString> reason);

  OnFirstUse<ArchiveWindow> Window;
  OnFirstUse<ProcedureDialog> Procedure;
  OnFirstUse<ArchiveOptionsDialog> OptionsDialog;

private:
  // Issues the shown document; the entry archived or already archived, and
  // the folder, or none when it was not issued (the user was told why).
  struct Issued {
    ArchiveEntry entry;
    QString folder;
    bool alreadyArchived;
  };
  std::optional<Issued> Issue();
  std::optional<QString> AskReason(const ArchiveEntry& previous);

  QWidget* m_window;
  DocumentBinding& m_binding;
  PageImages& m_images;
  HistoryCommands& m_history;
  PrintCommand& m_print;
  THistListView& m_list;
  const Messages& m_messages;
  bool m_answering = false;
  std::deque<std::optional<QString>> m_reasons;
};

} // namespace kestrix
