#pragma once

#include "core/Result.h"
#include "print/ReportElements.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;

namespace kestrix {

// Paper and margins of a report. Lengths are tenths of a millimetre.
struct ReportPage {
  QPageSize::PageSizeId paper = QPageSize::A4;
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  double width = 2100;
  double length = 2970;
  double leftMargin = 0;
  double topMargin = 0;
  double rightMargin = 0;
  double bottomMargin = 0;
};

// A one-band report: the band's elements on a page of the given paper at the
// report's zoom. Page units are pixels at 96 dots per inch times the zoom, so
// A4 at zoom 80 measures 635 x 898 and a margin of 10 mm is 30.
//
// Every run (Prepare, Print, and each preview paint through Print) fires
// BeforePrint, then for each page in turn: OnStartPage; OnNeedData until it
// leaves the more-data flag cleared (the flag starts cleared on each call;
// the band has no detail records to print, so the calls only feed the
// handler); OnEndPage. The report has as many pages as the band's elements
// fill (ReportBand::PageCount), each drawing the elements of its number.
class Report {
public:
  Report();

  const ReportPage& Page() const { return m_page; }
  void SetPage(const ReportPage& page);
  double Zoom() const { return m_zoom; }
  void SetZoom(double zoom);

  QString title;
  int copies = 1;

  // Placed at the page's top-left margin whenever page or zoom change.
  ReportBand& Band() { return m_band; }
  const ReportBand& Band() const { return m_band; }

  // Page extent in page units.
  int Width() const;
  int Height() const;

  std::function<void()> BeforePrint;
  std::function<void()> OnStartPage;
  std::function<void(bool& moreData)> OnNeedData;
  std::function<void()> OnEndPage;

  // Lays the report out once without output; returns the page count.
  int Prepare();

  // Draws one page; the painter works in page units.
  void PaintPage(QPainter& painter, int pageIndex) const;

  // Lays the report out and prints it on the printer as it is set up, A4
  // portrait, the page filling the paper. Used for preview as well. A
  // failure says why in words for the user.
  Result<void> Print(QPrinter& printer);

  // Prints on the system's default printer without asking anything.
  Result<void> PrintOnDefaultPrinter();

private:
  int RunLayout();
  int ToPageUnits(double tenthsOfMillimetre) const;
  void PlaceBand();

  ReportPage m_page;
  double m_zoom = 100;
  ReportBand m_band;
};

} // namespace kestrix
