/*
 * Adds a preview panel to the file dialog and runs it modally. The constructor builds the panel
 * once and connects the dialog's currentChanged signal to ShowPreview, so the picture follows the
 * highlighted entry. Execute sets the starting folder, file and preview before handing over to the
 * base class, whose empty result becomes nullopt.
 */
#include "app/OpenPictureDialog.h"

#include "print/PictureFile.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

namespace kestrix {

namespace {

// The largest picture area; the label is two pixels larger each way to leave room for its frame.
constexpr QSize kPreviewBox(150, 150);

} // namespace

TOpenPictureDialog::TOpenPictureDialog(QWidget* parent)
    : TFileDialog(parent, QStringLiteral("OpenPictureDialog"), AcceptOpen, QStringLiteral("画像 (*.png *.jpg *.jpeg *.bmp)"),
                  QString())
{
  setWindowTitle(QStringLiteral("開く"));

  auto* preview = new QWidget(this);
  preview->setObjectName(QStringLiteral("PreviewPanel"));
  auto* column = new QVBoxLayout(preview);
  column->setContentsMargins(6, 0, 0, 0);
  PreviewImage = new QLabel(preview);
  PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
  PreviewImage->setFixedSize(kPreviewBox + QSize(2, 2));
  PreviewImage->setAlignment(Qt::AlignCenter);
  PreviewImage->setFrameShape(QFrame::Box);
  PreviewImage->setStyleSheet(QStringLiteral("background: white"));
  PreviewSize = new QLabel(preview);
  PreviewSize->setObjectName(QStringLiteral("PreviewSize"));
  PreviewSize->setAlignment(Qt::AlignCenter);
  column->addWidget(PreviewImage);
  column->addWidget(PreviewSize);
  column->addStretch();
  // Beside the file list, over the rows of the list and the name fields.
  if (auto* grid = qobject_cast<QGridLayout*>(layout()))
    grid->addWidget(preview, 1, grid->columnCount(), grid->rowCount() - 1, 1);

  // Wide enough for the name, size and type columns beside the preview, each
  // as wide as its texts.
  resize(780, 440);
  // Column 0 is left out of the loop and keeps its own resize mode.
  if (auto* details = findChild<QTreeView*>(QStringLiteral("treeView"))) {
    for (int column = 1; column < details->header()->count(); ++column)
      details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }

  connect(this, &QFileDialog::currentChanged, this, &TOpenPictureDialog::ShowPreview);
  ShowPreview(QString());
}

std::optional<QString> TOpenPictureDialog::Execute(const QString& currentPath)
{
  // A picture kept in the settings has no file to open at.
  if (!currentPath.isEmpty() && !IsKeptPicture(currentPath)) {
    // For /pics/logo.png the dialog opens in /pics with logo.png chosen. If that file is gone, the
    // folder is still used but no name is passed on.
    const QFileInfo current(currentPath);
    setDirectory(current.absolutePath());
    selectFile(current.isFile() ? current.fileName() : QString());
  } else {
    selectFile(QString());
  }
  // Set directly, so a preview from an earlier run is replaced even when there is no file to show.
  ShowPreview(IsKeptPicture(currentPath) ? QString() : currentPath);
  const QString chosen = TFileDialog::Execute();
  if (chosen.isEmpty())
    return std::nullopt;
  return chosen;
}

void TOpenPictureDialog::ShowPreview(const QString& path)
{
  // Stays null for an empty path, a folder or a failed read, so one branch below handles them all;
  // the read error itself is not shown.
  QImage picture;
  if (!path.isEmpty() && QFileInfo(path).isFile())
    if (Result<QImage> read = ReadPictureFile(path))
      picture = std::move(read.value());
  if (picture.isNull()) {
    PreviewImage->clear();
    PreviewSize->setText(QStringLiteral("(なし)"));
    return;
  }
  // Written before the scaling below, so it gives the file's own size: a 1200 × 600 picture is
  // labelled so but drawn at 150 × 75.
  PreviewSize->setText(QStringLiteral("%1 × %2").arg(picture.width()).arg(picture.height()));
  // Small pictures as they are, larger ones shrunk to the box.
  if (picture.width() > kPreviewBox.width() || picture.height() > kPreviewBox.height())
    picture = picture.scaled(kPreviewBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  PreviewImage->setPixmap(QPixmap::fromImage(picture));
}

} // namespace kestrix
