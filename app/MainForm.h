#pragma once

#include <QMainWindow>

namespace kestrix {

class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(QWidget* parent = nullptr);
};

} // namespace kestrix
