/*
 * Builds the heading dialog on TextValueDialog, exposes the base's edit box as ItemNamelValEdit
 * and adds a caption saying that blank restores the default.
 */
#include "app/ItemNameModifyForm.h"

#include <QLabel>

namespace kestrix {

TItemNameModifyForm::TItemNameModifyForm(QWidget* parent)
    : TextValueDialog(parent, QStringLiteral("ItemNameModifyForm"), QStringLiteral("項目名の変更"),
                      QStringLiteral("ItemNamelValEdit"), QSize(358, 116), QRect(8, 32, 342, 23), 80),
      ItemNamelValEdit(m_valueEdit)
{
  auto* caption = new QLabel(QStringLiteral("項目名　(デフォルトに戻す場合は空欄にする)"), this);
  caption->setGeometry(8, 12, 342, 14);
}

} // namespace kestrix
