#include "cli/search_date.h"

#include <gtest/gtest.h>

#include <string>

namespace cli {
namespace {

using paf::DateParts;
using paf::kAboutDate;
using paf::kAfterDate;
using paf::kBeforeDate;
using paf::kPlainDate;

TEST(SearchDate, ReadsEachFormAsTheDateItSays) {
  struct Case {
    std::string text;
    DateParts date;  // day, month, year, modifier
  };
  const Case cases[] = {
      {"12 JAN 1850", {12, 1, 1850, kPlainDate}},
      {"12 jan 1850", {12, 1, 1850, kPlainDate}},
      {"  21   April  1926 ", {21, 4, 1926, kPlainDate}},
      {"JAN 1850", {0, 1, 1850, kPlainDate}},
      {"1850", {0, 0, 1850, kPlainDate}},
      {"12 JAN", {12, 1, 0, kPlainDate}},
      {"ABT 1850", {0, 0, 1850, kAboutDate}},
      {"bef 3 mar 1901", {3, 3, 1901, kBeforeDate}},
      {"after DEC 4095", {0, 12, 4095, kAfterDate}},
      // ISO, which users type: the day it says, not its year alone.
      {"1926-04-21", {21, 4, 1926, kPlainDate}},
      {"1926-4-2", {2, 4, 1926, kPlainDate}},
      {"abt 1926-04-21", {21, 4, 1926, kAboutDate}},
      // 29 February where the year may have it.
      {"29 FEB 1852", {29, 2, 1852, kPlainDate}},
      {"29 FEB", {29, 2, 0, kPlainDate}},
      {"0001", {0, 0, 1, kPlainDate}},
  };
  for (const Case& c : cases) {
    std::optional<DateParts> read = readSearchDate(c.text);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_EQ(*read, c.date) << c.text;
  }
}

TEST(SearchDate, RefusesEveryOtherForm) {
  for (const char* text : {
           "",                   // nothing
           "ABT",                // a qualifier alone
           "12/01/1850",         // slashes
           "01-12-1850",         // the report's MM-DD-YYYY is not a search date
           "1850-13-01",         // month 13
           "1850-02-30",         // a day February never has
           "31 APR 1850",        // a day April does not have
           "29 FEB 1851",        // not a leap year
           "32 JAN 1850",        // no month has it
           "0 JAN 1850",         // no day 0
           "12 JANVIER 1850",    // not an English month
           "JAN",                // a month alone
           "1850 JAN 12",        // the wrong order
           "4096",               // beyond the years a date holds
           "0",                  // no year 0
           "12 JAN 1850 AFT",    // the qualifier goes first
           "ABT ABT 1850",       // one qualifier
           "1850/51",            // double dating
           "12 JAN 1850 extra",  // a word too many
           "1850-01-12-",        // trailing dash
           "1e3",                // not digits
       }) {
    EXPECT_FALSE(readSearchDate(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace cli
