/*
 * Drives an A4 report whose events record pages into the model: each run clears it, then each page
 * records the band elements whose page number equals the current index.
 */
#include "output/SeikyuPrintForm.h"

namespace kestrix {

// PrintBand refers to the report's own band, so SeikyuRep must stay declared before it.
TSeikyuPrintForm::TSeikyuPrintForm() : PrintBand(SeikyuRep.Band())
{
  ReportPage page;
  page.paper = QPageSize::A4;
  page.orientation = QPageLayout::Portrait;
  // In tenths of a millimetre: A4's 210 mm is 2100.
  page.width = 2100;
  page.length = 2970;
  page.leftMargin = page.topMargin = page.rightMargin = page.bottomMargin = 100.0125;
  SeikyuRep.SetPage(page);
  SeikyuRep.SetZoom(80);
  SeikyuRep.title = QStringLiteral("Kestrix");
  SeikyuRep.copies = 1;
  PrintBand.width = 575;
  PrintBand.height = 841;

  SeikyuRep.BeforePrint = [this] { SeikyuRepBeforePrint(); };
  SeikyuRep.OnStartPage = [this] { SeikyuRepStartPage(); };
  SeikyuRep.OnNeedData = [this](bool& moreData) { SeikyuRepNeedData(moreData); };
  SeikyuRep.OnEndPage = [this] { SeikyuRepEndPage(); };
}

void TSeikyuPrintForm::SeikyuRepBeforePrint()
{
  // Each run records the pages anew: a preview repaints, and a print
  // prepares again after the preview.
  CurrentPageIndex = -1;
  Model.Clear();
  Model.SetExtent(SeikyuRep.Width(), SeikyuRep.Height());
  Model.SetZoom(SeikyuRep.Zoom());
}

void TSeikyuPrintForm::SeikyuRepStartPage()
{
  RecordsOnPage = 0;
  // Turns the -1 of a fresh run into 0; SeikyuRepEndPage advances it afterwards.
  if (CurrentPageIndex < 0)
    CurrentPageIndex = 0;
}

void TSeikyuPrintForm::SeikyuRepNeedData(bool& moreData)
{
  // One record per page: the first call records and answers true, the next answers false.
  if (RecordsOnPage > 0) {
    moreData = false;
    return;
  }
  if (CurrentPageIndex < 0)
    return;
  for (const auto& element : PrintBand.Elements())
    if (element->page == CurrentPageIndex)
      Model.RecordElement(CurrentPageIndex, *element, PrintBand);
  ++RecordsOnPage;
  moreData = true;
}

void TSeikyuPrintForm::SeikyuRepEndPage()
{
  RecordsOnPage = 0;
  ++CurrentPageIndex;
}

} // namespace kestrix
