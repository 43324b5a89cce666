#pragma once
// The program: parses the command line, sets up the engine and its services, runs the frames.
#include <string>

namespace pf {

// What the program calls itself: in its messages, as the window title and as its data folder.
struct AppIdentity {
  std::string name;   // empty: the file name the program was started as
  std::string title;  // empty: the name
  std::string version;  // printed by --version
};

class App {
 public:
  static int run(int argc, char** argv, AppIdentity identity = {});
};

}  // namespace pf
