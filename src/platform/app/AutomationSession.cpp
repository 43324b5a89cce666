/*
 * Runs the script that the options name, either a file or the built-in demo, and turns its outcome
 * into the process's exit code.
 */
#include "platform/app/AutomationSession.h"

#include <cstdio>
#include <filesystem>

#include "platform/app/AutomationDemo.h"
#include "platform/app/AutomationRunner.h"
#include "platform/core/Log.h"

namespace pf {
namespace {

AutomationOutcome playDemo(const std::string& dir, const std::function<void()>& runFrame) {
  std::error_code ec;
  // A folder that already exists is not an error, so a demo can be repeated into it.
  std::filesystem::create_directories(dir, ec);
  if (ec) return {2, "cannot make the screenshot folder \"" + dir + "\": " + ec.message()};
  return AutomationRunner(runFrame, dir).runText(currentDemoScript(), "demo");
}

}  // namespace

bool scriptedRun(const Options& options) { return !options.playFile.empty() || !options.demoDir.empty(); }

int runScripted(const Options& options, const std::function<void()>& runFrame) {
  // --demo wins when both are given. With neither, runFile would get an empty path, so callers ask
  // scriptedRun first.
  AutomationOutcome outcome = options.demoDir.empty()
                                  ? AutomationRunner(runFrame).runFile(options.playFile)
                                  : playDemo(options.demoDir, runFrame);
  if (outcome.exitCode != 0) {
    std::fprintf(stderr, "%s\n", printable(outcome.message).c_str());
    return outcome.exitCode;
  }
  // Reached only after the script has passed; a picture that cannot be written still makes the run
  // fail with 1.
  if (!options.screenshot.empty() && !writeScreenshot(options.screenshot)) return 1;
  if (!options.demoDir.empty()) std::fprintf(stderr, "demo: screenshots written to %s\n", options.demoDir.c_str());
  return 0;
}

}  // namespace pf
