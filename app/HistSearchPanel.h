#pragma once

#include "app/HistoryFilter.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace kestrix {

// The search fields above the history list: one search text over customer,
// subject, number and item names, the kind, a date range and an amount
// range. Every change of any of them raises FilterChanged at once, so the
// list follows as the user types. A date or amount that cannot be read is
// shown in red and limits nothing until it can.
class HistSearchPanel : public QWidget {
  Q_OBJECT
public:
  explicit HistSearchPanel(QWidget* parent = nullptr);

  // Each field's clear button. Finding its icon reads the desktop's icon
  // theme, which costs as much as building the rest of the window, so the
  // window adds them once it has been painted.
  void ShowClearButtons();

  HistoryFilterTexts Texts() const;
  HistoryFilter Filter() const { return FilterOfTexts(Texts()); }

  QLineEdit* SearchEdit() const { return m_search; }
  QComboBox* KindCombo() const { return m_kind; }
  QLineEdit* DateFromEdit() const { return m_dateFrom; }
  QLineEdit* DateToEdit() const { return m_dateTo; }
  QLineEdit* AmountFromEdit() const { return m_amountFrom; }
  QLineEdit* AmountToEdit() const { return m_amountTo; }

signals:
  void FilterChanged(const kestrix::HistoryFilter& filter);

private:
  void TextsChanged();

  QLineEdit* m_search;
  QComboBox* m_kind;
  QLineEdit* m_dateFrom;
  QLineEdit* m_dateTo;
  QLineEdit* m_amountFrom;
  QLineEdit* m_amountTo;
};

} // namespace kestrix
