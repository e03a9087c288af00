#pragma once

namespace kestrix::web {

// Pages the help menu and the version box open in the user's browser.
inline constexpr auto MakerHomePage = "https://www.brenvik.example/";
inline constexpr auto SupportPage = "https://www.brenvik.example/kestrix/support/";
inline constexpr auto ContactPage = "https://www.brenvik.example/kestrix/contact/";

} // namespace kestrix::web
