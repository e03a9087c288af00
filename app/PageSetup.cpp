#include "app/PageSetup.h"

#include "app/CaptionLabel.h"
#include "app/DocumentPage.h"
#include "app/PageImage.h"
#include "core/ItemTable.h"
#include "core/PageLayout.h"
#include "core/ReportType.h"
#include "core/SampleSender.h"
#include "storage/QXRegIni.h"

#include <utility>
#include <vector>

namespace kestrix {

namespace {

const QString kSystemSetting = QString::fromLatin1(keys::SystemSetting);
const QString kSentinel = QString::fromLatin1(keys::NoneSentinel);

QString Key(const char* name)
{
  return QString::fromLatin1(name);
}

// A value added for qualified invoices: written once it differs from its
// default or was stored before, so a page setup that never used it is
// stored exactly as it always was.
void WriteAddedValue(QXRegIni& ini, const QString& section, const char* key, const QString& value, const QString& def)
{
  if (value != def || ini.ValueExists(section, Key(key)))
    ini.WriteString(section, Key(key), value);
}

// The sender captions a kind stored; one it never stored reads as the
// made-up caption the page is designed with.
SenderCaptionOf StoredSender(QXRegIni& ini, const QString& section)
{
  return [&ini, section](const QString& labelName) {
    const QString caption = ini.ReadString(section, labelName, kSentinel);
    if (caption != kSentinel)
      return caption;
    for (const PageLabel& label : PageLabels())
      if (label.name == labelName)
        return label.caption;
    return QString();
  };
}

// The section of the first other kind, the invoice's first, whose stored
// sender is the user's own; empty when there is none.
QString SectionWithUsersSender(QXRegIni& ini, const QString& section)
{
  for (int32_t kind : {Bill, Delivered, Estimate}) {
    const QString other = PageSetupSection(kind);
    if (other != section && !IsSampleSender(StoredSender(ini, other)))
      return other;
  }
  return {};
}

} // namespace

QString PagePictureName(int index)
{
  static const std::array<QString, 3> names{QStringLiteral("StampImage1"), QStringLiteral("StampImage2"),
                                            QStringLiteral("LogoImage")};
  return names[size_t(index)];
}

PageSetup::PageSetup(DocumentPage& page, QString programVersion)
    : m_page(page), m_programVersion(std::move(programVersion)), m_logoDesignRect(page.LogoPanel->geometry())
{
}

StoredPageSetup ReadStoredPageSetup(const QString& programVersion)
{
  StoredPageSetup setup;
  QXRegIni ini;
  setup.storeGeneration = ini.StoreGeneration();
  setup.kind = ini.ReadInteger(kSystemSetting, Key(keys::ReportType), 0);
  setup.section = PageSetupSection(setup.kind);
  const QString& section = setup.section;

  setup.consumptionTaxRatio =
    ini.ReadText(section, Key(keys::ConsumptionTaxRatio), QString::fromLatin1(kDefaultConsumptionTaxRatio)).trimmed();
  setup.reducedTaxRatio =
    ini.ReadText(section, Key(keys::ReducedTaxRatio), QString::fromLatin1(kDefaultReducedTaxRatio)).trimmed();
  // Company details: a kind that never stored one shows the one shown before.
  setup.electronicAddress = ini.ReadText(section, Key(keys::ElectronicAddress), QString()).trimmed();
  setup.electronicAddressScheme = ini.ReadText(section, Key(keys::ElectronicAddressScheme), QString()).trimmed();
  if (const QString number = ini.ReadString(section, Key(keys::RegistrationNumber), kSentinel); number != kSentinel)
    setup.registrationNumber = number.trimmed();

  setup.storedVersion = ini.ReadString(section, Key(keys::Version), QString());
  // A page setup written by an older program keeps the logo at its design place.
  if (!(setup.storedVersion.trimmed() < programVersion))
    setup.logoPlace = QPoint(ini.ReadInteger(section, Key(keys::LogoImageX), kLogoPanelGeometry.left()),
                             ini.ReadInteger(section, Key(keys::LogoImageY), kLogoPanelGeometry.top()));

  for (int column = 0; column < kGridColumnCount; ++column)
    setup.headings[size_t(column)] = ini.ReadString(section, ColumnHeadingKey(column), DefaultColumnHeading(column));
  for (const PageLabel& label : PageLabels()) {
    const QString caption = ini.ReadString(section, label.name, kSentinel);
    // A caption this kind never stored shows the kind's own wording where it
    // has one (a delivery note is not titled 請求書), else the one shown before.
    const QString own = KindCaption(label.name, setup.kind);
    if (caption != kSentinel)
      setup.captions.emplace_back(label.name, caption);
    else if (!own.isNull())
      setup.captions.emplace_back(label.name, own);
  }
  // A kind without a sender of the user's own starts from the user's sender
  // of another kind, the invoice's first, and keeps it from then on: a made-up
  // sender must not go out on a delivery note while the invoice carries the
  // user's company.
  if (IsSampleSender(StoredSender(ini, section))) {
    if (const QString other = SectionWithUsersSender(ini, section); !other.isEmpty()) {
      const SenderCaptionOf captionOf = StoredSender(ini, other);
      for (const char* name : kSenderLabelNames) {
        const QString label = QString::fromLatin1(name);
        setup.adoptedSender.emplace_back(label, captionOf(label));
      }
    }
  }
  for (size_t i = 0; i < setup.pictures.size(); ++i)
    setup.pictures[i] = ini.ReadString(section, PagePictureName(int(i)), kSentinel);
  ini.Close();
  return setup;
}

void PageSetup::LoadPageSetup(VersionStamp stamp)
{
  const StoredPageSetup setup = ReadStoredPageSetup(m_programVersion);
  m_storeGeneration = setup.storeGeneration;
  m_currentKind = setup.kind;
  m_page.SetKind(m_currentKind);
  m_consumptionTaxRatio = setup.consumptionTaxRatio;
  m_electronicAddress = setup.electronicAddress;
  m_electronicAddressScheme = setup.electronicAddressScheme;
  m_reducedTaxRatio = setup.reducedTaxRatio;
  if (setup.registrationNumber)
    m_page.SetRegistrationNumber(*setup.registrationNumber);

  const QPoint logo = setup.logoPlace.value_or(m_logoDesignRect.topLeft());
  m_page.LogoPanel->setGeometry(int(logo.x() * m_pageScale / 100), int(logo.y() * m_pageScale / 100),
                                int(m_logoDesignRect.width() * m_pageScale / 100),
                                int(m_logoDesignRect.height() * m_pageScale / 100));

  for (int column = 0; column < kGridColumnCount; ++column)
    m_page.SetHeadingText(column, setup.headings[size_t(column)]);
  for (const auto& [label, caption] : setup.captions)
    m_page.Label(label)->SetCaption(caption);
  for (const auto& [label, caption] : setup.adoptedSender)
    m_page.Label(label)->SetCaption(caption);
  const std::array<PageImage*, 3> images = m_page.Images();
  for (size_t i = 0; i < images.size(); ++i)
    m_imagePaths[i] = images[i]->ShowStoredValue(setup.pictures[i], m_pageScale);
  // Recorded once everything is read, and only when it changed: a store that
  // cannot take it now is still shown whole, and the next start records it.
  m_pendingStamp.reset();
  if (stamp == VersionStamp::Leave)
    return;
  Stamp record{setup.section, {}};
  if (setup.storedVersion != m_programVersion)
    record.values.emplace_back(Key(keys::Version), m_programVersion);
  for (const auto& [label, caption] : setup.adoptedSender)
    record.values.emplace_back(label, caption);
  if (record.values.empty())
    return;
  if (stamp == VersionStamp::Write)
    RecordSettings(record.section, record.values);
  else
    m_pendingStamp = std::move(record);
}

void PageSetup::RecordPendingStamp()
{
  if (!m_pendingStamp)
    return;
  const Stamp record = std::exchange(m_pendingStamp, std::nullopt).value();
  RecordSettings(record.section, record.values);
}

void PageSetup::SavePageSetup()
{
  QXRegIni ini;
  // Every value of the section is written, changed or not: over a restored
  // store that would put back what the restore replaced.
  ini.CheckNotReplacedSince(m_storeGeneration);
  const QString section = PageSetupSection(ini.ReadInteger(kSystemSetting, Key(keys::ReportType), 0));
  for (int column = 0; column < kGridColumnCount; ++column)
    ini.WriteString(section, ColumnHeadingKey(column), m_page.HeadingText(column));
  ini.WriteString(section, Key(keys::ConsumptionTaxRatio), m_consumptionTaxRatio);
  WriteAddedValue(ini, section, keys::ReducedTaxRatio, m_reducedTaxRatio, QString::fromLatin1(kDefaultReducedTaxRatio));
  WriteAddedValue(ini, section, keys::RegistrationNumber, m_page.RegistrationNumber(), QString());
  WriteAddedValue(ini, section, keys::ElectronicAddress, m_electronicAddress, QString());
  WriteAddedValue(ini, section, keys::ElectronicAddressScheme, m_electronicAddressScheme, QString());
  for (const CaptionLabel* label : m_page.Labels)
    // A document's own 備考 or 様/御中 is the document's: the kind keeps its caption.
    ini.WriteString(section, label->objectName(), label->OwnText().isEmpty() ? label->text() : label->Caption());
  const std::array<PageImage*, 3> images = m_page.Images();
  for (size_t i = 0; i < images.size(); ++i)
    ini.WriteString(section, images[i]->objectName(), m_imagePaths[i]);
  ini.WriteInteger(section, Key(keys::LogoImageX), int(m_page.LogoPanel->x() * 100 / m_pageScale));
  ini.WriteInteger(section, Key(keys::LogoImageY), int(m_page.LogoPanel->y() * 100 / m_pageScale));
  ini.Close();
}

} // namespace kestrix
