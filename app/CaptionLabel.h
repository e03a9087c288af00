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

  // A caption that a document may word for itself (備考, 様/御中): the
  // kind's caption is the default every document shows until it has text of
  // its own. The page setup reads and writes the caption; the label shows
  // the document's own text while there is one.
  QString Caption() const { return m_ownText.isEmpty() ? text() : m_caption; }
  void SetCaption(const QString& caption);
  const QString& OwnText() const { return m_ownText; }
  void SetOwnText(const QString& text);

  // Raised by a click on a caption the user may re-word.
  std::function<void(CaptionLabel* sender)> OnClick;

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  bool m_clickable;
  QString m_caption;
  QString m_ownText;
};

} // namespace kestrix
