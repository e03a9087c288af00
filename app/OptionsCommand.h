#pragma once

#include "app/OnFirstUse.h"

class QWidget;

namespace kestrix {

class PageCalculation;
class TSettingForm;

// 設定 → オプション: the five rounding rules in their dialog. They live in
// memory and reach the store when the window closes; a change shows on the
// page at once, its amounts and sums computed again under the new rules.
class OptionsCommand {
public:
  OptionsCommand(QWidget* window, PageCalculation& calculation);

  void OptionMenuClick();

  TSettingForm* SettingForm() const { return m_settingForm; }

private:
  PageCalculation& m_calculation;
  OnFirstUse<TSettingForm> m_settingForm;
};

} // namespace kestrix
