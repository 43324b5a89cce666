#pragma once
// The built-in demo: a script in the automation language that visits every scene of the build and
// takes a picture of each. Builds without scenes still get a picture of the start frame.
#include <string>
#include <vector>

namespace pf {

std::string demoScript(const std::vector<std::string>& sceneNames);

}  // namespace pf
