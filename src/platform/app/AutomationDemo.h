#pragma once
// The built-in demo: a script in the automation language. A game sets its own play-through with
// setDemoScript; otherwise the demo visits every scene of the build and takes a picture of each
// (builds without scenes still get a picture of the start frame).
#include <string>
#include <vector>

namespace pf {

std::string demoScript(const std::vector<std::string>& sceneNames);
void setDemoScript(std::string script);
// The game's script when it set one, else the visit of every scene.
std::string currentDemoScript();

}  // namespace pf
