#include "app/OptionsCommand.h"

#include "app/PageCalculation.h"
#include "app/SettingForm.h"
#include "core/CalculationChain.h"

namespace kestrix {

OptionsCommand::OptionsCommand(QWidget* window, PageCalculation& calculation)
    : m_calculation(calculation), m_settingForm([window] { return new TSettingForm(window); })
{
}

void OptionsCommand::OptionMenuClick()
{
  const RoundingRules before = m_calculation.Rules();
  if (!m_settingForm->Execute(m_calculation.Rules()) || m_calculation.Rules() == before)
    return;
  // The page shows its figures under the new rules at once, and the amounts
  // follow the quantities and prices as they now show.
  RecalcAllRowAmounts(m_calculation);
}

} // namespace kestrix
