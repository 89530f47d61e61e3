#include "gedcom/transliteration.h"

#include <dlfcn.h>
#include <unicode/ustring.h>
#include <unicode/utrans.h>
#include <unicode/uvernum.h>
#include <utf8proc.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "text/cp437.h"

namespace gedcom {
namespace {

// ICU is loaded when a text first needs it, not linked: linking its
// libraries costs every run of the program, most of which never
// transliterate, a few milliseconds of start-up. Its C functions carry the
// version in their names ("utrans_openU_72"); the headers' own renaming gives
// the names to look up.
#define KINFOLIO_ICU_NAME(function) KINFOLIO_ICU_TEXT(function)
#define KINFOLIO_ICU_TEXT(function) #function
#define KINFOLIO_ICU_SONAME_OF(major) "libicui18n.so." KINFOLIO_ICU_TEXT(major)

struct IcuFunctions {
  decltype(&utrans_openU) open = nullptr;
  decltype(&utrans_transUChars) transliterate = nullptr;
  decltype(&utrans_close) close = nullptr;
  decltype(&u_strFromUTF8) fromUtf8 = nullptr;
  decltype(&u_strToUTF8) toUtf8 = nullptr;
  bool loaded() const {
    return open != nullptr && transliterate != nullptr && close != nullptr && fromUtf8 != nullptr &&
           toUtf8 != nullptr;
  }
};

template <typename Function>
void lookUp(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
}

// The library's functions, or none when it cannot be loaded (then texts
// are left as they are, and what the code page lacks becomes '?').
const IcuFunctions& icu() {
  static const IcuFunctions functions = [] {
    IcuFunctions found;
    void* library = dlopen(KINFOLIO_ICU_SONAME_OF(U_ICU_VERSION_MAJOR_NUM), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return found;
    lookUp(library, KINFOLIO_ICU_NAME(utrans_openU), found.open);
    lookUp(library, KINFOLIO_ICU_NAME(utrans_transUChars), found.transliterate);
    lookUp(library, KINFOLIO_ICU_NAME(utrans_close), found.close);
    lookUp(library, KINFOLIO_ICU_NAME(u_strFromUTF8), found.fromUtf8);
    lookUp(library, KINFOLIO_ICU_NAME(u_strToUTF8), found.toUtf8);
    return found;
  }();
  return functions;
}

// A text in the other form of Unicode through ICU's converter `convert`,
// given room for `room` units; empty when ICU fails.
template <typename To, typename From, typename Convert>
To converted(Convert convert, const From& text, std::size_t room) {
  UErrorCode status = U_ZERO_ERROR;
  To out(room, typename To::value_type{});
  int32_t length = 0;
  convert(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
          static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::u16string utf16(const IcuFunctions& functions, std::string_view utf8) {
  return converted<std::u16string>(functions.fromUtf8, utf8, utf8.size() + 1);
}

std::string utf8Of(const IcuFunctions& functions, const std::u16string& text) {
  return converted<std::string>(functions.toUtf8, text, text.size() * 3 + 1);
}

// A transliterator made once per thread, when first needed: making one
// reads ICU's rule tables, which costs far more than using it.
class Rules {
 public:
  // ICU's own transliterator of that id, or one made of `rules`.
  Rules(const char16_t* id, const char16_t* rules) {
    const IcuFunctions& functions = icu();
    if (!functions.loaded()) return;
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    rules_ = functions.open(id, -1, UTRANS_FORWARD, rules, rules == nullptr ? 0 : -1,
                            rules == nullptr ? nullptr : &where, &status);
    if (U_FAILURE(status)) rules_ = nullptr;
  }
  ~Rules() {
    if (rules_ != nullptr) icu().close(rules_);
  }
  Rules(const Rules&) = delete;
  Rules& operator=(const Rules&) = delete;

  // The text through the rules; as it is when ICU could not make them.
  std::string apply(std::string_view utf8) const {
    if (rules_ == nullptr) return std::string(utf8);
    const IcuFunctions& functions = icu();
    std::u16string text = utf16(functions, utf8);
    // Room for the text to grow (a Han character becomes a syllable of
    // Latin letters); asked again with what ICU says it needs.
    for (std::size_t room = text.size() * 4 + 16;;) {
      std::u16string work = text;
      work.resize(room);
      UErrorCode status = U_ZERO_ERROR;
      auto length = static_cast<int32_t>(text.size());
      int32_t limit = length;
      functions.transliterate(rules_, reinterpret_cast<UChar*>(work.data()), &length,
                              static_cast<int32_t>(room), 0, &limit, &status);
      if (status == U_BUFFER_OVERFLOW_ERROR && static_cast<std::size_t>(length) > room) {
        room = static_cast<std::size_t>(length);
        continue;
      }
      if (U_FAILURE(status)) return std::string(utf8);
      work.resize(static_cast<std::size_t>(length));
      return utf8Of(functions, work);
    }
  }

 private:
  UTransliterator* rules_ = nullptr;
};

// The texts a transliterator gave, kept so that a text met again costs a
// look-up: names and places recur throughout a file. Past kRemembered
// texts the rest go through the rules each time, so that a file of ever
// new texts costs no more memory than that.
class RememberedRules {
 public:
  RememberedRules(const char16_t* id, const char16_t* rules) : rules_(id, rules) {}

  std::string apply(std::string_view utf8) {
    auto found = done_.find(std::string(utf8));
    if (found != done_.end()) return found->second;
    std::string result = rules_.apply(utf8);
    if (done_.size() < kRemembered) done_.emplace(utf8, result);
    return result;
  }

 private:
  static constexpr std::size_t kRemembered = 4096;
  Rules rules_;
  std::unordered_map<std::string, std::string> done_;
};

RememberedRules& anyToLatin() {
  thread_local RememberedRules rules(u"Any-Latin", nullptr);
  return rules;
}

RememberedRules& latinToAscii() {
  // Latin-ASCII, and the signs it leaves as they are.
  thread_local RememberedRules rules(u"kinfolio-ascii", u"::Latin-ASCII; \\u20AC > EUR;");
  return rules;
}

struct CodeRange {
  char32_t first;
  char32_t last;
};

bool inRanges(char32_t code, std::span<const CodeRange> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [&](const CodeRange& range) {
    return code >= range.first && code <= range.last;
  });
}

// Where Any-Latin leaves every character as it is: Latin letters, their
// combining marks, punctuation and currency signs, and the signs ANSEL has
// beyond them (script l, the sound recording copyright, flat and sharp). A text of these alone
// needs no transliterator, whose making reads ICU's rule tables (tens of
// milliseconds).
constexpr CodeRange kLatinRanges[] = {{0x0000, 0x036F}, {0x1E00, 0x1EFF}, {0x2000, 0x206F},
                                      {0x20A0, 0x20CF}, {0x2113, 0x2113}, {0x2117, 0x2117},
                                      {0x266D, 0x266F}};

// Where the ASCII form of a character is the program's own: kAsciiForms
// where it names one, else the fold below.
constexpr CodeRange kAsciiRanges[] = {{0x0080, 0x02FF}, {0x1E00, 0x1EFF}, {0x2000, 0x206F},
                                      {0x20A0, 0x20CF}, {0x2113, 0x2113}, {0x2117, 0x2117},
                                      {0x266D, 0x266F}};

// Latin-ASCII's forms (and EUR) of the characters in kAsciiRanges whose form
// is not their fold; nullptr where it keeps the character as it is. In
// order of the code.
struct AsciiForm {
  char32_t code;
  const char* ascii;
};
constexpr AsciiForm kAsciiForms[] = {
    {0x00A1, "!"},        {0x00A8, nullptr}, {0x00A9, "(C)"},   {0x00AA, nullptr},
    {0x00AB, "<<"},       {0x00AD, "-"},     {0x00AE, "(R)"},   {0x00AF, nullptr},
    {0x00B1, "+/-"},      {0x00B2, nullptr}, {0x00B3, nullptr}, {0x00B4, nullptr},
    {0x00B8, nullptr},    {0x00B9, nullptr}, {0x00BA, nullptr}, {0x00BB, ">>"},
    {0x00BC, " 1/4"},     {0x00BD, " 1/2"},  {0x00BE, " 3/4"},  {0x00BF, "?"},
    {0x00C6, "AE"},       {0x00D0, "D"},     {0x00D7, "*"},     {0x00D8, "O"},
    {0x00DE, "TH"},       {0x00DF, "ss"},    {0x00E6, "ae"},    {0x00F0, "d"},
    {0x00F7, "/"},        {0x00F8, "o"},     {0x00FE, "th"},    {0x0110, "D"},
    {0x0111, "d"},        {0x0126, "H"},     {0x0127, "h"},     {0x0131, "i"},
    {0x0138, "q"},        {0x013F, "L"},     {0x0140, "l"},     {0x0141, "L"},
    {0x0142, "l"},        {0x0149, "'n"},    {0x014A, "N"},     {0x014B, "n"},
    {0x0152, "OE"},       {0x0153, "oe"},    {0x0166, "T"},     {0x0167, "t"},
    {0x0180, "b"},        {0x0181, "B"},     {0x0182, "B"},     {0x0183, "b"},
    {0x0187, "C"},        {0x0188, "c"},     {0x0189, "D"},     {0x018A, "D"},
    {0x018B, "D"},        {0x018C, "d"},     {0x0190, "E"},     {0x0191, "F"},
    {0x0192, "f"},        {0x0193, "G"},     {0x0195, "hv"},    {0x0196, "I"},
    {0x0197, "I"},        {0x0198, "K"},     {0x0199, "k"},     {0x019A, "l"},
    {0x019D, "N"},        {0x019E, "n"},     {0x01A2, "OI"},    {0x01A3, "oi"},
    {0x01A4, "P"},        {0x01A5, "p"},     {0x01AB, "t"},     {0x01AC, "T"},
    {0x01AD, "t"},        {0x01AE, "T"},     {0x01B2, "V"},     {0x01B3, "Y"},
    {0x01B4, "y"},        {0x01B5, "Z"},     {0x01B6, "z"},     {0x01E2, "AE"},
    {0x01E3, "ae"},       {0x01E4, "G"},     {0x01E5, "g"},     {0x01EE, "\xC6\xB7"},
    {0x01EF, "\xCA\x92"}, {0x01FC, "AE"},    {0x01FD, "ae"},    {0x01FE, "O"},
    {0x01FF, "o"},        {0x0221, "d"},     {0x0224, "Z"},     {0x0225, "z"},
    {0x0234, "l"},        {0x0235, "n"},     {0x0236, "t"},     {0x0237, "j"},
    {0x0238, "db"},       {0x0239, "qp"},    {0x023A, "A"},     {0x023B, "C"},
    {0x023C, "c"},        {0x023D, "L"},     {0x023E, "T"},     {0x023F, "s"},
    {0x0240, "z"},        {0x0243, "B"},     {0x0244, "U"},     {0x0246, "E"},
    {0x0247, "e"},        {0x0248, "J"},     {0x0249, "j"},     {0x024C, "R"},
    {0x024D, "r"},        {0x024E, "Y"},     {0x024F, "y"},     {0x0253, "b"},
    {0x0255, "c"},        {0x0256, "d"},     {0x0257, "d"},     {0x025B, "e"},
    {0x025F, "j"},        {0x0260, "g"},     {0x0261, "g"},     {0x0262, "G"},
    {0x0266, "h"},        {0x0267, "h"},     {0x0268, "i"},     {0x026A, "I"},
    {0x026B, "l"},        {0x026C, "l"},     {0x026D, "l"},     {0x0271, "m"},
    {0x0272, "n"},        {0x0273, "n"},     {0x0274, "N"},     {0x0276, "OE"},
    {0x027C, "r"},        {0x027D, "r"},     {0x027E, "r"},     {0x0280, "R"},
    {0x0282, "s"},        {0x0288, "t"},     {0x0289, "u"},     {0x028B, "v"},
    {0x028F, "Y"},        {0x0290, "z"},     {0x0291, "z"},     {0x0299, "B"},
    {0x029B, "G"},        {0x029C, "H"},     {0x029D, "j"},     {0x029F, "L"},
    {0x02A0, "q"},        {0x02A3, "dz"},    {0x02A5, "dz"},    {0x02A6, "ts"},
    {0x02AA, "ls"},       {0x02AB, "lz"},    {0x02B0, nullptr}, {0x02B2, nullptr},
    {0x02B3, nullptr},    {0x02B7, nullptr}, {0x02B8, nullptr}, {0x02B9, "'"},
    {0x02BA, "\""},       {0x02BB, "'"},     {0x02BC, "'"},     {0x02BD, "'"},
    {0x02C2, "<"},        {0x02C3, ">"},     {0x02C4, "^"},     {0x02C6, "^"},
    {0x02C8, "'"},        {0x02CB, "`"},     {0x02D0, ":"},     {0x02D6, "+"},
    {0x02D7, "-"},        {0x02D8, nullptr}, {0x02D9, nullptr}, {0x02DA, nullptr},
    {0x02DB, nullptr},    {0x02DC, "~"},     {0x02DD, nullptr}, {0x02E1, nullptr},
    {0x02E2, nullptr},    {0x02E3, nullptr}, {0x1E9A, "a"},     {0x1E9C, "s"},
    {0x1E9D, "s"},        {0x1E9E, "SS"},    {0x1EFA, "LL"},    {0x1EFB, "ll"},
    {0x1EFC, "V"},        {0x1EFD, "v"},     {0x1EFE, "Y"},     {0x1EFF, "y"},
    {0x2010, "-"},        {0x2011, "-"},     {0x2012, "-"},     {0x2013, "-"},
    {0x2014, "-"},        {0x2015, "-"},     {0x2016, "||"},    {0x2017, nullptr},
    {0x2018, "'"},        {0x2019, "'"},     {0x201A, ","},     {0x201B, "'"},
    {0x201C, "\""},       {0x201D, "\""},    {0x201E, ",,"},    {0x201F, "\""},
    {0x202F, nullptr},    {0x2032, "'"},     {0x2033, "\""},    {0x2039, "<"},
    {0x203A, ">"},        {0x203E, nullptr}, {0x2044, "/"},     {0x2045, "["},
    {0x2046, "]"},        {0x204E, "*"},     {0x20A0, "CE"},    {0x20A2, "Cr"},
    {0x20A3, "Fr."},      {0x20A4, "L."},    {0x20A7, "Pts"},   {0x20A8, nullptr},
    {0x20AC, "EUR"},      {0x20B9, "Rs"},    {0x20BA, "TL"},    {0x2117, "(P)"}};

// A character's compatibility decomposition without its marks, when all of
// that is ASCII ("ǅ" as "Dz", "é" as "e"); the character itself otherwise.
std::string asciiFold(char32_t code, std::string_view utf8) {
  utf8proc_int32_t pieces[16];
  utf8proc_ssize_t count = utf8proc_decompose_char(
      static_cast<utf8proc_int32_t>(code), pieces, 16,
      static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_COMPAT | UTF8PROC_STRIPMARK),
      nullptr);
  if (count < 0 || count > 16) return std::string(utf8);
  std::string folded;
  for (utf8proc_ssize_t i = 0; i < count; ++i) {
    if (pieces[i] < 0 || pieces[i] >= 0x80) return std::string(utf8);
    folded += static_cast<char>(pieces[i]);
  }
  return folded;
}

// The one character the text is, or none.
std::optional<char32_t> singleCharacter(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  text::Utf8Character c = text::decodeUtf8Character(utf8);
  if (!c.valid || !c.complete || c.length != utf8.size()) return std::nullopt;
  return c.codePoint;
}

}  // namespace

bool keptByLatinLetters(char32_t code) { return inRanges(code, kLatinRanges); }

bool hasOwnAsciiForm(char32_t code) { return inRanges(code, kAsciiRanges); }

std::string latinLetters(std::string_view utf8) {
  std::string_view rest = utf8;
  while (!rest.empty()) {
    text::Utf8Character c = text::decodeUtf8Character(rest);
    if (!c.valid || !c.complete || !keptByLatinLetters(c.codePoint)) {
      return latinLettersByIcu(utf8);
    }
    rest.remove_prefix(c.length);
  }
  return std::string(utf8);
}

std::string asciiLetters(std::string_view utf8) {
  std::optional<char32_t> code = singleCharacter(utf8);
  if (!code || !hasOwnAsciiForm(*code)) return asciiLettersByIcu(utf8);
  const AsciiForm* form =
      std::lower_bound(std::begin(kAsciiForms), std::end(kAsciiForms), *code,
                       [](const AsciiForm& entry, char32_t wanted) { return entry.code < wanted; });
  if (form != std::end(kAsciiForms) && form->code == *code) {
    return form->ascii == nullptr ? std::string(utf8) : std::string(form->ascii);
  }
  return asciiFold(*code, utf8);
}

std::string latinLettersByIcu(std::string_view utf8) { return anyToLatin().apply(utf8); }

std::string asciiLettersByIcu(std::string_view utf8) { return latinToAscii().apply(utf8); }

}  // namespace gedcom
