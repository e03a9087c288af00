/*
 * Carries out the archive commands of the main window. Both issuing commands go through Issue,
 * which checks the shown document, stores it in the history, plans the issue against the index,
 * asks the reason for a correction and has the PDF written; a refused or failed step ends it with
 * an empty result. The PDF save wraps around that: the target is chosen before, the archived file
 * copied after. Settings and index are read afresh at each command, so a change made in between
 * counts at once.
 */
#include "app/ArchiveCommands.h"

#include "app/ArchiveDialogs.h"
#include "app/ArchiveWindow.h"
#include "app/DocumentBinding.h"
#include "app/FileDialog.h"
#include "app/HistListView.h"
#include "app/HistoryCommands.h"
#include "app/Messages.h"
#include "app/PageImages.h"
#include "app/PrintCommand.h"
#include "app/QualifiedInvoiceCheck.h"
#include "app/Result.h"
#include "app/SampleSenderCheck.h"
#include "core/Document.h"
#include "storage/ArchiveExport.h"
#include "storage/ArchiveIndex.h"
#include "storage/ArchiveIssue.h"
#include "storage/ArchiveOptions.h"
#include "storage/ArchiveVerify.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>

namespace kestrix {

// The three factories read m_window and m_messages, which are declared after them and so
// initialised later. They may run only once the constructor is done; the references passed in must
// outlive this object.
ArchiveCommands::ArchiveCommands(QWidget* window, DocumentBinding& binding, PageImages& images,
                                 HistoryCommands& history, PrintCommand& print, THistListView& list,
                                 const Messages& messages)
    : Window([this] { return new ArchiveWindow(m_window, m_messages); }),
      Procedure([this] { return new ProcedureDialog(m_window, m_messages); }),
      OptionsDialog([this] { return new ArchiveOptionsDialog(m_window); }),
      m_window(window), m_binding(binding), m_images(images), m_history(history), m_print(print), m_list(list),
      m_messages(messages)
{
}

// Switches to prepared answers for good: nothing sets m_answering back, so AskReason opens no
// dialog after the first call. Answers are used up in the order given.
void ArchiveCommands::AnswerReasonNext(std::optional<QString> reason)
{
  m_answering = true;
  m_reasons.push_back(std::move(reason));
}

// Repeats the question until it has a reason that is not blank, returned trimmed, or a cancel,
// returned as none.
std::optional<QString> ArchiveCommands::AskReason(const ArchiveEntry& previous)
{
  // The new version is the previous one plus one: after version 1 the question names version 1 as
  // sent and version 2 as the correction.
  const QString question =
    QStringLiteral("この書類は送付済みです（第%1版、%2に保管）。\n変更した書類を訂正版（第%3版）として保管します。\n訂正の理由を入力して下さい。")
      .arg(previous.version)
      .arg(previous.archivedAt.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm")))
      .arg(previous.version + 1);
  while (true) {
    std::optional<QString> reason;
    // An empty queue leaves reason unset and so counts as a cancel. A blank prepared answer is
    // reported like a typed one, and the next in the queue is tried.
    if (m_answering) {
      if (!m_reasons.empty()) {
        reason = m_reasons.front();
        m_reasons.pop_front();
      }
    } else {
      // Tells a cancel from OK on an empty field: the first gives up, the second is asked again.
      bool ok = false;
      const QString typed = QInputDialog::getText(m_window, QStringLiteral("訂正の理由"), question, QLineEdit::Normal, {}, &ok);
      if (ok)
        reason = typed;
    }
    if (!reason)
      return std::nullopt;
    if (!reason->trimmed().isEmpty())
      return reason->trimmed();
    m_messages.ShowError(QStringLiteral("訂正の理由を入力して下さい。"));
    if (m_answering && m_reasons.empty())
      return std::nullopt;
  }
}

std::optional<ArchiveCommands::Issued> ArchiveCommands::Issue()
{
  // Comes before the page is first read, so that the check, the stored page and the PDF do not
  // fall on different sides of an unfinished move.
  m_images.EndImageMove();
  // The sender is checked only when the invoice check let the document through, so a refusal there
  // brings no second question.
  if (const Document shown = m_binding.ShownDocument();
      !ConfirmQualifiedInvoice(shown, m_messages) || !ConfirmOwnSender(shown, m_messages))
    return std::nullopt;
  // What is sent is what is stored: the history keeps the document the
  // archive entry names.
  if (!m_history.StorePage())
    return std::nullopt;
  // Read again instead of reusing the checked copy: the index entry must describe the page as it
  // stands after storing.
  const Document stored = m_binding.ShownDocument();
  const Result<ArchiveOptions> options = Attempt([] { return ReadArchiveOptions(); });
  if (!m_messages.Report(options))
    return std::nullopt;
  const QString folder = ArchiveFolderPath(*options);
  const Result<IssuePlan> plan = Attempt([&] { return PlanIssue(ArchiveEntryOf(stored)); });
  if (!m_messages.Report(plan))
    return std::nullopt;
  // An unchanged document gets its existing entry back, flagged as such; no PDF is written and no
  // reason asked.
  if (plan->alreadyArchived)
    return Issued{*plan->previous, folder, true};
  QString reason;
  if (plan->IsCorrection()) {
    const std::optional<QString> asked = AskReason(*plan->previous);
    if (!asked)
      return std::nullopt;
    reason = *asked;
  }
  // The callback receives only a path and prints the page on show, so nothing may change that page
  // between storing it and this call.
  const Result<ArchiveEntry> archived = CompleteIssue(*plan, folder, reason, ArchiveUserName(*options),
                                                      [this](const QString& path) { return m_print.WritePdfFile(path); });
  if (!m_messages.Report(archived))
    return std::nullopt;
  // Reached only after a new entry was made, so the history list marks the document at once.
  RefreshIssuedMarks();
  return Issued{*archived, folder, false};
}

void ArchiveCommands::IssueMenuClick()
{
  const std::optional<Issued> issued = Issue();
  if (!issued)
    return;
  // The finished message goes in as an argument, not as the format, so a percent sign in a folder
  // or file name stays plain text.
  m_messages.ShowInfo(QStringLiteral("%s"), {issued->alreadyArchived ? AlreadyArchivedMessage(issued->entry, issued->folder)
                                                                     : IssuedMessage(issued->entry, issued->folder)});
}

void ArchiveCommands::IssuePdfMenuClick()
{
  // The file first, as every PDF save asks it: a cancel there issues nothing.
  m_images.EndImageMove();
  m_print.PDFSaveDialog->selectFile(SuggestedPdfFileName(m_binding.ShownDocument()));
  const QString chosen = m_print.PDFSaveDialog->Execute();
  if (chosen.isEmpty())
    return;
  const std::optional<Issued> issued = Issue();
  if (!issued)
    return;
  // The document is issued by now, and a failure from here on affects only the user's copy.
  // Running the command again on the unchanged document takes the already archived path and copies
  // the same file.
  const QString archivedPath = QDir(issued->folder).filePath(issued->entry.fileName);
  QFile archived(archivedPath);
  if (!archived.open(QIODevice::ReadOnly)) {
    m_messages.ShowError(QStringLiteral("保管ファイル[%s]を読めません。"), {QDir::toNativeSeparators(archivedPath)});
    return;
  }
  if (!m_messages.Report(WriteWholeFile(chosen, archived.readAll(), QStringLiteral("PDFファイル"))))
    return;
  m_messages.ShowInfo(QStringLiteral("%s"), {QStringLiteral("PDFファイル[%1]に保存しました。\n").arg(QDir::toNativeSeparators(chosen)) +
                                                 (issued->alreadyArchived ? AlreadyArchivedMessage(issued->entry, issued->folder)
                                                                          : IssuedMessage(issued->entry, issued->folder))});
}

void ArchiveCommands::ArchiveMenuClick()
{
  // Reloaded before it is shown, so a window opened earlier does not come back with an old index.
  Window->Reload();
  Window->show();
  // show does nothing for a window that is already visible; raise and activateWindow bring it
  // forward from behind others.
  Window->raise();
  Window->activateWindow();
}

void ArchiveCommands::VerifyArchiveMenuClick()
{
  const Result<ArchiveOptions> options = Attempt([] { return ReadArchiveOptions(); });
  const Result<std::vector<ArchiveEntry>> entries = Attempt([] { return ReadArchiveEntries(); });
  // Report is true only for a result without error. With both reads failed, the user sees just the
  // first message.
  if (!m_messages.Report(options) || !m_messages.Report(entries))
    return;
  const QString folder = ArchiveFolderPath(*options);
  const ArchiveFindings findings = VerifyArchive(*entries, folder);
  const QString text = ArchiveFindingsText(findings, folder);
  if (findings.Clean())
    m_messages.ShowInfo(QStringLiteral("%s"), {text});
  else
    m_messages.ShowError(QStringLiteral("%s"), {text});
}

void ArchiveCommands::ArchiveOptionMenuClick()
{
  const Result<ArchiveOptions> options = Attempt([] { return ReadArchiveOptions(); });
  if (!m_messages.Report(options))
    return;
  // The dialog object is reused, so its fields are set from the stored options each time; text
  // left by a cancelled opening is overwritten.
  OptionsDialog->FolderEdit->setText(QDir::toNativeSeparators(options->folder));
  OptionsDialog->UserNameEdit->setText(options->userName);
  if (OptionsDialog->exec() != QDialog::Accepted)
    return;
  // Undoes the conversion made for display: on Windows a folder typed as C:\docs\archive is stored
  // as C:/docs/archive.
  const ArchiveOptions changed{QDir::fromNativeSeparators(OptionsDialog->FolderEdit->text()),
                               OptionsDialog->UserNameEdit->text()};
  m_messages.Report(Attempt([&] { SaveArchiveOptions(changed); }));
}

void ArchiveCommands::ProcedureMenuClick()
{
  const Result<ArchiveOptions> options = Attempt([] { return ReadArchiveOptions(); });
  // Unreadable settings are not reported here: the sample can still be read, with the folder that
  // default options give.
  Procedure->ShowProcedure(ArchiveFolderPath(options ? *options : ArchiveOptions()));
  Procedure->show();
  Procedure->raise();
  Procedure->activateWindow();
}

void ArchiveCommands::RefreshIssuedMarks()
{
  const Result<QSet<QString>> issued = Attempt([] { return IssuedDocumentKeys(); });
  // The marks are a help, not a record: an index that cannot be read now
  // leaves the list as it is, and the commands that need it say why.
  if (issued)
    m_list.SetIssuedKeys(*issued);
}

} // namespace kestrix
