/*
 * Defines the partner commands' functions without any computation: the commands ignore their
 * arguments and return 2, the help texts are empty, and the three option lists are views of one
 * static array.
 */
#include "cli/commands.h"
namespace vlnoskop::cli {
namespace {
constexpr OptionSpec kO[] = {kFormatOption, kTodayOption};
}
std::span<const OptionSpec> AgreementOptions() {
  return kO;
}
std::span<const OptionSpec> ChildOptions() {
  return kO;
}
std::span<const OptionSpec> SearchOptions() {
  return kO;
}
std::string_view AgreementHelp() {
  return "";
}
std::string_view ChildHelp() {
  return "";
}
std::string_view SearchHelp() {
  return "";
}
int AgreementCommand(const Arguments&, Context&) {
  return 2;
}
int ChildCommand(const Arguments&, Context&) {
  return 2;
}
int SearchCommand(const Arguments&, Context&) {
  return 2;
}
}  // namespace vlnoskop::cli
