#pragma once
// The UI's font: a round, bold, child-friendly face found through fontconfig, else the bold DejaVu
// Sans that Debian installs at a fixed path. When neither is there, texts draw nothing and one clear
// error says why.
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace pf {

class Fonts {
 public:
  struct Search {
    std::vector<std::string> families;  // asked of fontconfig in order, bold
    std::string fallbackPath;
  };
  static Search defaultSearch();
  // Forgets the fonts loaded so far.
  static void setSearch(Search search);

  // The font at `pixelSize`; null when there is none.
  static TTF_Font* get(int pixelSize);
  // The font file in use; empty when none was found.
  static const std::string& path();
};

}  // namespace pf
