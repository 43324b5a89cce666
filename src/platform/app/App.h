#pragma once
// The program: parses the command line, sets up the engine and its services, runs the frames.
namespace pf {

class App {
 public:
  static int run(int argc, char** argv);
};

}  // namespace pf
