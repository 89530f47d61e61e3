#include "forms/markup_text.h"

#include <gtest/gtest.h>

#include <string>

namespace forms {
namespace {

// Code page 437 text as markup: the characters markup gives a meaning are
// escaped, and every other byte is its code page 437 character in UTF-8, as
// the text and JSON outputs show it (the house at 0x7F too, not a raw
// control byte).
TEST(MarkupText, EscapesMeaningfulCharactersAndShowsEveryByteAsItsCharacter) {
  struct Case {
    std::string cp437;
    std::string markup;
  } cases[] = {
      {"plain text", "plain text"},
      {"A&B <i> \"q\" 'a'", "A&amp;B &lt;i&gt; &quot;q&quot; &#39;a&#39;"},
      {"M\x81LLER", "M\xC3\xBCLLER"},
      {"a\x7F"
       "b",
       "a\xE2\x8C\x82"
       "b"},
      {"\x01", "\xE2\x98\xBA"},
      {std::string("x\0y", 3), "x\xEF\xBF\xBDy"},
  };
  for (const Case& c : cases) {
    std::string out = "<p>";
    AppendMarkupText(out, c.cp437);
    EXPECT_EQ(out, "<p>" + c.markup) << c.cp437;
  }
}

}  // namespace
}  // namespace forms
