#pragma once

#include "core/SettingsKeys.h"

#include "core/ItemTable.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kestrix {

class DocumentPage;

// The name a stamp or logo picture is stored under in a kind's section
// (index 0, 1, 2: StampImage1, StampImage2, LogoImage), as the page names
// its picture controls.
QString PagePictureName(int index);

// The current kind's page setup as the store holds it, read without a page:
// what LoadPageSetup shows, and what a PDF written without a window is
// composed with.
struct StoredPageSetup {
  int64_t storeGeneration = 0;
  int32_t kind = 0;  // REPORT_TYPE
  QString section;   // the kind's section
  QString consumptionTaxRatio;
  QString reducedTaxRatio;
  std::optional<QString> registrationNumber;  // none stored: the one shown before stays
  QString electronicAddress;        // for electronic invoices; empty: none
  QString electronicAddressScheme;
  QString storedVersion;
  std::optional<QPoint> logoPlace;  // unscaled; none: the design place
  std::array<QString, kGridColumnCount> headings;
  // Captions to show, in the design order; a caption not named keeps the
  // one shown before. The adopted sender is shown over them.
  std::vector<std::pair<QString, QString>> captions;
  std::vector<std::pair<QString, QString>> adoptedSender;
  // The stored values of the pictures: a path, empty or the "none" marker.
  std::array<QString, 3> pictures;
};
StoredPageSetup ReadStoredPageSetup(const QString& programVersion);

// The page setup of the current document kind: its captions, column headings,
// consumption-tax ratio, stamp and logo pictures and the logo's place, and
// for qualified invoices its reduced rate and the issuer's registration
// number (shown by the page). It is
// read from the kind's section when the kind changes and written back
// whenever one of them changes; the captions and headings themselves live in
// the page's controls.
class PageSetup {
public:
  PageSetup(DocumentPage& page, QString programVersion);

  // Reads REPORT_TYPE and the kind's section into the page, and records in
  // the section that this version has read it (VERSION, when it changed and
  // the store takes it: see RecordSettings) and the sender a kind adopted; a
  // command that only exports the page leaves the store as it is. Start-up
  // keeps the record for later (Later), as a write waits for the disk and
  // the window is painted first: RecordPendingStamp writes it then. A later
  // load replaces a record still pending.
  enum class VersionStamp { Write, Later, Leave };
  void LoadPageSetup(VersionStamp stamp = VersionStamp::Write);
  void RecordPendingStamp();
  // Writes the page's captions, headings, pictures, logo place and tax ratio
  // to the section of the kind REPORT_TYPE names. Raises StoreReplacedError,
  // writing nothing, when a restore replaced the store since it was read.
  void SavePageSetup();

  int32_t CurrentKind() const { return m_currentKind; }
  const QString& ConsumptionTaxRatio() const { return m_consumptionTaxRatio; }
  void SetConsumptionTaxRatio(const QString& ratio) { m_consumptionTaxRatio = ratio; }
  // The rate of the rows marked as reduced, a whole percentage as text like
  // the tax ratio (empty: the tax of a page with marks is the user's).
  const QString& ReducedTaxRatio() const { return m_reducedTaxRatio; }
  void SetReducedTaxRatio(const QString& ratio) { m_reducedTaxRatio = ratio; }
  // The issuer's electronic address for electronic invoices and its scheme
  // (empty: none set).
  const QString& ElectronicAddress() const { return m_electronicAddress; }
  const QString& ElectronicAddressScheme() const { return m_electronicAddressScheme; }
  void SetElectronicAddress(const QString& address, const QString& scheme)
  {
    m_electronicAddress = address;
    m_electronicAddressScheme = scheme;
  }
  // Path of the picture shown by StampImage1, StampImage2 or LogoImage
  // (index 0, 1, 2); empty when none is shown.
  const QString& ImagePath(int index) const { return m_imagePaths[size_t(index)]; }
  void SetImagePath(int index, const QString& path) { m_imagePaths[size_t(index)] = path; }
  QString StampPath(int which) const { return ImagePath(which == 1 ? 0 : 1); }
  QString LogoPath() const { return ImagePath(2); }

  // The percentage by which the window system rescaled the page, measured
  // once at start-up; stored logo places and pictures are scaled by it.
  double PageScale() const { return m_pageScale; }
  void SetPageScale(double scale) { m_pageScale = scale; }

private:
  DocumentPage& m_page;
  const QString m_programVersion;
  // What LoadPageSetup(VersionStamp::Later) leaves to RecordPendingStamp:
  // a section and the values it records there.
  struct Stamp {
    QString section;
    std::vector<std::pair<QString, QString>> values;
  };
  std::optional<Stamp> m_pendingStamp;
  const QRect m_logoDesignRect;
  int32_t m_currentKind = 0;
  QString m_consumptionTaxRatio = QString::fromLatin1(kDefaultConsumptionTaxRatio);
  QString m_reducedTaxRatio = QString::fromLatin1(kDefaultReducedTaxRatio);
  QString m_electronicAddress;
  QString m_electronicAddressScheme;
  std::array<QString, 3> m_imagePaths;
  double m_pageScale = 100.0;
  int64_t m_storeGeneration = 0; // of the store the page setup was read from
};

} // namespace kestrix
