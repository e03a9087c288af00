#pragma once

#include <QWidget>

namespace kestrix {

// A grey rule or box drawn on the page.
class PageShapeWidget : public QWidget {
  Q_OBJECT
public:
  PageShapeWidget(const QString& name, bool outline, QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool m_outline;
};

} // namespace kestrix
