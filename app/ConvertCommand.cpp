/*
 * Turns an estimate into a new document of another kind, starting from the page or from the
 * history list. Both commands make sure that an estimate is concerned and that the present page
 * may be replaced, then meet in ConvertShownEstimate, which works on whatever the page shows. A
 * history entry is therefore loaded onto the page first. The new record is shown before it is
 * saved, and it stays unsaved if its key is already taken or cannot be checked.
 */
#include "app/ConvertCommand.h"

#include "app/DocumentBinding.h"
#include "app/HistListView.h"
#include "app/HistoryCommands.h"
#include "app/KindSwitch.h"
#include "app/Messages.h"
#include "app/PageImages.h"
#include "app/Result.h"
#include "core/Document.h"
#include "core/ReportType.h"
#include "storage/DocumentDefaults.h"
#include "storage/DocumentHistory.h"
#include "storage/QXRegIni.h"

#include <QDate>

namespace kestrix {

namespace {

QString NotAnEstimateMessage()
{
  return QStringLiteral("見積書を開いてから実行して下さい。");
}

} // namespace

ConvertCommand::ConvertCommand(DocumentBinding& binding, HistoryCommands& history, KindSwitch& kinds,
                               THistListView& histListView, PageImages& images, const Messages& messages)
    : m_binding(binding), m_history(history), m_kinds(kinds), m_histListView(histListView), m_images(images),
      m_messages(messages)
{
}

void ConvertCommand::ConvertMenuClick(int32_t kind)
{
  m_images.EndImageMove();
  if (ShownReportType(m_binding.ShownDocument().kind) != Estimate) {
    m_messages.ShowInfo(NotAnEstimateMessage());
    return;
  }
  if (!m_history.ConfirmReplacePage())
    return;
  ConvertShownEstimate(kind);
}

void ConvertCommand::ConvertHistMenuClick(int32_t kind)
{
  m_images.EndImageMove();
  const HistListEntry* selected = m_histListView.SelectedEntry();
  if (!selected)
    return;
  const QString key = selected->key; // the list changes below
  // Read once just to learn its kind, so that a wrong choice is turned down before the user is
  // asked to give up the present page.
  const Result<DocumentRecord> stored = Attempt([&] { return LoadDocument(key); });
  if (!m_messages.Report(stored))
    return;
  // Compared as optionals, so a record without a stored kind is refused as well.
  if (StoredKind(*stored) != std::optional<int32_t>(Estimate)) {
    m_messages.ShowInfo(QStringLiteral("見積書として保存された書類から作成できます。"));
    return;
  }
  if (!m_history.ConfirmReplacePage())
    return;
  // ConvertShownEstimate reads the page, so a failed load must stop here; otherwise the document
  // shown before would be converted.
  if (!m_messages.Report(Attempt([&] { m_history.LoadDocument(key, HistoryCommands::SwitchKind::ToStored); })))
    return;
  ConvertShownEstimate(kind);
}

void ConvertCommand::ConvertShownEstimate(int32_t kind)
{
  // Taken while the page still shows the estimate, before SwitchKind changes it. The date is read
  // once, so year, month and day agree even around midnight.
  DocumentRecord record = m_binding.ShownDocument().Record();
  const QDate today = QDate::currentDate();
  record.SetField(QStringLiteral("YearEdit"), today.toString(QStringLiteral("yyyy")));
  record.SetField(QStringLiteral("MonthEdit"), QString::number(today.month()));
  record.SetField(QStringLiteral("DayEdit"), QString::number(today.day()));
  record.SetField(QStringLiteral("NoEdit"), QString());
  record.SetExtra(QString::fromLatin1(kReportTypeName), QString::number(ShownReportType(kind)));
  // What only an estimate has goes; an invoice takes its due date from the
  // payment terms.
  record.SetExtra(QString::fromLatin1(kValidUntilName), QString());
  const Result<DefaultDates> dates = Attempt([&] {
    QXRegIni ini;
    return DefaultDatesOf(ReadDocumentDefaults(ini), kind, today);
  });
  // If the defaults cannot be read, the conversion goes on without a message and the due date
  // copied from the estimate's record stays.
  if (dates)
    record.SetExtra(QString::fromLatin1(kDueDateName), dates->dueDate);

  // The kind comes first, so that the record is shown under the new kind's settings.
  m_kinds.SwitchKind(kind);
  m_history.ShowNewDocument(record);
  const Result<bool> taken = Attempt([&] { return HistoryEntryExists(DocumentKey(record)); });
  if (!m_messages.Report(taken))
    return;
  if (*taken) {
    m_messages.ShowInfo(QStringLiteral("同じ日付・客先名・件名の書類がすでに保存されているため、作成した%1はまだ保存していません。\n"
                                       "件名などを変えてから保存して下さい。")
                          .arg(ReportTypeCaption(kind)));
    return;
  }
  m_history.StorePage();
}

} // namespace kestrix
