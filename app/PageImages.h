#pragma once

#include "app/OnFirstUse.h"
#include <QObject>
#include <QString>

class QMenu;
class QWidget;

namespace kestrix {

class DocumentPage;
class Messages;
class PageImage;
class PageSetup;
class TOpenPictureDialog;
class nsResizeCtrl;
enum class PageImageKind;

// The stamp and logo pictures on the page: setting and clearing them from
// their popup menus or a click, and moving the logo with the move handle.
// Each change is saved to the current kind's page setup at once.
class PageImages : public QObject {
  Q_OBJECT
public:
  PageImages(QWidget* window, DocumentPage& page, PageSetup& pageSetup, const Messages& messages);

  // Ends a logo move under way and keeps the logo's new place in the page
  // setup. Nearly every command calls it first.
  void EndImageMove();
  // True while the logo's move handle is shown.
  bool MoveHandleVisible() const;

  // Sender: the stamp box clicked, or the menu entry (then the box the menu
  // was opened on).
  void StampImageClick(QObject* Sender);
  void LogoImageClick();
  void CancelStampImageClick();
  void CancelLogoImageClick();
  void MoveLogoImageMenuClick();

  nsResizeCtrl* MoveHandle() const { return m_moveHandle; }
  QMenu* StampPopupMenu() const { return m_stampPopupMenu; }
  QMenu* LogoPopupMenu() const { return m_logoPopupMenu; }
  TOpenPictureDialog* OpenPictureDialog() const { return m_openPictureDialog; }

private:
  // Index of a picture in the page setup's paths: 0 and 1 the stamps, 2 the logo.
  void ChooseImage(int index, PageImageKind kind);
  void ReplaceImagePath(int index, const QString& path);
  void PopupFor(PageImage* image, const QPoint& globalPos);

  DocumentPage& m_page;
  PageSetup& m_pageSetup;
  const Messages& m_messages;
  nsResizeCtrl* m_moveHandle;
  OnFirstUse<TOpenPictureDialog> m_openPictureDialog;
  QMenu* m_stampPopupMenu;
  QMenu* m_logoPopupMenu;
  PageImage* m_stampMenuTarget = nullptr;
};

} // namespace kestrix
