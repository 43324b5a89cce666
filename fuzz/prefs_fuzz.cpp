// Arbitrary bytes as the preference file: opening must never crash, and whatever store comes out
// must take a read and a write.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsFile.h"

namespace {

namespace fs = std::filesystem;

// One directory for the whole run, removed at exit.
struct WorkDir {
  fs::path path;
  WorkDir() {
    pf::Log::setEcho(false);
    std::string pattern = (fs::temp_directory_path() / "prefs-fuzz-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~WorkDir() { fs::remove_all(path); }
};

const fs::path& workDir() {
  static const WorkDir dir;
  return dir.path;
}

void clear(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = workDir();
  const fs::path file = dir / "prefs.sqlite3";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  {
    std::unique_ptr<pf::PrefStore> store = pf::openPrefStore(file.string(), "fuzz");
    store->setInt("CointTotal", store->getInt("CointTotal") + 1);
    store->setString("linkAd", store->getString("linkAd"));
  }
  clear(dir);
  pf::Log::clear();
  return 0;
}
