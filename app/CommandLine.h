#pragma once

#include <QString>

#include <optional>

namespace kestrix {

// What the program was asked to do, read from its whole command line before
// any part of the toolkit sees it: the toolkit would act on options of its own
// (a style, a debugger port, right-to-left layout) wherever they stand.
struct CommandLine {
  enum class Command {
    Window,   // no arguments, or -kvarn_interface (HandOver)
    List,     // --list
    Backup,   // --backup FILE
    Restore,  // --restore FILE
    Zip,      // --zip CODE
    Pdf,      // --pdf FILE [--key KEY] [--force], or --pdf FOLDER --all [--force]
    Issue,    // --issue --key KEY [--reason TEXT] [--force]
    ArchiveVerify, // --archive-verify
    JpPint,   // --jp-pint FILE [--key KEY]
    JpPintRead, // --jp-pint-read FILE [--save]
    Help,     // --help
    Usage,    // anything else: the usage on standard error, exit 2
  };
  Command command = Command::Usage;
  bool handOver = false;
  // The file of --backup, --restore and --pdf, its bytes kept (FileNameFromBytes),
  // or the postal code of --zip; taken as given, even when it starts with "-".
  QString operand;
  std::optional<QString> key;
  // --pdf writes an invoice that lacks what a qualified invoice must show.
  bool force = false;
  // --pdf writes every stored document into the folder named by operand.
  bool all = false;
  // --issue: why a changed document is issued again.
  std::optional<QString> reason;
  // --jp-pint-read saves the invoice it reads as a document in the history.
  bool save = false;
};

// Reads argv[1] … argv[argc - 1]. Only the exact forms above are commands.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The arguments the toolkit's application object is made with: the program's
// name, and for the window the hand-over option, which the toolkit ignores.
// Nothing the toolkit would act on reaches it.
struct ToolkitArguments {
  explicit ToolkitArguments(const char* program, bool handOver = false);
  int argc;
  char* argv[3];
};

} // namespace kestrix
