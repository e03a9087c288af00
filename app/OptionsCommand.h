#pragma once

#include "app/OnFirstUse.h"

class QWidget;

namespace kestrix {

class Messages;
class PageCalculation;
class TSettingForm;

// 設定 → オプション: the five rounding rules in their dialog. They live in
// memory and reach the store when the window closes; a change shows on the
// page at once, its amounts and sums computed again under the new rules.
// The settings of new documents on the same dialog's pages (the number
// pattern of each kind, the payment terms, the estimates' validity) are the
// store's: read when the dialog opens and written when OK changed them,
// since every window on the store numbers and dates from them.
class OptionsCommand {
public:
  OptionsCommand(QWidget* window, PageCalculation& calculation, const Messages& messages);

  void OptionMenuClick();

  TSettingForm* SettingForm() const { return m_settingForm; }

private:
  PageCalculation& m_calculation;
  const Messages& m_messages;
  OnFirstUse<TSettingForm> m_settingForm;
};

} // namespace kestrix
