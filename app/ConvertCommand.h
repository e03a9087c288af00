#pragma once

#include <cstdint>

namespace kestrix {

class DocumentBinding;
class HistoryCommands;
class KindSwitch;
class Messages;
class PageImages;
class THistListView;

// 見積書から作成: an estimate becomes an invoice or a delivery note in one
// command, from the page (the menu) or from the history list (its popup). The
// new document has the estimate's customer, subject, items and reduced-rate
// marks, today's date and the next number of its kind (none under no
// pattern), its figures computed under its kind's rates; it is saved at
// once and the estimate stays as it was. When a document with the same
// date, customer and subject is stored already (an estimate made today), the
// new one is shown unsaved, so that nothing is replaced.
class ConvertCommand {
public:
  ConvertCommand(DocumentBinding& binding, HistoryCommands& history, KindSwitch& kinds, THistListView& histListView,
                 PageImages& images, const Messages& messages);

  // The estimate on the page becomes a document of that kind.
  void ConvertMenuClick(int32_t kind);
  // The estimate selected in the history list does.
  void ConvertHistMenuClick(int32_t kind);

private:
  void ConvertShownEstimate(int32_t kind);

  DocumentBinding& m_binding;
  HistoryCommands& m_history;
  KindSwitch& m_kinds;
  THistListView& m_histListView;
  PageImages& m_images;
  const Messages& m_messages;
};

} // namespace kestrix
