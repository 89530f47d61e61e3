#include "text/text_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text {
namespace {

TEST(TextSet, EachTextOnceItsCopyKeptThroughGrowth) {
  // Enough bytes for several chunks, and one text longer than a chunk: the
  // texts given are gone when they are read back.
  TextSet set;
  std::vector<TextNumber> numbers;
  {
    std::vector<std::string> texts;
    for (int i = 0; i < 20000; ++i) texts.push_back("Place " + std::to_string(i));
    texts.push_back(std::string(100000, 'x'));
    for (const std::string& text : texts) numbers.push_back(set.add(text));
    for (const std::string& text : texts) numbers.push_back(set.add(std::string(text)));
  }
  ASSERT_EQ(set.size(), 20001u);
  for (std::size_t i = 0; i < 20001; ++i) {
    EXPECT_EQ(numbers[i], i + 1);
    EXPECT_EQ(numbers[i + 20001], i + 1);
  }
  EXPECT_EQ(set.text(1), "Place 0");
  EXPECT_EQ(set.text(20000), "Place 19999");
  EXPECT_EQ(set.text(20001), std::string(100000, 'x'));
  EXPECT_EQ(set.add(""), 0u);
  EXPECT_EQ(set.text(0), "");
  EXPECT_EQ(set.size(), 20001u);
}

}  // namespace
}  // namespace text
