/*
 * Turns the argument list into Options in one pass from left to right, then applies the rules that
 * involve several options or a value's range. Bad input is thrown as invalid_argument.
 */
#include "platform/app/CommandLine.h"

#include <charconv>
#include <set>
#include <stdexcept>

namespace pf {
namespace {

// Refuses trailing characters and values that do not fit T. For an unsigned T such as the seed's,
// from_chars takes no minus sign, so -1 is refused rather than wrapped.
template <class T>
T number(const std::string& flag, const std::string& text) {
  T value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size())
    throw std::invalid_argument(flag + " takes a whole number, not \"" + text + "\"");
  return value;
}

}  // namespace

std::string usage(const std::string& program) {
  // Eight is "usage: " plus the space after the program name, so the options line up: a
  // four-letter name gives 12 spaces.
  const std::string indent(program.size() + 8, ' ');
  return "usage: " + program + " [--scene NAME] [--windowed|--fullscreen] [--headless] [--prefs PATH]\n" + indent +
         "[--play FILE] [--screenshot FILE] [--frames N] [--seed N] [--config FILE]\n" + indent + "[--demo DIR] [--help] [--version]\n";
}

Options parseCommandLine(const std::vector<std::string>& args) {
  Options o;
  // Holds only options that take a value; a repeated switch such as --headless changes nothing.
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A second value would silently replace the first: which of the two was meant is not ours to guess.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size() || args[i + 1].empty()) throw std::invalid_argument(a + " needs a value");
      if (!given.insert(a).second) throw std::invalid_argument(a + " is given more than once");
      // Moves i past the value, so the loop does not read it as an option.
      return args[++i];
    };
    if (a == "--scene") o.scene = value();
    else if (a == "--headless") o.headless = true;
    else if (a == "--windowed") o.windowed = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--prefs") o.prefsPath = value();
    else if (a == "--play") o.playFile = value();
    else if (a == "--screenshot") o.screenshot = value();
    else if (a == "--frames") o.frames = number<long>(a, value());
    else if (a == "--seed") o.seed = number<uint64_t>(a, value());
    else if (a == "--config") o.configFile = value();
    else if (a == "--demo") o.demoDir = value();
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else throw std::invalid_argument("unknown argument \"" + a + "\"");
  }
  // Waits for the end of the loop, so the place of --demo among the arguments does not matter.
  if (!o.demoDir.empty()) o.headless = true;  // the demo is for machines without a display
  if (o.windowed && o.fullscreen) throw std::invalid_argument("--windowed and --fullscreen exclude each other");
  if (o.frames < -1) throw std::invalid_argument("--frames must not be negative");
  return o;
}

}  // namespace pf
