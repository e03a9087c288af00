#pragma once

#include "app/TextValueDialog.h"

namespace kestrix {

// Re-words one column heading of the item table; an empty heading means the
// column's default.
class TItemNameModifyForm : public TextValueDialog {
  Q_OBJECT
public:
  explicit TItemNameModifyForm(QWidget* parent = nullptr);

  TBaseEdit* ItemNamelValEdit;
};

} // namespace kestrix
