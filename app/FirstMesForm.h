#pragma once

#include <QDialog>

class QCheckBox;

namespace kestrix {

// The welcome message of the first start. Closing it, by any means, records
// whether it should be shown again.
class TFirstMesForm : public QDialog {
  Q_OBJECT
public:
  explicit TFirstMesForm(QWidget* parent = nullptr);

  QCheckBox* NextCheckBox;

protected:
  void done(int result) override;
};

} // namespace kestrix
