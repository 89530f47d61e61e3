// make_sample DIR: writes the bundled sample database into DIR.
//
// A fictional family, the Hartwells, over eight generations (born about 1762
// to 1955), made to show every kind of relative a report prints:
//  - Samuel Hartwell (born 1851) stands in the middle, with children,
//    grandchildren and great-grandchildren, parents, grandparents, siblings,
//    aunts and uncles, nieces and nephews, and cousins of several degrees;
//  - his parents Thomas and Eliza are first cousins, so Josiah Sr and
//    Prudence are reached twice among his great-grandparents;
//  - a widower remarries (Josiah Jr, then Samuel himself) and a widow remarries
//    (Hannah, then Florence), giving half-siblings;
//  - two brothers, Walter and Arthur, marry two sisters, Alice and Grace
//    Brandt: their children are double first cousins;
//  - a deleted record, a woman with no first given name, a man with no
//    surname recorded, titles, qualified and missing dates, and names with
//    the accented letters of code page 437.
// Every person and place is invented.

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/real_file_system.h"
#include "paf/database_writer.h"
#include "paf/packed_date.h"

namespace {

// Places by a short code; levels from the town up, separated by ", ".
const std::map<std::string, std::string> kPlaces = {
    {"BRE", "Brenford, Hale Co, Vermont, USA"},
    {"OAK", "Oakhollow, Hale Co, Vermont, USA"},
    {"MIL", "Millbrook, Tioga, New York, USA"},
    {"GLE", "Glenmore, Perth, Scotland"},
    {"STE", "Steinach, Baden, Germany"},
    {"AUB", "St-Aubin, Qu\x82" "bec, Canada"},
    {"CED", "Cedar Ridge, Marion, Iowa, USA"},
    {"HAR", "Harlan Springs, Marion, Iowa, USA"},
    {"DSM", "Des Moines, Polk, Iowa, USA"},
    {"CHI", "Chicago, Cook, Illinois, USA"},
};

// One person. `given` holds up to three given names separated by blanks; a
// first name of "-" means the first given name is missing. Dates are typed as
// on the search form ("ABT 1850", "BEF 3 MAR 1901"); "" is no date. The RIN
// is the row's position in the table, from 1.
struct PersonRow {
  // Names the row inside this program only: marriages refer to people by it, and it is not copied
  // into the record. It must be unique, or buildSample stops with "listed twice".
  const char* key;
  // Split at blanks with empty pieces dropped, which is why a missing first name needs the "-" to
  // hold its place: "- Ann" becomes an empty first name and "Ann" as the second. More than three
  // names are refused.
  const char* given;
  // Copied as it stands, and "" leaves the surname unrecorded. Accented letters are single code
  // page 437 bytes written as hex escapes. Where the next letter is itself a hex digit the literal
  // is broken in two, as in "Ren\x82" "e", because the escape would otherwise take in the "e".
  const char* surname;
  // Holds both what follows a name, such as "Sr", and what precedes it, such as "Rev."; "" means
  // none.
  const char* title;
  // A deleted row still takes up a RIN. The second Emily is row 54 and Margaret row 55, so
  // removing the deleted row would renumber Margaret and everyone after her.
  char sex;  // 'M', 'F', 'D' for a deleted record
  // Handed to paf::encodeDate as typed, qualifier included; "" skips the encoding and gives an
  // empty date.
  const char* born;
  // A code from kPlaces, or "" when no place is known. A code missing from that table stops the
  // build.
  const char* bornAt;
  const char* died;
  // Independent of the date: Norman has a year of death and no place. People with neither, such as
  // Richard, have "" in both columns.
  const char* diedAt;
};

// clang-format off
const PersonRow kPeople[] = {
  // key          given              surname         title   sex born               at     died               at
  // Generation 1
  {"josiahSr",    "Josiah",          "Hartwell",     "Sr",   'M', "ABT 1762",        "BRE", "14 FEB 1831",      "BRE"},
  {"prudence",    "Prudence",        "Ashby",        "",     'F', "1766",            "OAK", "BEF 1840",         "BRE"},
  {"eliasSr",     "Elias",           "Pennock",      "",     'M', "AFT 1760",        "MIL", "1822",             "MIL"},
  {"dorcas",      "Dorcas",          "Webb",         "",     'F', "",                "",    "1825",             "MIL"},
  {"angus",       "Angus",           "Dunmore",      "",     'M', "1758",            "GLE", "1820",             "OAK"},
  {"isobel",      "Isobel",          "Reid",         "",     'F', "ABT 1760",        "GLE", "",                 ""},
  {"heinrich",    "Heinrich",        "M\x81ller",    "",     'M', "AFT 1770",        "STE", "1835",             "STE"},
  {"annaMaria",   "Anna Maria",      "Kessler",      "",     'F', "1774",            "STE", "1840",             "STE"},
  // Generation 2
  {"josiahJr",    "Josiah",          "Hartwell",     "Jr",   'M', "3 MAR 1788",      "BRE", "1860",             "BRE"},
  {"ezra",        "Ezra",            "Hartwell",     "",     'M', "1790",            "BRE", "1855",             "BRE"},
  {"hannah",      "Hannah",          "Hartwell",     "",     'F', "12 JUN 1793",     "BRE", "1870",             "AUB"},
  {"abigail",     "Abigail",         "Hartwell",     "",     'F', "1796",            "BRE", "1797",             "BRE"},
  {"sarah",       "Sarah",           "Pennock",      "",     'F', "1790",            "MIL", "9 OCT 1826",       "BRE"},
  {"lydia",       "Lydia",           "Crane",        "",     'F', "1800",            "",    "1875",             "BRE"},
  {"robertD",     "Robert",          "Dunmore",      "",     'M', "1789",            "OAK", "2 APR 1830",       "OAK"},
  {"francois",    "Fran\x87ois",     "Fournier",     "",     'M', "1795",            "AUB", "1866",             "AUB"},
  {"keziah",      "Keziah",          "Morrow",       "",     'F', "ABT 1795",        "",    "",                 ""},
  {"johann",      "Johann Georg",    "M\x81ller",    "",     'M', "1795",            "STE", "1861",             "STE"},
  {"elisabeth",   "Elisabeth",       "Vogel",        "",     'F', "1798",            "STE", "1870",             "STE"},
  // Generation 3
  {"nathaniel",   "Nathaniel",       "Hartwell",     "",     'M', "1813",            "BRE", "1880",             "BRE"},
  {"mercy",       "Mercy",           "Hartwell",     "",     'F', "1818",            "BRE", "1890",             "OAK"},
  {"thomas",      "Thomas",          "Hartwell",     "",     'M', "22 JAN 1822",     "BRE", "1890",             "CED"},
  {"benjamin",    "Benjamin",        "Hartwell",     "",     'M', "1829",            "BRE", "1899",             "BRE"},
  {"martha",      "Martha",          "Hartwell",     "",     'F', "1832",            "BRE", "1850",             "BRE"},
  {"william",     "William",         "Dunmore",      "",     'M', "1815",            "OAK", "1877",             "CED"},
  {"eliza",       "Eliza",           "Dunmore",      "",     'F', "1825",            "OAK", "BEF 3 MAR 1901",   "CED"},
  {"renee",       "Ren\x82" "e",     "Fournier",     "",     'F', "1835",            "AUB", "1912",             "AUB"},
  {"isaac",       "Isaac",           "Hartwell",     "",     'M', "1818",            "BRE", "1884",             "BRE"},
  {"rhoda",       "Rhoda",           "Hartwell",     "",     'F', "1821",            "BRE", "",                 ""},
  {"johanna",     "Johanna",         "M\x81ller",    "",     'F', "1819",            "STE", "1880",             "CED"},
  {"karlSr",      "Karl",            "M\x81ller",    "Sr",   'M', "1822",            "STE", "1890",             "CED"},
  {"ruthG",       "Ruth",            "Garrison",     "",     'F', "1816",            "",    "1870",             "BRE"},
  {"caleb",       "Caleb",           "Whitlock",     "",     'M', "1814",            "OAK", "1872",             "OAK"},
  {"sophia",      "Sophia",          "Lane",         "",     'F', "1833",            "",    "",                 ""},
  {"edwardA",     "Edward",          "Ashby",        "",     'M', "1830",            "OAK", "1895",             "AUB"},
  {"phoebeC",     "Phoebe",          "Carter",       "",     'F', "1820",            "",    "1880",             "BRE"},
  {"louisa",      "Louisa",          "Brandt",       "",     'F', "1825",            "STE", "1899",             "CED"},
  // Generation 4
  {"ann",         "- Ann",           "Hartwell",     "",     'F', "1848",            "BRE", "1920",             "HAR"},
  {"samuel",      "Samuel",          "Hartwell",     "",     'M', "17 MAY 1851",     "BRE", "1921",             "CED"},
  {"josiah4",     "Josiah Thomas",   "Hartwell",     "",     'M', "1853",            "BRE", "1929",             "DSM"},
  {"clara",       "Clara",           "Hartwell",     "",     'F', "1856",            "CED", "1930",             "CED"},
  {"edwin",       "Edwin",           "Hartwell",     "",     'M', "1859",            "CED", "1861",             "CED"},
  {"george",      "George",          "Hartwell",     "",     'M', "1840",            "BRE", "1911",             "BRE"},
  {"phoebeH",     "Phoebe",          "Hartwell",     "",     'F', "1843",            "BRE", "",                 ""},
  {"amos",        "Amos",            "Whitlock",     "",     'M', "1841",            "OAK", "1901",             "OAK"},
  {"silas",       "Silas",           "Whitlock",     "Rev.", 'M', "1845",            "OAK", "1918",             "CHI"},
  {"lucius",      "Lucius",          "Hartwell",     "",     'M', "1858",            "BRE", "1931",             "BRE"},
  {"henry",       "Henry",           "Dunmore",      "",     'M', "1840",            "CED", "1908",             "CED"},
  {"lucy",        "Lucy",            "Dunmore",      "",     'F', "1842",            "CED", "",                 ""},
  {"louis",       "Louis",           "Ashby",        "",     'M', "1860",            "AUB", "1930",             "AUB"},
  {"levi",        "Levi",            "Hartwell",     "",     'M', "1845",            "BRE", "1910",             "BRE"},
  {"karlJr",      "Karl",            "M\x81ller",    "Jr",   'M', "1850",            "STE", "1920",             "CED"},
  {"emily",       "Emily",           "Calloway",     "",     'F', "1853",            "CED", "6 SEP 1880",       "CED"},
  {"emilyDup",    "Emily",           "Calloway",     "",     'D', "1853",            "",    "",                 ""},
  {"margaret",    "Margaret Ellen",  "Ellison",      "",     'F', "1858",            "DSM", "1940",             "CED"},
  {"johnP",       "John",            "Pennock",      "",     'M', "1845",            "MIL", "1910",             "HAR"},
  {"marthaL",     "Martha",          "Lindqvist",    "",     'F', "1856",            "",    "1935",             "DSM"},
  {"jose",        "Jos\x82 Antonio", "Serrano",      "",     'M', "ABT 1850",        "",    "1915",             "CED"},
  {"harriet",     "Harriet",         "",             "",     'F', "1842",            "",    "",                 ""},
  {"wilhelmina",  "Wilhelmina",      "Roth",         "",     'F', "1852",            "STE", "1930",             "CED"},
  {"conrad",      "Conrad",          "Brandt",       "",     'M', "1850",            "STE", "1920",             "CED"},
  {"ellen",       "Ellen",           "Quinn",        "",     'F', "1852",            "",    "1925",             "CED"},
  // Generation 5
  {"walter",      "Walter",          "Hartwell",     "",     'M', "1875",            "CED", "1950",             "CED"},
  {"arthur",      "Arthur James",    "Hartwell",     "",     'M', "1877",            "CED", "1948",             "DSM"},
  {"florence",    "Florence",        "Hartwell",     "",     'F', "1879",            "CED", "1960",             "CED"},
  {"harold",      "Harold",          "Hartwell",     "",     'M', "1883",            "CED", "1944",             "CHI"},
  {"edith",       "Edith",           "Hartwell",     "",     'F', "1886",            "CED", "1970",             "CED"},
  {"eliasP",      "Elias",           "Pennock",      "",     'M', "1870",            "HAR", "1940",             "HAR"},
  {"hattie",      "Hattie",          "Pennock",      "",     'F', "1872",            "HAR", "",                 ""},
  {"oscar",       "Oscar",           "Hartwell",     "",     'M', "1880",            "DSM", "1952",             "DSM"},
  {"ida",         "Ida",             "Hartwell",     "",     'F', "1882",            "DSM", "1901",             "DSM"},
  {"rosa",        "Rosa",            "Serrano",      "",     'F', "1878",            "CED", "1955",             "CHI"},
  {"georgeJr",    "George",          "Hartwell",     "Jr",   'M', "1865",            "BRE", "1932",             "BRE"},
  {"franz",       "Franz",           "M\x81ller",    "",     'M', "1874",            "CED", "1946",             "CED"},
  {"alice",       "Alice",           "Brandt",       "",     'F', "1877",            "CED", "1951",             "CED"},
  {"grace",       "Grace",           "Brandt",       "",     'F', "1879",            "CED", "1962",             "DSM"},
  {"daniel",      "Daniel",          "Ames",         "",     'M', "1875",            "",    "AFT 1905",         ""},
  {"ethel",       "Ethel",           "Morrow",       "",     'F', "1886",            "",    "1950",             "CHI"},
  {"nora",        "Nora",            "Quinn",        "",     'F', "1882",            "",    "1960",             "DSM"},
  // Generation 6
  {"robertH",     "Robert",          "Hartwell",     "",     'M', "1900",            "CED", "1978",             "CED"},
  {"dorothy",     "Dorothy",         "Hartwell",     "",     'F', "1902",            "CED", "1990",             "DSM"},
  {"frank",       "Frank",           "Hartwell",     "",     'M', "1903",            "DSM", "1969",             "DSM"},
  {"helen",       "Helen",           "Hartwell",     "",     'F', "1905",            "DSM", "1999",             "DSM"},
  {"ruthA",       "Ruth",            "Ames",         "",     'F', "1903",            "CED", "1988",             "CED"},
  {"otto",        "Otto",            "M\x81ller",    "",     'M', "1910",            "CED", "1975",             "CED"},
  {"norman",      "Norman",          "Hartwell",     "",     'M', "1910",            "CHI", "1944",             ""},
  {"vera",        "Vera",            "Hartwell",     "",     'F', "1906",            "DSM", "1994",             "DSM"},
  {"jean",        "Jean",            "Ferris",       "",     'F', "1903",            "",    "1980",             "CED"},
  {"mildred",     "Mildred",         "Kane",         "",     'F', "1905",            "",    "1970",             "DSM"},
  {"paul",        "Paul",            "Lindqvist",    "",     'M', "1900",            "DSM", "1965",             "DSM"},
  // Generation 7
  {"richard",     "Richard",         "Hartwell",     "",     'M', "1925",            "CED", "",                 ""},
  {"carol",       "Carol",           "Hartwell",     "",     'F', "1928",            "CED", "",                 ""},
  {"thomas7",     "Thomas",          "Hartwell",     "",     'M', "1930",            "DSM", "",                 ""},
  {"karen",       "Karen",           "Lindqvist",    "",     'F', "1931",            "DSM", "",                 ""},
  {"barbara",     "Barbara",         "Nolan",        "",     'F', "1927",            "CHI", "",                 ""},
  // Generation 8
  {"steven",      "Steven",          "Hartwell",     "",     'M', "1952",            "CED", "",                 ""},
  {"susan",       "Susan",           "Hartwell",     "",     'F', "1955",            "CED", "",                 ""},
};
// clang-format on

// One marriage: husband, wife ("" for none), children eldest first. A person
// with several marriages has them in the order listed here.
struct MarriageRow {
  // A key from kPeople. An empty key becomes RIN 0, while a key that no person has stops the
  // build, so a misspelt name cannot pass for an unknown husband.
  const char* husband;
  const char* wife;
  // Keys from kPeople as well. Their order is carried over unchanged into the new marriage, so the
  // eldest must be written first whatever the birth dates say.
  std::vector<const char*> children;
};

// Because rows name people by key, a person can be added to kPeople without changing this table,
// although the RINs after the new row shift. Half-siblings come from one parent standing in two
// rows: Josiah Jr has Nathaniel, Mercy and Thomas with Sarah, then Benjamin and Martha with Lydia.
const std::vector<MarriageRow> kMarriages = {
    // Generation 1
    {"josiahSr", "prudence", {"josiahJr", "ezra", "hannah", "abigail"}},
    {"eliasSr", "dorcas", {"sarah"}},
    {"angus", "isobel", {"robertD"}},
    {"heinrich", "annaMaria", {"johann"}},
    // Generation 2: Josiah Jr is widowed and remarries; so is Hannah.
    {"josiahJr", "sarah", {"nathaniel", "mercy", "thomas"}},
    {"josiahJr", "lydia", {"benjamin", "martha"}},
    {"robertD", "hannah", {"william", "eliza"}},
    {"francois", "hannah", {"renee"}},
    {"ezra", "keziah", {"isaac", "rhoda"}},
    {"johann", "elisabeth", {"johanna", "karlSr"}},
    // Generation 3: Thomas and Eliza are first cousins.
    {"thomas", "eliza", {"ann", "samuel", "josiah4", "clara", "edwin"}},
    {"nathaniel", "ruthG", {"george", "phoebeH"}},
    {"caleb", "mercy", {"amos", "silas"}},
    {"benjamin", "sophia", {"lucius"}},
    {"william", "johanna", {"henry", "lucy"}},
    {"edwardA", "renee", {"louis"}},
    {"isaac", "phoebeC", {"levi"}},
    {"karlSr", "louisa", {"karlJr"}},
    // Generation 4: Samuel is widowed and remarries.
    {"samuel", "emily", {"walter", "arthur", "florence"}},
    {"samuel", "margaret", {"harold", "edith"}},
    {"johnP", "ann", {"eliasP", "hattie"}},
    {"josiah4", "marthaL", {"oscar", "ida"}},
    {"jose", "clara", {"rosa"}},
    {"george", "harriet", {"georgeJr"}},
    {"karlJr", "wilhelmina", {"franz"}},
    {"conrad", "ellen", {"alice", "grace"}},
    // Generation 5: two brothers marry two sisters; Florence is widowed
    // and remarries.
    {"walter", "alice", {"robertH", "dorothy"}},
    {"arthur", "grace", {"frank", "helen"}},
    {"daniel", "florence", {"ruthA"}},
    {"franz", "florence", {"otto"}},
    {"harold", "ethel", {"norman"}},
    {"oscar", "nora", {"vera"}},
    // Generation 6
    {"robertH", "jean", {"richard", "carol"}},
    {"frank", "mildred", {"thomas7"}},
    {"paul", "dorothy", {"karen"}},
    // Generation 7
    {"richard", "barbara", {"steven", "susan"}},
};

// Splits at `separator`, dropping empty pieces.
std::vector<std::string> split(const std::string& text, char separator) {
  // Serves both the place texts, split at commas, and the given names, split at blanks.
  std::vector<std::string> pieces;
  std::stringstream stream(text);
  std::string piece;
  // An empty text gives no piece at all, so the result is then an empty list. Blanks at the front
  // of a piece are removed, which takes care of the one after each comma; blanks at its end stay.
  while (std::getline(stream, piece, separator)) {
    while (!piece.empty() && piece.front() == ' ') piece.erase(0, 1);
    // Tested after the trimming, so a piece made only of blanks is dropped too.
    if (!piece.empty()) pieces.push_back(piece);
  }
  return pieces;
}

// Handles the empty text itself, so paf::encodeDate is called only when something was typed.
paf::PackedDate dateOf(const std::string& typed) {
  return typed.empty() ? paf::PackedDate{} : paf::encodeDate(typed);
}

// Turns a place code into its levels, town first: "BRE" gives "Brenford", "Hale Co", "Vermont" and
// "USA", while "GLE" gives only three. An empty code succeeds and leaves the levels as the caller
// had them, which for a new person is no place. Only an unknown code returns false, with the
// reason in `error`.
bool placeOf(const std::string& code, std::vector<std::string>& levels,
             std::string& error) {
  if (code.empty()) return true;
  auto place = kPlaces.find(code);
  if (place == kPlaces.end()) {
    error = "unknown place code " + code;
    return false;
  }
  // Replaces whatever the list held, so levels from an earlier call do not add up.
  levels = split(place->second, ',');
  return true;
}

// Fills a new person from one table row. On false the person is only partly filled and `error`
// tells why; buildSample then gives up without adding it.
bool individualOf(const PersonRow& row, paf::NewIndividual& person,
                  std::string& error) {
  std::vector<std::string> given = split(row.given, ' ');
  // Has to come before the resize below, which would otherwise drop a fourth name without a word.
  if (given.size() > 3) {
    error = std::string("more than three given names for ") + row.key;
    return false;
  }
  // Pads the list with empty names so that the three reads below are always in range: "Samuel"
  // becomes "Samuel" and two empty names.
  given.resize(3);
  // The "-" is a placeholder of the table and must not reach the database. It is recognised only
  // in the first position.
  person.given1 = given[0] == "-" ? "" : given[0];
  person.given2 = given[1];
  person.given3 = given[2];
  person.surname = row.surname;
  person.title = row.title;
  person.sex = row.sex;
  person.birthDate = dateOf(row.born);
  person.deathDate = dateOf(row.died);
  // The place of death is looked at only when the place of birth was found, so the message of the
  // first failure is the one that remains.
  return placeOf(row.bornAt, person.birthPlace, error) &&
         placeOf(row.diedAt, person.deathPlace, error);
}

// Works in two passes: the first adds all the people and notes the RIN of each key, the second
// turns the keys in the marriages into those RINs. The marriages can only be resolved once every
// person has a number. On false the database may be half filled and must not be written; main
// stops there.
bool buildSample(paf::NewDatabase& database, std::string& error) {
  // RIN by key, needed only while the tables are being joined.
  std::map<std::string, std::int32_t> rins;
  for (const PersonRow& row : kPeople) {
    paf::NewIndividual person;
    if (!individualOf(row, person, error)) return false;
    database.individuals.push_back(person);
    // The size is read before the insertion, so the first row gets 1 and the second 2, in step
    // with the positions in database.individuals. A repeated key inserts nothing and is reported,
    // since otherwise the marriages naming it could mean either row.
    if (!rins.emplace(row.key, static_cast<std::int32_t>(rins.size() + 1)).second) {
      error = std::string("person ") + row.key + " listed twice";
      return false;
    }
  }
  // Gives the RIN through its second parameter and uses the return value for success, because 0 is
  // a proper answer here: it stands for a partner who is not recorded. The message goes straight
  // into the caller's `error`.
  auto rinOf = [&](const std::string& key, std::int32_t& rin) {
    if (key.empty()) {
      rin = 0;
      return true;
    }
    auto found = rins.find(key);
    // Catches a misspelt key in kMarriages, which the compiler cannot notice because keys are
    // plain text.
    if (found == rins.end()) {
      error = "unknown person " + key + " in a marriage";
      return false;
    }
    rin = found->second;
    return true;
  };
  for (const MarriageRow& row : kMarriages) {
    paf::NewMarriage marriage;
    // The wife is not looked up when the husband's key is unknown, so `error` names the first bad
    // key of the row.
    if (!rinOf(row.husband, marriage.husband) || !rinOf(row.wife, marriage.wife)) {
      return false;
    }
    for (const char* child : row.children) {
      // The slot is added first and then filled in place, which keeps the children in the order of
      // the row.
      marriage.children.push_back(0);
      if (!rinOf(child, marriage.children.back())) return false;
    }
    // Reached only when every key of the row was found, so no marriage with an unresolved person
    // is added.
    database.marriages.push_back(marriage);
  }
  return true;
}

}  // namespace

// Builds the sample in memory, checks that its texts fit, and only then writes the files. The exit
// code is 2 for a wrong call, 1 when building, checking or writing failed, and 0 once the files
// are written. Messages about failures go to stderr and the closing summary to stdout.
int main(int argc, char** argv) {
  // The program's own name counts as one, so this asks for exactly one argument, the directory.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample DIR\n");
    return 2;
  }
  paf::NewDatabase database;
  std::string error;
  // A failure here is a mistake in the tables above, such as an unknown key or place code, and
  // nothing has been written yet.
  if (!buildSample(database, error)) {
    std::fprintf(stderr, "make_sample: %s\n", error.c_str());
    return 1;
  }
  // Every text of the sample must fit its field as written.
  paf::BuildResult check = paf::buildDatabaseFiles(database);
  // Lists all the texts that are too long before giving up, so they can be shortened in one go.
  // The length is counted in bytes, and an accented letter of code page 437 takes one: "M\x81ller"
  // counts as 6.
  for (const std::string& text : check.cutTexts) {
    std::fprintf(stderr, "make_sample: text longer than 16 bytes: %s\n",
                 text.c_str());
  }
  // Leaves before the write below, so a sample with shortened names or places never reaches the
  // directory.
  if (!check.cutTexts.empty()) return 1;

  host::RealFileSystem files;
  paf::WriteResult written = paf::writeDatabase(files, argv[1], database);
  // The message comes from the writer's status. The exit code tells a calling script that the
  // directory does not hold a finished sample.
  if (!written.status.ok) {
    std::fprintf(stderr, "make_sample: %s\n", written.status.message.c_str());
    return 1;
  }
  // The counts are those of the lists that were built, so the deleted record is included. With the
  // tables as they stand they are 97 individuals and 36 marriages.
  std::printf("make_sample: %zu individuals, %zu marriages written to %s\n",
              database.individuals.size(), database.marriages.size(), argv[1]);
  return 0;
}
