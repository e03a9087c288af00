/*
 * Wires clicks and popup menus on the stamp and logo boxes to changes in the page setup. Setting a
 * picture goes through ChooseImage, clearing one goes straight to ReplaceImagePath, and both end
 * there with a save and a reload that redraws the page. The two stamp boxes share one menu, so
 * PopupFor notes the box it opened on and the stamp handlers use that note. A logo move stays open
 * until EndImageMove hides the handle and saves the place.
 */
#include "app/PageImages.h"

#include "app/DocumentPage.h"
#include "app/Messages.h"
#include "app/OpenPictureDialog.h"
#include "app/PageImage.h"
#include "app/PageImageFile.h"
#include "app/PageSetup.h"
#include "controls/ResizeCtrl.h"

#include <QApplication>
#include <QMenu>

namespace kestrix {

namespace {

constexpr int kLogoIndex = 2;

QAction* AddEntry(QMenu* menu, const char* name, const QString& caption)
{
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

} // namespace

PageImages::PageImages(QWidget* window, DocumentPage& page, PageSetup& pageSetup, const Messages& messages)
    : QObject(window), m_page(page), m_pageSetup(pageSetup), m_messages(messages),
      m_moveHandle(new nsResizeCtrl(&page)), m_openPictureDialog([window] { return new TOpenPictureDialog(window); }),
      m_stampPopupMenu(new QMenu(window)), m_logoPopupMenu(new QMenu(window))
{
  // The handle only ever moves the logo; it never resizes it.
  m_moveHandle->SetMoveOnly();

  m_stampPopupMenu->setObjectName(QStringLiteral("StampPopupMenu"));
  // sender() is the menu action here, not a picture, so StampImageClick falls back to the box the
  // menu was opened on.
  connect(AddEntry(m_stampPopupMenu, "SetStampImageMenu", QStringLiteral("印影画像の設定")), &QAction::triggered, this,
          [this] { StampImageClick(sender()); });
  connect(AddEntry(m_stampPopupMenu, "CancelStampImage", QStringLiteral("印影画像の解除")), &QAction::triggered, this,
          &PageImages::CancelStampImageClick);
  m_stampPopupMenu->addSeparator();

  m_logoPopupMenu->setObjectName(QStringLiteral("LogoPopupMenu"));
  connect(AddEntry(m_logoPopupMenu, "SetLogoImageMenu", QStringLiteral("ロゴ画像の設定")), &QAction::triggered, this,
          &PageImages::LogoImageClick);
  connect(AddEntry(m_logoPopupMenu, "CancelLogoImage", QStringLiteral("ロゴ画像の解除")), &QAction::triggered, this,
          &PageImages::CancelLogoImageClick);
  m_logoPopupMenu->addSeparator();
  connect(AddEntry(m_logoPopupMenu, "MoveLogoImageMenu", QStringLiteral("ロゴ画像の移動")), &QAction::triggered, this,
          &PageImages::MoveLogoImageMenuClick);

  for (PageImage* stamp : {m_page.StampImage1, m_page.StampImage2}) {
    stamp->OnClick = [this](PageImage* sender) { StampImageClick(sender); };
    stamp->OnPopup = [this](PageImage* sender, const QPoint& at) { PopupFor(sender, at); };
  }
  m_page.LogoImage->OnClick = [this](PageImage*) { LogoImageClick(); };
  m_page.LogoImage->OnPopup = [this](PageImage* sender, const QPoint& at) { PopupFor(sender, at); };

  // Focus moving to any other control ends a logo move, as a click on the
  // page's background does. A popup menu that takes the keyboard while it is
  // open, and gives it back when it closes, moves no focus.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    const auto isPopup = [](const QWidget* widget) { return widget && widget->window()->windowType() == Qt::Popup; };
    // now is null when the application loses the focus, so switching to another program does not
    // end the move.
    if (now && now != m_page.LogoPanel && !isPopup(old) && !isPopup(now) && MoveHandleVisible())
      EndImageMove();
  });
}

bool PageImages::MoveHandleVisible() const
{
  return m_moveHandle->isVisible();
}

void PageImages::EndImageMove()
{
  if (!MoveHandleVisible())
    return;
  // Hidden before the save, so a focus change while saving or reporting finds no visible handle
  // and starts no second save.
  m_moveHandle->HideHandle();
  m_messages.Report(Attempt([this] { m_pageSetup.SavePageSetup(); }));
}

void PageImages::PopupFor(PageImage* image, const QPoint& globalPos)
{
  if (image == m_page.LogoImage) {
    m_logoPopupMenu->popup(globalPos);
  } else {
    // popup() returns at once and the entry is triggered later, so the box has to be remembered
    // here.
    m_stampMenuTarget = image;
    m_stampPopupMenu->popup(globalPos);
  }
}

void PageImages::StampImageClick(QObject* Sender)
{
  auto* target = qobject_cast<PageImage*>(Sender);
  if (!target)
    target = m_stampMenuTarget;
  // Also stops when the target is still null because no stamp menu has been opened yet.
  if (target != m_page.StampImage1 && target != m_page.StampImage2)
    return;
  // Done before the dialog opens, so the logo's new place is kept even if no file is then chosen.
  EndImageMove();
  ChooseImage(target == m_page.StampImage1 ? 0 : 1, PageImageKind::Stamp);
}

void PageImages::LogoImageClick()
{
  EndImageMove();
  ChooseImage(kLogoIndex, PageImageKind::Logo);
}

void PageImages::ChooseImage(int index, PageImageKind kind)
{
  const std::optional<QString> path = m_openPictureDialog->Execute(m_pageSetup.ImagePath(index));
  if (!path)
    return;
  const Result<QString> kept = ChosenPictureValue(*path, kind);
  // A file that cannot be used is reported and the present picture stays, as nothing has been
  // stored yet.
  if (!m_messages.Report(kept))
    return;
  ReplaceImagePath(index, *kept);
}

void PageImages::CancelStampImageClick()
{
  if (m_stampMenuTarget != m_page.StampImage1 && m_stampMenuTarget != m_page.StampImage2)
    return;
  EndImageMove();
  // An empty value makes the reload draw the empty frame: clearing StampImage2 stores an empty
  // text at index 1.
  ReplaceImagePath(m_stampMenuTarget == m_page.StampImage1 ? 0 : 1, QString());
}

void PageImages::CancelLogoImageClick()
{
  EndImageMove();
  ReplaceImagePath(kLogoIndex, QString());
}

void PageImages::ReplaceImagePath(int index, const QString& path)
{
  // Saved, then read back, so the page shows exactly what is stored.
  m_pageSetup.SetImagePath(index, path);
  m_messages.Report(Attempt([this] {
    m_pageSetup.SavePageSetup();
    m_pageSetup.LoadPageSetup();
  }));
}

void PageImages::MoveLogoImageMenuClick()
{
  // The handle takes the panel, not the picture in it, because SavePageSetup stores the panel's
  // position with the page scale removed: x 250 at a scale of 125 is stored as 200. Nothing is
  // saved until EndImageMove.
  m_moveHandle->setControl(m_page.LogoPanel);
}

} // namespace kestrix
