#pragma once

#include "app/OnFirstUse.h"
#include "core/Customer.h"
#include "storage/CustomerList.h"

#include <QObject>
#include <QSet>

class QCompleter;
class QStringListModel;
class QWidget;

namespace kestrix {

class DocumentPage;
class Messages;
class TListEditForm;

// The customer list on the page: the customer field offers the listed names
// that hold what is typed; 客先リスト manages the list and picks a customer
// from it; after a save, a customer not yet listed may be added.
class CustomerListCommand : public QObject {
  Q_OBJECT
public:
  CustomerListCommand(QWidget* window, DocumentPage& page, const Messages& messages);

  // 設定 → 客先リスト: the list's dialog; its 選択 puts the customer on the page.
  void CustomerListMenuClick();
  // After the page was saved: a customer name the list does not hold is
  // offered for adding, once per name and session, so declining is not
  // asked again.
  void OfferToAddCustomer();
  // Puts a listed customer on the page (the customer field, and whatever
  // else of the customer the page shows).
  void PickCustomer(const Customer& customer);

  QCompleter* NameCompleter() const { return m_completer; }
  TListEditForm* ListForm() const { return m_form; }
  // Reads the list again (when the customer field takes the focus, after a
  // restore); a store that cannot be read offers no names.
  void ReloadList();

signals:
  // A customer was picked for the page; what the page shows beyond the name
  // (honorific, address) takes it from here.
  void CustomerPicked(const Customer& customer);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ShowNames();

  QWidget* m_window;
  DocumentPage& m_page;
  const Messages& m_messages;
  CustomerList m_list;
  QStringListModel* m_names;
  QCompleter* m_completer;
  // The field the filter watches, kept apart from the page: events still
  // arrive while the page is being torn down.
  QObject* m_watchedField = nullptr;
  QSet<QString> m_declined;
  OnFirstUse<TListEditForm> m_form;
};

} // namespace kestrix
