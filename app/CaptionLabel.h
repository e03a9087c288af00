#pragma once

#include "core/PageLayout.h"

#include <QLabel>

#include <functional>

namespace kestrix {

// One of the page's captions. Its text belongs to the document kind and is
// stored under the label's name.
class CaptionLabel : public QLabel {
  Q_OBJECT
public:
  CaptionLabel(const PageLabel& design, QWidget* parent);

  bool IsClickable() const { return m_clickable; }

  // Raised by a click on a caption the user may re-word.
  std::function<void(CaptionLabel* sender)> OnClick;

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  bool m_clickable;
};

} // namespace kestrix
