#pragma once

#include "app/CommandLine.h"

namespace kestrix {

// "--issue --key KEY [--reason TEXT] [--force]": issues the history entry
// KEY as the window's 送付済みにして保管 does, without a window: its PDF
// (the one "--pdf" writes) archived once and recorded in the index. An
// unchanged document already archived is named and left as it is (exit 0);
// a changed one is a correction and needs --reason. An invoice that lacks
// what a qualified invoice must show is refused unless force. Returns 0
// when archived or already archived, 1 with the reason on standard error.
// Like "--pdf", it chooses the platform, so it runs before any application
// object exists.
int RunIssueCommandLine(char* program, const CommandLine& line);

// "--archive-verify": reads every archived file and compares its SHA-256
// with the index; prints what it found and returns 1 when a file is
// missing, changed or not in the index, 0 when all is well.
int RunArchiveVerifyCommandLine();

} // namespace kestrix
