#include "report/code_place.h"

#include <charconv>

namespace report {
namespace {

// The kinds of relative the codes name, and how far each reaches: the
// generation of a descendant or ancestor, the `up` of a sibling, aunt or
// uncle, the level of a niece or nephew, the degree and removal of a
// cousin.
enum class Kind { Self, Spouse, Child, Parent, Sibling, Nephew, Cousin };

struct Code {
  Kind kind = Kind::Self;
  bool half = false;
  int reach = 0;
  int removal = 0;
};

// A whole number of at least 1 taken from the front of `text`; 0 when none.
int TakeNumber(std::string_view& text) {
  int n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || n < 1) return 0;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return n;
}

// "1c", "2c3r".
std::optional<Code> ReadCousin(std::string_view body) {
  int degree = TakeNumber(body);
  if (degree == 0 || !body.starts_with('c')) return std::nullopt;
  body.remove_prefix(1);
  if (body.empty()) return Code{Kind::Cousin, false, degree, 0};
  int removal = TakeNumber(body);
  if (removal == 0 || body != "r") return std::nullopt;
  return Code{Kind::Cousin, false, degree, removal};
}

// The codes counted by g's: "", "g", "gg", then "Ngg" for descendants,
// ancestors, nieces and nephews; "", "g", then "Ng" for aunts and uncles.
std::optional<Code> ReadLineage(std::string_view body) {
  int number = TakeNumber(body);
  int gs = 0;
  while (body.starts_with('g')) {
    ++gs;
    body.remove_prefix(1);
  }
  if (body.size() != 1) return std::nullopt;
  bool plain = number == 0 && gs <= 2;
  bool numbered = number > 0 && gs == 2;
  switch (body[0]) {
    case 'c':
      if (!plain && !numbered) return std::nullopt;
      return Code{Kind::Child, false, plain ? gs + 1 : number, 0};
    case 'n':
      if (!plain && !numbered) return std::nullopt;
      return Code{Kind::Nephew, false, plain ? gs + 1 : number, 0};
    case 'f':
    case 'm':
      // An ancestor's number counts from the great-grandparents up.
      if (!plain && !numbered) return std::nullopt;
      return Code{Kind::Parent, false, plain ? gs + 1 : number + 2, 0};
    case 'b':
    case 's':
      if (number != 0 || gs != 0) return std::nullopt;
      return Code{Kind::Sibling, false, 1, 0};
    case 'u':
    case 'a':
      if (number == 0 && gs <= 1) return Code{Kind::Sibling, false, gs + 2, 0};
      if (number > 0 && gs == 1) return Code{Kind::Sibling, false, number + 2, 0};
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<Code> ReadCode(std::string_view code) {
  if (code.starts_with(" - ")) code.remove_prefix(3);
  if (code == "i") return Code{Kind::Self};
  if (code == "sp") return Code{Kind::Spouse};
  bool half = code.size() > 1 && code[0] == 'h';
  if (half) code.remove_prefix(1);
  std::optional<Code> read = ReadCousin(code);
  if (!read) read = ReadLineage(code);
  if (read) read->half = half;
  return read;
}

}  // namespace

std::optional<KinshipPlace> CodePlace(std::string_view text, int siblingsUp) {
  std::optional<Code> code = ReadCode(text);
  if (!code) return std::nullopt;
  switch (code->kind) {
    case Kind::Self:
    case Kind::Spouse:
      return std::nullopt;
    case Kind::Child:
      return KinshipPlace{0, code->reach};
    case Kind::Parent:
      return KinshipPlace{code->reach, 0};
    case Kind::Sibling:
      return KinshipPlace{code->reach, 1};
    case Kind::Nephew:
      return KinshipPlace{1, code->reach + 1};
    case Kind::Cousin:
      // Degree d and removal r: one side d + 1 generations below the
      // ancestor, the other d + 1 + r.
      if (siblingsUp == code->reach + 1)
        return KinshipPlace{siblingsUp, siblingsUp + code->removal};
      if (siblingsUp == code->reach + 1 + code->removal) {
        return KinshipPlace{siblingsUp, code->reach + 1};
      }
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace report
