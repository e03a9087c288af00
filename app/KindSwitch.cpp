/*
 * Switches the document kind by writing it to the settings and loading the page setup again, then
 * redraws the tax lines and the buttons from the result.
 */
#include "app/KindSwitch.h"

#include "app/Messages.h"
#include "app/PageCalculation.h"
#include "app/PageImages.h"
#include "app/PageSetup.h"
#include "controls/SpeedButton2.h"
#include "core/Colors.h"
#include "core/SettingsKeys.h"
#include "core/TaxByRate.h"
#include "storage/QXRegIni.h"

namespace kestrix {

KindSwitch::KindSwitch(const Buttons& buttons, PageSetup& pageSetup, PageCalculation& calculation, PageImages& images,
                       const Messages& messages)
    : m_buttons(buttons), m_pageSetup(pageSetup), m_calculation(calculation), m_images(images), m_messages(messages)
{
}

void KindSwitch::SwitchKind(int32_t reportType)
{
  m_images.EndImageMove();
  // The kind is written and the settings closed before the load, so that the load finds the new
  // kind.
  m_messages.Report(Attempt([&] {
    QXRegIni ini;
    ini.WriteInteger(QString::fromLatin1(keys::SystemSetting), QString::fromLatin1(keys::ReportType), reportType);
    ini.Close();
    m_pageSetup.LoadPageSetup();
  }));
  ShowTaxByRate(m_calculation);
  // Runs after a failed switch too, so the buttons follow the kind in force and not the one
  // pressed.
  UpdateKindButtons();
}

void KindSwitch::UpdateKindButtons()
{
  // A kind outside the three shows as an invoice, the section it reads from.
  const int32_t shown = ShownReportType(m_pageSetup.CurrentKind());
  for (int32_t kind = 0; kind < kReportTypeCount; ++kind) {
    TSpeedButton2* button = m_buttons[size_t(kind)];
    // Latched first, because the caption colour below is chosen from the button's state.
    button->setLatchedDown(kind == shown);
    button->setFontColor(button->Down() ? colors::KindCaptionDown : colors::Black);
  }
}

} // namespace kestrix
