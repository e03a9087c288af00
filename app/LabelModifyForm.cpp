/*
 * Configures the shared one-value text dialog for a caption and exposes its edit as LabelValEdit.
 */
#include "app/LabelModifyForm.h"

namespace kestrix {

TLabelModifyForm::TLabelModifyForm(QWidget* parent)
    : TextValueDialog(parent, QStringLiteral("LabelModifyForm"), QStringLiteral("ラベルの変更"),
                      QStringLiteral("LabelValEdit"), QSize(351, 79), QRect(8, 10, 335, 23), 46),
      LabelValEdit(m_valueEdit)
{
}

} // namespace kestrix
