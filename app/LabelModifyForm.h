#pragma once

#include "app/TextValueDialog.h"

namespace kestrix {

// Re-words one caption of the page.
class TLabelModifyForm : public TextValueDialog {
  Q_OBJECT
public:
  explicit TLabelModifyForm(QWidget* parent = nullptr);

  TBaseEdit* LabelValEdit;
};

} // namespace kestrix
