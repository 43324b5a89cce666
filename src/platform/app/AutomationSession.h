#pragma once
// The command line's scripted runs: --play FILE, --demo DIR and --screenshot FILE.
#include <functional>

#include "platform/app/CommandLine.h"

namespace pf {

// Whether `options` ask for a script (--play or --demo) instead of free play.
bool scriptedRun(const Options& options);

// Plays the script the options name, each frame through `runFrame`, and writes --screenshot at its
// end. Returns the process's exit code and prints why it did not pass.
int runScripted(const Options& options, const std::function<void()>& runFrame);

}  // namespace pf
