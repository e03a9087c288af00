#pragma once

namespace kestrix {

// Sizes of the main window's frame around the page, in design pixels.
inline constexpr int kToolPanelHeight = 38;
inline constexpr int kDesignHistoryPanelWidth = 503;

} // namespace kestrix
