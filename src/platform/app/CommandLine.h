#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pf {

struct Options {
  std::string scene;  // empty: the first scene, "main"
  bool headless = false;
  bool windowed = false;
  bool fullscreen = false;
  std::string prefsPath;  // empty: the user's data directory; ":memory:" keeps nothing
  std::string playFile;
  std::string screenshot;
  long frames = -1;  // -1: until the window closes (headless runs without a script stop at once)
  std::optional<uint64_t> seed;
  std::string configFile;
  std::string demoDir;  // play the built-in demo and write screenshots here
  bool help = false;     // print the usage and stop
  bool version = false;  // print the version and stop
};

// Throws std::invalid_argument with a message naming the bad argument: an unknown one, an option
// without its value (an empty one included) or given twice.
Options parseCommandLine(const std::vector<std::string>& args);
std::string usage(const std::string& program);

}  // namespace pf
