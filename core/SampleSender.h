#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace kestrix {

// The company block and the transfer lines: the nine captions that name the
// sender of a document, by the name of the page label that shows each. The
// page is designed with made-up ones (株式会社みなと商会 …) that the user
// replaces through 自社情報.
inline constexpr std::array<const char*, 9> kSenderLabelNames{
    "CompanyNameLabel", "PersonLabel", "ZipCodeLabel", "AddressLabel1", "AddressLabel2",
    "TELLabel",         "FAXLabel",    "TransferLabel1", "TransferLabel2"};

// The caption of a sender label as a kind shows it.
using SenderCaptionOf = std::function<QString(const QString& labelName)>;

// The sender captions that still show their made-up text, in the page's
// order; empty when the user has replaced every one (emptied counts as
// replaced).
QStringList SampleSenderLines(const SenderCaptionOf& captionOf);

// True when every sender caption still shows its made-up text: the kind has
// no sender of the user's own.
bool IsSampleSender(const SenderCaptionOf& captionOf);

} // namespace kestrix
