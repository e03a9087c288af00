#pragma once

#include <QLabel>

#include <functional>

namespace kestrix {

// A stamp or logo picture on the page. Without a bitmap it shows an empty grey
// frame (dotted for the logo, solid for stamps) so the user sees where it goes.
class PageImage : public QLabel {
  Q_OBJECT
public:
  PageImage(const QString& name, bool dottedFrame, QWidget* parent);

  // Shows the stored value: empty or the sentinel gives the empty frame; a
  // path is loaded, shrunk to 80 % and centred in the frame. Returns the path
  // now shown, empty when there is none or the file is not a readable bitmap
  // (then the control shows nothing at all).
  QString ShowStoredValue(const QString& value, double pageScale);

  void ShowEmptyFrame();
  bool HasPicture() const { return !pixmap().isNull(); }

  // A left click on the picture, and the request for its popup menu (right
  // click or the menu key) at a place on the screen.
  std::function<void(PageImage* sender)> OnClick;
  std::function<void(PageImage* sender, const QPoint& globalPos)> OnPopup;

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  QPixmap EmptyFrame() const;

  bool m_dottedFrame;
};

} // namespace kestrix
