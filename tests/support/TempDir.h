/*
 * Lets tests work on real files: TempDir owns a directory for as long as it lives, and readFile()
 * and writeFile() move whole files as raw bytes.
 */
#pragma once
// A fresh directory per test, removed with everything in it afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

// Not to be copied, as each copy would delete the same directory.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& prefix = "tw") {
    // mkdtemp() writes the unique name over the six X's, so it needs a modifiable string.
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / (prefix + "-XXXXXX")).string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    // With an error code, remove_all() reports failure without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path operator/(const std::string& name) const { return path / name; }
  // The files in it, leaving out SQLite's journals.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(path)) {
      std::string name = e.path().filename().string();
      if (!isJournal(name)) out.push_back(name);
    }
    return out;
  }
  static bool isJournal(const std::string& name) {
    for (std::string suffix : {"-wal", "-shm", "-journal"})
      if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return true;
    return false;
  }
};

inline std::string readFile(const std::filesystem::path& p) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace test_support
