#include "app/CustomerListCommand.h"

#include "app/DocumentPage.h"
#include "app/ListEditForm.h"
#include "app/KeptListEditing.h"
#include "app/Messages.h"
#include "app/Result.h"
#include "controls/BaseEdit.h"

#include <QCompleter>
#include <QEvent>
#include <QStringListModel>

namespace kestrix {

CustomerListCommand::CustomerListCommand(QWidget* window, DocumentPage& page, const Messages& messages)
    : QObject(window), m_window(window), m_page(page), m_messages(messages),
      m_names(new QStringListModel(this)), m_completer(new QCompleter(m_names, this)),
      m_form([this] {
        return new TListEditForm(m_window, QStringLiteral("CustomerListForm"), QStringLiteral("客先リスト"),
                                 {QStringLiteral("客先"), Customer::CsvHeadings(), CheckCustomerFields},
                                 m_messages);
      })
{
  m_completer->setObjectName(QStringLiteral("CustomerCompleter"));
  m_completer->setCaseSensitivity(Qt::CaseInsensitive);
  m_completer->setFilterMode(Qt::MatchContains);
  m_completer->setCompletionMode(QCompleter::PopupCompletion);
  m_page.NameEdit->setCompleter(m_completer);
  // The list is read when the field is about to be used, not at start-up.
  m_watchedField = m_page.NameEdit;
  m_watchedField->installEventFilter(this);
  connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& name) {
    if (const Customer* customer = m_list.Find(name))
      PickCustomer(*customer);
  });
}

bool CustomerListCommand::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_watchedField && event->type() == QEvent::FocusIn)
    ReloadList();
  return QObject::eventFilter(watched, event);
}

void CustomerListCommand::ReloadList()
{
  const Result<CustomerList> read = Attempt([] { return CustomerList::Read(); });
  m_list = read ? *read : CustomerList();
  ShowNames();
}

void CustomerListCommand::ShowNames()
{
  const QStringList names = m_list.Names();
  if (m_names->stringList() != names)
    m_names->setStringList(names);
}

void CustomerListCommand::PickCustomer(const Customer& customer)
{
  m_page.NameEdit->setText(customer.name);
  emit CustomerPicked(customer);
}

void CustomerListCommand::CustomerListMenuClick()
{
  const std::optional<int> picked = EditKeptList(*m_form.get(), m_messages, m_list);
  if (!picked)
    return;
  ShowNames();
  if (*picked >= 0)
    PickCustomer(m_list.Entries()[size_t(*picked)]);
}

void CustomerListCommand::OfferToAddCustomer()
{
  const QString name = m_page.NameEdit->text().trimmed();
  if (name.isEmpty() || m_declined.contains(name))
    return;
  const Result<CustomerList> read = Attempt([] { return CustomerList::Read(); });
  if (!read)
    return;  // the save itself went through; a list that cannot be read is not this save's concern
  m_list = *read;
  ShowNames();
  // Only a user who keeps a customer list is asked: without one, saving
  // stays as it always was.
  if (m_list.Entries().empty() || m_list.Find(name))
    return;
  // Asked once: whatever the answer, this name is not asked about again.
  m_declined.insert(name);
  if (!m_messages.AskYesNo(QStringLiteral("客先「%1」は客先リストにありません。\n客先リストに加えますか？").arg(name)))
    return;
  Customer customer;
  customer.name = name;
  CustomerList added = m_list;
  added.Put(customer);
  const Result<void> saved = Attempt([&] { added.Save(); });
  if (!m_messages.Report(saved))
    return;
  m_list = added;
  ShowNames();
}

} // namespace kestrix
