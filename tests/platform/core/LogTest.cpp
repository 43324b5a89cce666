/*
 * Runs texts with quotes, control bytes and broken UTF-8 through printable() and through
 * Log::warning, and checks that both show the same single line. Well-formed printable UTF-8 passes
 * unchanged, and a rejected byte becomes a backslash, an x and two hex digits, so 0x0a shows as
 * \x0a. Escaping applies to what goes to stderr, not to the stored entry.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

using namespace pf;

namespace {

TEST(Log, TextFromOutsideIsEchoedAsOnePrintableLine) {
  struct Case {
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain words, \"quotes\" and \\", "plain words, \"quotes\" and \\"},
      {"Feuerwehr \xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x92", "Feuerwehr \xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x92"},
      {"two\nlines\r", "two\\x0alines\\x0d"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\x1b[2J\x07\x7f\t", "\\x1b[2J\\x07\\x7f\\x09"},
      {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},                    // a C1 control
      {"\xff\xfe", "\\xff\\xfe"},                            // no UTF-8 at all
      {"cut \xe2\x82", "cut \\xe2\\x82"},                    // a sequence cut short
      {"\xc0\xaf \xe0\x80\xaf", "\\xc0\\xaf \\xe0\\x80\\xaf"},  // overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                    // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},            // past U+10FFFF
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(printable(c.text), c.shown);
    // Cleared for each case, so that the tail below holds just this case's warning.
    Log::clear();
    ::testing::internal::CaptureStderr();
    Log::warning(c.text);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: " + c.shown + "\n");
    ASSERT_EQ(Log::tail().size(), 1u);
    EXPECT_EQ(Log::tail()[0].text, c.text) << "the kept line is the text as given";
  }
}

}  // namespace
