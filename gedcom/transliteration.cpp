#include "gedcom/transliteration.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace gedcom {
namespace {

// A transliterator made once per thread, when first needed: making one
// reads ICU's rule tables, which costs far more than using it.
class Rules {
 public:
  // ICU's own transliterator of that id, with `more` rules of ours after it.
  explicit Rules(const char* id, const char* more = nullptr) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString compound = icu::UnicodeString::fromUTF8(id);
    if (more != nullptr)
      compound += icu::UnicodeString::fromUTF8(";") + icu::UnicodeString::fromUTF8(more);
    UParseError where;
    rules_.reset(more == nullptr
                     ? icu::Transliterator::createInstance(compound, UTRANS_FORWARD, status)
                     : icu::Transliterator::createFromRules(
                           "kinfolio-ascii", icu::UnicodeString::fromUTF8("::") + compound,
                           UTRANS_FORWARD, where, status));
    if (U_FAILURE(status)) rules_.reset();
  }

  // The text through the rules; as it is when ICU could not make them.
  std::string apply(std::string_view utf8) const {
    if (!rules_) return std::string(utf8);
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    rules_->transliterate(text);
    std::string out;
    text.toUTF8String(out);
    return out;
  }

 private:
  std::unique_ptr<icu::Transliterator> rules_;
};

}  // namespace

std::string latinLetters(std::string_view utf8) {
  thread_local const Rules rules("Any-Latin");
  return rules.apply(utf8);
}

std::string asciiLetters(std::string_view utf8) {
  // Signs that Latin-ASCII leaves as they are.
  thread_local const Rules rules("Latin-ASCII", "\\u20AC > EUR;");
  return rules.apply(utf8);
}

}  // namespace gedcom
