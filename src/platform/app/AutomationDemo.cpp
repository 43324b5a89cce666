#include "platform/app/AutomationDemo.h"

#include "platform/core/Scene.h"

namespace pf {
namespace {

constexpr const char* kOpening =
    "# The built-in demo: the start frame, then each scene once it has settled.\n"
    "frames 2\n"
    "screenshot 00-start.png\n";

// Repeated for each scene; {NAME} is the quoted scene name, {FILE} a file name made from it.
constexpr const char* kVisit =
    "scene {NAME}\n"
    "wait 1.5\n"
    "screenshot {FILE}.png\n";

std::string quotedText(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Scene names come from the build, but a file name takes only plain characters.
std::string fileStem(size_t number, const std::string& scene) {
  std::string stem = (number < 10 ? "0" : "") + std::to_string(number) + "-";
  for (char c : scene) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    stem += plain ? c : '_';
  }
  return stem;
}

void replace(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

std::string& gameDemo() {
  static std::string script;
  return script;
}

}  // namespace

void setDemoScript(std::string script) { gameDemo() = std::move(script); }

std::string currentDemoScript() {
  return gameDemo().empty() ? demoScript(SceneManager::sceneNames()) : gameDemo();
}

std::string demoScript(const std::vector<std::string>& sceneNames) {
  std::string script = kOpening;
  for (size_t i = 0; i < sceneNames.size(); ++i) {
    std::string visit = kVisit;
    replace(visit, "{FILE}", fileStem(i + 1, sceneNames[i]));
    replace(visit, "{NAME}", quotedText(sceneNames[i]));  // last: a name may hold "{FILE}"
    script += visit;
  }
  return script;
}

}  // namespace pf
