#pragma once

#include "core/ReportType.h"

#include <array>
#include <cstdint>

namespace kestrix {

class Messages;
class PageCalculation;
class PageImages;
class PageSetup;
class TSpeedButton2;

// The three kind buttons of the tool bar (請求書, 納品書, 見積書) and the
// switch between document kinds.
class KindSwitch {
public:
  using Buttons = std::array<TSpeedButton2*, kReportTypeCount>;
  KindSwitch(const Buttons& buttons, PageSetup& pageSetup, PageCalculation& calculation, PageImages& images,
             const Messages& messages);

  // A kind button was pressed: the kind becomes REPORT_TYPE and its page
  // setup is shown, with the lines by rate under the kind's registration
  // number and rates (the figures are not recalculated).
  void SwitchKind(int32_t reportType);
  // The button of the current kind down with a blue caption, the others up.
  void UpdateKindButtons();

  TSpeedButton2* KindButton(int32_t reportType) const { return m_buttons[size_t(reportType)]; }

private:
  Buttons m_buttons;
  PageSetup& m_pageSetup;
  PageCalculation& m_calculation;
  PageImages& m_images;
  const Messages& m_messages;
};

} // namespace kestrix
