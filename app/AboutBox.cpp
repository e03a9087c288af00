/*
 * Builds a fixed-size version box in code, with widgets at pixel positions instead of layouts. The
 * constructor makes the widgets and reads the version stamped into the build; SetVersion can
 * replace those two strings later. The title and version captions stay empty until showEvent fills
 * them, so each opening shows the strings held at that moment. Clicks on the two link labels pass
 * through eventFilter, which opens the label's own text as the address.
 */
#include "app/AboutBox.h"
#include "controls/JapaneseFonts.h"

#include "app/ProgramIcon.h"
#include "app/WebAddresses.h"
#include "controls/BgrColor.h"
#include "controls/ControlTypes.h"
#include "core/Colors.h"
#include "core/FontFaces.h"
#include "platform/VersionInfo.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

namespace kestrix {

namespace {

// Sized in pixels, not points, so that text keeps fitting the fixed pixel geometry of the box
// whatever the screen's DPI.
QFont Face(const QString& family, int pixels, bool bold = false)
{
  QFont font = JapaneseFont(family);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The maker's mark: a rounded tile with its initial.
QPixmap MakerPicture()
{
  // The same 29 by 29 as MakerImage's geometry, so the label shows the picture unscaled and uncut.
  QPixmap pixmap(29, 29);
  // A new QPixmap holds undefined pixels; this fill also leaves the corners outside the rounded
  // tile see-through.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(BgrColor(0x00A06020));
  painter.drawRoundedRect(QRectF(0.5, 0.5, 28, 28), 5, 5);
  painter.setPen(Qt::white);
  painter.setFont(Face(QStringLiteral("Arial"), 20, true));
  painter.drawText(QRect(0, 0, 29, 29), Qt::AlignCenter, QStringLiteral("B"));
  return pixmap;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("バージョン情報"));
  setFont(Face(QString::fromUtf8(faces::PGothic), 12));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, BgrColor(colors::White));
  setPalette(palette);
  setAutoFillBackground(true);

  // Read once, as starting values; showEvent uses the members, so a later SetVersion wins.
  const VersionInfo stamped = ReadVersionInfo();
  m_programVersion = stamped.programVersion;
  m_programBuild = stamped.programBuild;

  const QString arial = QStringLiteral("Arial");
  // Each label is a child of the box, which deletes it, and its geometry counts from the box's top
  // left corner.
  auto label = [this](const char* name, const QString& text, const QFont& font, const QRect& geometry) {
    auto* created = new QLabel(text, this);
    created->setObjectName(QString::fromLatin1(name));
    created->setFont(font);
    created->setGeometry(geometry);
    return created;
  };

  ProgramIcon = label("ProgramIcon", QString(), font(), QRect(12, 12, 32, 32));
  // The namespace is spelled out because inside the class the member ProgramIcon hides the
  // function of the same name.
  ProgramIcon->setPixmap(kestrix::ProgramIcon().pixmap(32, 32));
  TitleLabel = label("TitleLabel", QString(), Face(QString::fromUtf8(faces::Mincho), 16, true),
                     QRect(52, 14, 280, 16));
  VersionLabel = label("VersionLabel", QString(), Face(arial, 12), QRect(52, 36, 151, 12));
  CopyrightLabel = label("CopyrightLabel", QStringLiteral("Copyright (C) 2025 Brenvik"), Face(arial, 12),
                         QRect(52, 54, 280, 14));

  MakerImage = label("MakerImage", QString(), font(), QRect(14, 86, 29, 29));
  MakerImage->setPixmap(MakerPicture());

  label("HomePageLabel", QStringLiteral("Brenvikホームページ"), font(), QRect(52, 78, 280, 14));
  label("SupportLabel", QStringLiteral("Kestrix フリー版 サポートページ"), font(), QRect(52, 114, 280, 14));

  QFont linkFont = Face(arial, 13);
  linkFont.setUnderline(true);
  // Copied from the box's palette so that only the text colour differs; QLabel draws its text in
  // WindowText.
  QPalette linkPalette = palette;
  linkPalette.setColor(QPalette::WindowText, BgrColor(clBlue));
  HomePageLinkLabel = label("HomePageLinkLabel", QString::fromLatin1(web::MakerHomePage), linkFont,
                            QRect(64, 93, 266, 16));
  SupportLinkLabel = label("SupportLinkLabel", QString::fromLatin1(web::SupportPage), linkFont,
                           QRect(64, 129, 266, 16));
  for (QLabel* link : {HomePageLinkLabel, SupportLinkLabel}) {
    link->setPalette(linkPalette);
    link->setCursor(Qt::PointingHandCursor);
    // Only the text is a link, not the blank rest of its line.
    link->adjustSize();
    // QLabel has no clicked signal for plain text, so the box watches the label's events in
    // eventFilter.
    link->installEventFilter(this);
  }

  auto* separator = new QWidget(this);
  separator->setObjectName(QStringLiteral("Bevel"));
  // One pixel high and filled with its Window colour, the widget serves as a line. A plain child
  // widget fills its background only with autoFillBackground on.
  separator->setGeometry(8, 156, 322, 1);
  QPalette separatorPalette = palette;
  separatorPalette.setColor(QPalette::Window, BgrColor(colors::Silver));
  separator->setPalette(separatorPalette);
  separator->setAutoFillBackground(true);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  // Centred in the width of 338: (338 - 75) / 2 is 131.5, cut to 131. A change of the box's width
  // must move it too.
  OKButton->setGeometry(131, 163, 75, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  setFixedSize(338, 195);
}

void TAboutBox::SetVersion(const QString& programVersion, const QString& programBuild)
{
  m_programVersion = programVersion;
  m_programBuild = programBuild;
}

void TAboutBox::showEvent(QShowEvent* event)
{
  TitleLabel->setText(QStringLiteral("Kestrix フリー版"));
  VersionLabel->setText(QStringLiteral("Version ") + m_programVersion + QStringLiteral(" Build(") + m_programBuild +
                        QStringLiteral(")"));
  QDialog::showEvent(event);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
  // Null when the watched object is no QLabel. That matches neither link, since both members are
  // set before the filter is installed.
  auto* link = qobject_cast<QLabel*>(watched);
  if (event->type() == QEvent::MouseButtonRelease && (link == HomePageLinkLabel || link == SupportLinkLabel)) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A browser that cannot be started is the user's business: no message.
    if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint()))
      QDesktopServices::openUrl(QUrl(link->text()));
  }
  // The release is passed on even after a link was opened; the filter only listens and does not
  // consume the event.
  return QDialog::eventFilter(watched, event);
}

} // namespace kestrix
