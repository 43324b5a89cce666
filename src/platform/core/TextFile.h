#pragma once
// Reading a whole input file named on the command line, bounded: a folder, a device that never
// ends or a file over the cap is refused with the reason instead of read without end. A byte order
// mark at the start, which some editors write, is no part of the text.
#include <optional>
#include <string>

namespace pf {

struct TextFile {
  std::optional<std::string> text;  // empty when it could not be read
  std::string error;                // why, to follow the file's name: "is a folder, not a file"
};

TextFile readTextFile(const std::string& path, size_t maxBytes);

}  // namespace pf
