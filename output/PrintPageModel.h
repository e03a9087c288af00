#pragma once

namespace kestrix {
// The device-independent record of one report run; filled in by the printing work.
} // namespace kestrix
