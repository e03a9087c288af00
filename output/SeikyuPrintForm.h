#pragma once

#include "output/PrintPageModel.h"
#include "print/Report.h"

#include <cstdint>

namespace kestrix {

// The print form: the A4 report with its single band, and the page model the
// report's events fill on every run (prepare, preview, print). One form per
// print command, never shown.
class TSeikyuPrintForm {
public:
  TSeikyuPrintForm();
  TSeikyuPrintForm(const TSeikyuPrintForm&) = delete;
  TSeikyuPrintForm& operator=(const TSeikyuPrintForm&) = delete;

  Report SeikyuRep;
  ReportBand& PrintBand;
  int32_t CurrentPageIndex = -1;
  int32_t RecordsOnPage = 0;
  PrintPageModel Model;

  void SeikyuRepBeforePrint();
  void SeikyuRepStartPage();
  void SeikyuRepNeedData(bool& moreData);
  void SeikyuRepEndPage();
};

} // namespace kestrix
