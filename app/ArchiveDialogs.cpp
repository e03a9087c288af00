/*
 * Holds two dialogs of the archive commands. The first shows the sample procedure and saves
 * exactly the text in its view, so ShowProcedure has to fill the view before there is anything to
 * save. The second only collects a folder and a user name: it neither loads nor stores them, and
 * its caller sets the edits before exec and reads them after OK.
 */
#include "app/ArchiveDialogs.h"

#include "app/FileDialog.h"
#include "app/Messages.h"
#include "core/ArchiveProcedure.h"
#include "storage/ArchiveExport.h"
#include "storage/ArchiveOptions.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrix {

// The save dialog is made by a factory with this dialog as its parent. The messages object is kept
// by reference and must outlive the dialog.
ProcedureDialog::ProcedureDialog(QWidget* parent, const Messages& messages)
    : QDialog(parent),
      SaveDialog([this] {
        auto* dialog = new TFileDialog(this, QStringLiteral("ProcedureSaveDialog"), QFileDialog::AcceptSave,
                                       QStringLiteral("テキストファイル(*.txt)"), QStringLiteral("txt"));
        dialog->setWindowTitle(QStringLiteral("事務処理規程をファイルに保存"));
        return dialog;
      }),
      m_messages(messages)
{
  setObjectName(QStringLiteral("ProcedureDialog"));
  setWindowTitle(QStringLiteral("電子取引データの訂正及び削除の防止に関する事務処理規程（見本）"));
  resize(760, 620);
  TextView = new QPlainTextEdit(this);
  TextView->setObjectName(QStringLiteral("TextView"));
  // Keeps the view equal to the generated text, which SaveClick writes out; the blanks are filled
  // in later, in the saved file.
  TextView->setReadOnly(true);
  SaveBtn = new QPushButton(QStringLiteral("ファイルに保存(&S)..."), this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  CloseBtn = new QPushButton(QStringLiteral("閉じる"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(new QLabel(QStringLiteral("保存したファイルの＿＿＿＿の箇所を書き込んでお使い下さい。"), this));
  buttons->addStretch();
  buttons->addWidget(SaveBtn);
  buttons->addWidget(CloseBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TextView, 1);
  layout->addLayout(buttons);
  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveClick(); });
  // accept only hides the dialog, so the same object can be shown again later.
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// Replaces the whole text, so a folder changed in the settings appears at the next call.
void ProcedureDialog::ShowProcedure(const QString& archiveFolder)
{
  TextView->setPlainText(ArchiveProcedureText(QDir::toNativeSeparators(archiveFolder)));
}

void ProcedureDialog::SaveClick()
{
  // The same name is suggested at each save, whatever was chosen the time before.
  SaveDialog->selectFile(QStringLiteral("事務処理規程.txt"));
  const QString path = SaveDialog->Execute();
  // An empty path means the file dialog was cancelled; nothing is written or reported.
  if (path.isEmpty())
    return;
  // Handed over as UTF-8 without a byte order mark, with a single line feed after each line, as
  // toPlainText gives them.
  const Result<void> written = WriteWholeFile(path, TextView->toPlainText().toUtf8(), QStringLiteral("テキストファイル"));
  // The confirmation appears only when Report found no error; otherwise Report has dealt with the
  // failure.
  if (m_messages.Report(written))
    m_messages.ShowInfo(QStringLiteral("事務処理規程の見本を[%s]に保存しました。"), {QDir::toNativeSeparators(path)});
}

ArchiveOptionsDialog::ArchiveOptionsDialog(QWidget* parent)
    : QDialog(parent)
{
  setObjectName(QStringLiteral("ArchiveOptionsDialog"));
  setWindowTitle(QStringLiteral("保管の設定"));
  FolderEdit = new QLineEdit(this);
  FolderEdit->setObjectName(QStringLiteral("FolderEdit"));
  FolderEdit->setMinimumWidth(360);
  // Shows which folder an empty field stands for. A placeholder is not text, so the field still
  // reads as empty and is saved so, and the default keeps applying.
  FolderEdit->setPlaceholderText(QDir::toNativeSeparators(DefaultArchiveFolder()));
  FolderBtn = new QPushButton(QStringLiteral("参照..."), this);
  FolderBtn->setObjectName(QStringLiteral("FolderBtn"));
  // Push buttons in a QDialog are auto-default, so this one would take Enter from OK while it has
  // the focus.
  FolderBtn->setAutoDefault(false);
  UserNameEdit = new QLineEdit(this);
  UserNameEdit->setObjectName(QStringLiteral("UserNameEdit"));
  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("キャンセル"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

  auto* folderLine = new QHBoxLayout;
  folderLine->addWidget(FolderEdit, 1);
  folderLine->addWidget(FolderBtn);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("保管フォルダー"), folderLine);
  form->addRow(QString(), new QLabel(QStringLiteral("空欄のときはデータファイルと同じ場所の archive フォルダーに保管します。"), this));
  form->addRow(QStringLiteral("利用者名（訂正者）"), UserNameEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  connect(FolderBtn, &QPushButton::clicked, this, [this] {
    // Starts from the folder now in the field. A cancel returns an empty string, and the typed
    // text is then kept.
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("保管フォルダー"), FolderEdit->text());
    if (!folder.isEmpty())
      FolderEdit->setText(QDir::toNativeSeparators(folder));
  });
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace kestrix
