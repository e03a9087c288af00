#include "app/OptionsCommand.h"

#include "app/PageCalculation.h"
#include "app/SettingForm.h"

namespace kestrix {

OptionsCommand::OptionsCommand(QWidget* window, PageCalculation& calculation)
    : m_calculation(calculation), m_settingForm(new TSettingForm(window))
{
}

void OptionsCommand::OptionMenuClick()
{
  m_settingForm->Execute(m_calculation.Rules());
}

} // namespace kestrix
