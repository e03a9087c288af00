#include "app/OptionsCommand.h"

#include "app/Messages.h"
#include "app/PageCalculation.h"
#include "app/Result.h"
#include "app/SettingForm.h"
#include "core/CalculationChain.h"
#include "storage/DocumentDefaults.h"
#include "storage/DocumentNumbers.h"
#include "storage/QXRegIni.h"

namespace kestrix {

OptionsCommand::OptionsCommand(QWidget* window, PageCalculation& calculation, const Messages& messages)
    : m_calculation(calculation), m_messages(messages), m_settingForm([window] { return new TSettingForm(window); })
{
}

void OptionsCommand::OptionMenuClick()
{
  // A store that cannot be read leaves the document settings out of the
  // dialog rather than showing them empty, which OK would store.
  using Settings = TSettingForm::DocumentSettings;
  const Result<Settings> stored = Attempt([] {
    Settings settings;
    QXRegIni ini;
    for (int kind = 0; kind < int(settings.numberPatterns.size()); ++kind)
      settings.numberPatterns[size_t(kind)] = ReadNumberPattern(ini, kind);
    settings.defaults = ReadDocumentDefaults(ini);
    return settings;
  });
  Settings settings = stored ? *stored : Settings{};
  const RoundingRules before = m_calculation.Rules();
  if (!m_settingForm->Execute(m_calculation.Rules(), stored ? &settings : nullptr))
    return;
  if (stored && settings != *stored)
    m_messages.Report(Attempt([&] {
      QXRegIni ini;
      for (int kind = 0; kind < int(settings.numberPatterns.size()); ++kind)
        WriteNumberPattern(ini, kind, settings.numberPatterns[size_t(kind)]);
      WriteDocumentDefaults(ini, settings.defaults);
      ini.Close();
    }));
  if (m_calculation.Rules() == before)
    return;
  // The page shows its figures under the new rules at once, and the amounts
  // follow the quantities and prices as they now show.
  RecalcAllRowAmounts(m_calculation);
}

} // namespace kestrix
