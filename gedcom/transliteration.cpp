#include "gedcom/transliteration.h"

#include <dlfcn.h>
#include <unicode/ustring.h>
#include <unicode/utrans.h>
#include <unicode/uvernum.h>

#include <string>
#include <vector>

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

std::u16string utf16(const IcuFunctions& functions, std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  std::u16string out(utf8.size() + 1, u'\0');
  int32_t length = 0;
  functions.fromUtf8(out.data(), static_cast<int32_t>(out.size()), &length, utf8.data(),
                     static_cast<int32_t>(utf8.size()), &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::string utf8Of(const IcuFunctions& functions, const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::string out(text.size() * 3 + 1, '\0');
  int32_t length = 0;
  functions.toUtf8(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                   static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(length));
  return out;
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

}  // namespace

std::string latinLetters(std::string_view utf8) {
  thread_local const Rules rules(u"Any-Latin", nullptr);
  return rules.apply(utf8);
}

std::string asciiLetters(std::string_view utf8) {
  // Latin-ASCII, and the signs it leaves as they are.
  thread_local const Rules rules(u"kinfolio-ascii", u"::Latin-ASCII; \\u20AC > EUR;");
  return rules.apply(utf8);
}

}  // namespace gedcom
