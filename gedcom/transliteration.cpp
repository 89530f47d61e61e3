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
  explicit Rules(const char* id) {
    UErrorCode status = U_ZERO_ERROR;
    rules_.reset(icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id),
                                                     UTRANS_FORWARD, status));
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
  thread_local const Rules rules("Latin-ASCII");
  return rules.apply(utf8);
}

}  // namespace gedcom
