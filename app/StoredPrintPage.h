#pragma once

#include "core/Amount.h"
#include "core/Document.h"
#include "output/ComposePrintPage.h"

#include <QString>

#include <optional>

namespace kestrix {

class RegIniFile;

// The five rounding rules as the store holds them (the first run's when none
// are stored).
RoundingRules StoredRoundingRules(const RegIniFile& ini);

// A stored document as the window shows and prints it, read from the store
// alone: the current kind's page setup (ReadStoredPageSetup), the rounding
// rules, the stored fields and rows, the lines by rate worked out as the
// page works them out, and the pictures the kind prints. Composed by
// ComposePrintPage it gives the page the window gives for the same
// document, without building the window.
struct StoredPrintPage {
  Document document;      // as DocumentBinding::PrintedDocument gives it
  PageGeometry geometry;  // unscaled, the logo where the page setup put it
};

// The document of the history entry key, or without a key the one start-up
// shows (the most recent); none when a key names no entry. Reads only.
// Raises StoreError as the store's readers do.
std::optional<StoredPrintPage> ReadStoredPrintPage(const std::optional<QString>& key, const QString& programVersion);

} // namespace kestrix
