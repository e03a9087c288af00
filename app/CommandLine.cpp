/*
 * Turns the argument vector into a CommandLine by testing the number of words and the exact first
 * word. Each command form returns from its own branch, and whatever matches none of them or breaks
 * a form's rules ends as Usage. Operands and keys are passed on without a check that they name
 * anything. ToolkitArguments builds a separate, short argument vector for the toolkit.
 */
#include "app/CommandLine.h"

#include "core/FileNameBytes.h"

#include <cstring>

namespace kestrix {

namespace {

bool Is(const char* argument, const char* option)
{
  return std::strcmp(argument, option) == 0;
}

CommandLine Command(CommandLine::Command command, const char* operand = nullptr)
{
  CommandLine line;
  line.command = command;
  if (operand)
    line.operand = FileNameFromBytes(operand);
  return line;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
  // With argc 0 the count is -1, no branch below matches and the result is Usage.
  const int count = argc - 1;
  const char* const* arguments = argv + 1;
  if (count == 0)
    return Command(CommandLine::Command::Window);
  if (count == 1 && Is(arguments[0], "-kvarn_interface")) {
    CommandLine line = Command(CommandLine::Command::Window);
    line.handOver = true;
    return line;
  }
  if (count == 1 && Is(arguments[0], "--list"))
    return Command(CommandLine::Command::List);
  if (count == 1 && Is(arguments[0], "--help"))
    return Command(CommandLine::Command::Help);
  if (count == 2 && Is(arguments[0], "--backup"))
    return Command(CommandLine::Command::Backup, arguments[1]);
  if (count == 2 && Is(arguments[0], "--restore"))
    return Command(CommandLine::Command::Restore, arguments[1]);
  if (count == 2 && Is(arguments[0], "--zip"))
    return Command(CommandLine::Command::Zip, arguments[1]);
  if (count >= 2 && Is(arguments[0], "--pdf")) {
    CommandLine line = Command(CommandLine::Command::Pdf, arguments[1]);
    // Each option at most once, in any order; a key may start with "-".
    for (int i = 2; i < count; ++i) {
      // A second --key, or one with no word after it, falls through to Usage. The value is taken
      // whatever it looks like: in "--pdf out.pdf --key --force" the key is "--force" and force
      // stays false.
      if (Is(arguments[i], "--key") && i + 1 < count && !line.key) {
        line.key = QString::fromUtf8(arguments[++i]);
      } else if (Is(arguments[i], "--force") && !line.force) {
        line.force = true;
      } else if (Is(arguments[i], "--all") && !line.all) {
        line.all = true;
      } else {
        return Command(CommandLine::Command::Usage);
      }
    }
    // Every document, or one: a key names one of them.
    if (line.all && line.key)
      return Command(CommandLine::Command::Usage);
    return line;
  }
  if (count == 1 && Is(arguments[0], "--archive-verify"))
    return Command(CommandLine::Command::ArchiveVerify);
  if (count >= 3 && Is(arguments[0], "--issue")) {
    CommandLine line = Command(CommandLine::Command::Issue);
    for (int i = 1; i < count; ++i) {
      if (Is(arguments[i], "--key") && i + 1 < count && !line.key) {
        line.key = QString::fromUtf8(arguments[++i]);
      } else if (Is(arguments[i], "--reason") && i + 1 < count && !line.reason) {
        line.reason = QString::fromUtf8(arguments[++i]);
      } else if (Is(arguments[i], "--force") && !line.force) {
        line.force = true;
      } else {
        return Command(CommandLine::Command::Usage);
      }
    }
    // "--issue --reason TEXT" passes the count test and the loop, so the required key is checked
    // here. Its presence counts, not its content: an empty KEY is accepted.
    return line.key ? line : Command(CommandLine::Command::Usage);
  }
  if (count >= 2 && Is(arguments[0], "--jp-pint")) {
    CommandLine line = Command(CommandLine::Command::JpPint, arguments[1]);
    if (count == 4 && Is(arguments[2], "--key"))
      line.key = QString::fromUtf8(arguments[3]);
    else if (count != 2)
      return Command(CommandLine::Command::Usage);
    return line;
  }
  if (count >= 2 && Is(arguments[0], "--jp-pint-read")) {
    CommandLine line = Command(CommandLine::Command::JpPintRead, arguments[1]);
    if (count == 3 && Is(arguments[2], "--save"))
      line.save = true;
    else if (count != 2)
      return Command(CommandLine::Command::Usage);
    return line;
  }
  return Command(CommandLine::Command::Usage);
}

// argv[argc] is null in both cases, with argc 1 or 2. Only pointers are stored, so program must
// outlive this object; a Qt application object goes on using argc and argv, so this object must
// outlive that one.
ToolkitArguments::ToolkitArguments(const char* program, bool handOver)
    : argc(handOver ? 2 : 1), argv{const_cast<char*>(program), handOver ? const_cast<char*>("-kvarn_interface") : nullptr, nullptr}
{
}

} // namespace kestrix
