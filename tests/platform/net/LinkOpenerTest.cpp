#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/net/LinkOpener.h"

using namespace pf;

namespace {

TEST(LinkOpener, OpensOnlyHttpAndHttpsLinks) {
  std::vector<std::string> opened;
  LinkOpener::setOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {{"https://play.example/store/apps/details?id=a.b", true},
               {"HTTP://example.org/x", true},
               {"market://details?id=a.b", false},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"https://", false},
               {"https:///path", false},
               {"https://example.org/a b", false},
               {"https://example.org/\n--help", false},
               {"", false}};
  for (auto c : cases) {
    Log::clear();
    EXPECT_EQ(LinkOpener::open(c.url), c.opens) << c.url;
    EXPECT_EQ(Log::errorCount(), c.opens ? 0u : 1u) << c.url;
  }
  EXPECT_EQ(opened.size(), 2u);
  LinkOpener::setOpener(nullptr);
}

}  // namespace
