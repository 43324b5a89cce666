#include "platform/core/TextFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace pf {

TextFile readTextFile(const std::string& path, size_t maxBytes) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return {{}, "is a folder, not a file"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {{}, std::string("cannot be opened (") + std::strerror(errno) + ")"};
  // One byte past the cap tells a file of exactly the cap from a longer one.
  std::string text(maxBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  if (in.bad()) return {{}, "could not be read to its end"};
  text.resize(size_t(in.gcount()));
  if (text.size() > maxBytes) return {{}, "is larger than " + std::to_string(maxBytes) + " bytes"};
  if (text.starts_with("\xef\xbb\xbf")) text.erase(0, 3);
  return {std::move(text), ""};
}

}  // namespace pf
