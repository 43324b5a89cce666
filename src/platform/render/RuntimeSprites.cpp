/*
 * Keeps run-time pictures in one process-wide store, where a key leads to its newest versioned
 * name and that name to the pixels.
 */
#include "platform/render/RuntimeSprites.h"

#include <map>

namespace pf {
namespace {
struct Store {
  std::map<std::string, Picture, std::less<>> pictures;  // by versioned sprite name
  std::map<std::string, std::string, std::less<>> current;  // key to its current sprite name
  unsigned version = 0;
};
Store& store() {
  static Store s;
  return s;
}
}  // namespace

std::string RuntimeSprites::put(std::string_view key, Picture picture) {
  Store& s = store();
  // All keys share the counter: putting "a", "b", "a" gives runtime:a#1, runtime:b#2, runtime:a#3.
  std::string name = std::string(kPrefix) + std::string(key) + "#" + std::to_string(++s.version);
  // Drops the key's previous picture, so its old name and any pointer find gave for it stop being
  // valid.
  if (auto it = s.current.find(key); it != s.current.end()) s.pictures.erase(it->second);
  s.current[std::string(key)] = name;
  s.pictures[name] = std::move(picture);
  return name;
}

const Picture* RuntimeSprites::find(std::string_view spriteName) {
  auto it = store().pictures.find(spriteName);
  return it == store().pictures.end() ? nullptr : &it->second;
}

}  // namespace pf
