/*
 * Checks the array sort by loading elements into a store on scripted layers, sorting them there,
 * reading them back and comparing them with a result worked out separately. ExpectSortedLike
 * accepts any arrangement of equal keys, while PartitionStepsModel fixes the exact one. Elements
 * and PutNameKey make many of the inputs, some shaped to overflow the partition stack and send the
 * sort to its comb fallback. Every array gets its own layers, so call counters and planned
 * failures do not reach another case.
 */
#include "store/record_array_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "store/record_array.h"
#include "store/store.h"
#include "store/test_layers.h"

namespace store {
namespace {

using Bytes = std::vector<std::uint8_t>;
// A reference comparison of two elements' keys, written independently of the
// store: negative, zero or positive.
using Reference = std::function<int(const Bytes&, const Bytes&)>;

// An array in a store on scripted layers, loaded with the given elements.
struct Loaded {
  // Kind -1 puts the array in expanded memory (EMS) and 1 in conventional memory. The size comes
  // from the first element, so the list must not be empty (at() throws), and the other elements
  // must be as long, since PutElement is given only a pointer.
  Loaded(std::int16_t kind, const std::vector<Bytes>& elements,
         ExpandedMemorySettings expanded = {}, ConventionalMemorySettings conventional = {})
      : layers(expanded, conventional), size(static_cast<std::uint32_t>(elements.at(0).size())) {
    const int created = layers.Create(size, static_cast<std::uint32_t>(elements.size()), kind);
    // gtest's ASSERT macros cannot be used in a constructor, so a failed creation is reported and
    // the loading below still runs.
    EXPECT_GT(created, 0);
    handle = static_cast<RecordArray>(created);
    for (std::uint32_t i = 0; i < elements.size(); ++i) {
      EXPECT_EQ(PutElement(layers.st, handle, i, elements[i].data()), 0);
    }
  }

  std::vector<Bytes> Contents() {
    // The store holds just this array, so it is in slot 1. The count comes from the store, not
    // from the input, so a changed count shows up in the comparison.
    std::vector<Bytes> out(layers.st.slot(1).count, Bytes(size));
    for (std::uint32_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(GetElement(layers.st, handle, i, out[i].data()), 0);
    }
    return out;
  }

  // Key positions count from 1, so position 5 is byte offset 4, and length 0 reaches from the
  // position to the element's end. The range ends at the largest possible index and relies on the
  // sort to cut it down to the array.
  ArrayRequest Request(std::uint16_t keyType, std::uint16_t keyPosition,
                       std::uint16_t keyLength) const {
    ArrayRequest request;
    request.array = handle;
    request.first = 0;
    request.last = 0xFFFFFFFFu;
    request.keyPosition = keyPosition;
    request.keyLength = keyLength;
    request.keyType = keyType;
    request.caseSensitive = 1;
    return request;
  }

  Layers layers;
  std::uint32_t size;
  RecordArray handle = 0;
};

// Byte order serves as a canonical form: two lists hold the same elements, duplicates included,
// exactly when their sorted copies are equal.
std::vector<Bytes> Sorted(std::vector<Bytes> elements) {
  std::sort(elements.begin(), elements.end());
  return elements;
}

// The output holds the input's elements, and its keys stand in the order
// std::sort gives them under the reference comparison.
void ExpectSortedLike(const std::vector<Bytes>& input, const std::vector<Bytes>& output,
                      const Reference& compare, const std::string& name) {
  // The key check alone would pass if one element had overwritten another with an equal key. Equal
  // lists also have equal lengths, which the indexing of expected below needs.
  ASSERT_EQ(Sorted(input), Sorted(output)) << name << ": elements lost";
  std::vector<Bytes> expected = input;
  std::sort(expected.begin(), expected.end(),
            [&](const Bytes& a, const Bytes& b) { return compare(a, b) < 0; });
  for (std::size_t i = 0; i < output.size(); ++i) {
    // Compares keys, not whole elements: neither sort is stable, so elements with equal keys may
    // stand differently in the two lists.
    ASSERT_EQ(compare(output[i], expected[i]), 0) << name << ": first wrong key at " << i;
  }
}

// A key as text: the number in eight decimal digits, so that text order is
// number order.
void PutNumberKey(Bytes& element, std::uint32_t value) {
  // Adding 100000000 gives nine digits, and dropping the first keeps the leading zeros: 42 becomes
  // 100000042, then 00000042. Values must stay below 100000000, or the dropped digit would carry
  // part of the number.
  const std::string digits = std::to_string(100000000u + value).substr(1);
  std::memcpy(element.data(), digits.data(), 8);
}

// Keys for which every split finds the largest key of its range in the
// middle, so each split peels off one element and the partition stack grows
// by one per split.
std::vector<std::uint32_t> AdversarialKeys(std::uint32_t n) {
  std::vector<std::uint32_t> original(n);  // original position of each slot
  for (std::uint32_t i = 0; i < n; ++i) original[i] = i;
  std::vector<std::uint32_t> keys(n, 0);
  // Each round gives the largest key left, right - 1, to the slot that will stand in the middle by
  // then, and makes the swap the split will make, pivot to the end. For n = 5, slot 2 gets 4, slot
  // 1 gets 3 and slot 3 gets 2, and the keys come out as 0, 3, 4, 2, 1.
  for (std::uint32_t right = n; right >= 3; --right) {
    const std::uint32_t pivot = (right - 1) / 2;
    keys[original[pivot]] = right - 1;
    std::swap(original[pivot], original[right - 1]);
  }
  // Two positions are left after the last round and take the two smallest keys in order, which
  // needs n to be at least 2.
  keys[original[0]] = 0;
  keys[original[1]] = 1;
  return keys;
}

// The numeric value of a shape is part of the seed in Elements, so moving Random or FewKeys
// changes the keys they draw.
enum class Shape { Random, Sorted, Reversed, AllEqual, FewKeys, Adversarial };

// Elements with an 8-digit text key first, then the element's number, so
// equal keys still make distinct elements.
std::vector<Bytes> Elements(Shape shape, std::uint32_t count, std::uint32_t size) {
  // Seeded from count and shape alone, so runs repeat exactly, and the EMS and conventional rows
  // of 3000 random elements sort the same keys.
  std::mt19937 random(count * 7 + static_cast<std::uint32_t>(shape));
  const std::vector<std::uint32_t> adversarial =
      shape == Shape::Adversarial ? AdversarialKeys(count) : std::vector<std::uint32_t>();
  std::vector<Bytes> elements(count, Bytes(size, '.'));
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t key = 0;
    switch (shape) {
      case Shape::Random:
        key = random() % 100000000u;
        break;
      case Shape::Sorted:
        key = i;
        break;
      case Shape::Reversed:
        key = count - i;
        break;
      case Shape::AllEqual:
        key = 42;
        break;
      case Shape::FewKeys:
        key = random() % 3;
        break;
      case Shape::Adversarial:
        key = adversarial[i];
        break;
    }
    // The key takes bytes 0 to 7 and the number bytes 8 to 11, so elements need at least 12 bytes.
    PutNumberKey(elements[i], key);
    std::memcpy(elements[i].data() + 8, &i, 4);
  }
  return elements;
}

// memcmp takes bytes as unsigned values, so blanks come before digits, digits before capitals and
// capitals before small letters.
int CompareText(const Bytes& a, const Bytes& b, std::size_t offset, std::size_t length) {
  return std::memcmp(a.data() + offset, b.data() + offset, length);
}

// The method is checked beside the order, since a sorted array does not show which method produced
// it. With equal or adversarial keys each split pushes one entry and shortens the range by one, so
// 500 elements need about 498 entries, which fit, and 3000 need about 2998, which do not.
TEST(SortArrayTest, OrdersLikeStdSort) {
  struct Case {
    const char* name;
    Shape shape;
    std::int16_t kind;
    std::uint32_t size;
    std::uint32_t count;
    SortMethod method;
  };
  const Case cases[] = {
      {"random, EMS", Shape::Random, -1, 80, 3000, SortMethod::PartitionExchange},
      {"random, conventional", Shape::Random, 1, 80, 3000, SortMethod::PartitionExchange},
      {"random, odd size", Shape::Random, 1, 81, 3000, SortMethod::PartitionExchange},
      {"random, 3 per EMS page", Shape::Random, -1, 5001, 300, SortMethod::PartitionExchange},
      {"random, 1 per EMS page", Shape::Random, -1, 16384, 40, SortMethod::PartitionExchange},
      {"sorted", Shape::Sorted, -1, 80, 3000, SortMethod::PartitionExchange},
      {"reversed", Shape::Reversed, -1, 80, 3000, SortMethod::PartitionExchange},
      // Equal keys never stop the upward scan, so each split peels off one
      // element: long runs of equal keys overflow the stack.
      {"all equal, within the stack", Shape::AllEqual, 1, 80, 500, SortMethod::PartitionExchange},
      {"all equal", Shape::AllEqual, 1, 80, 3000, SortMethod::Comb},
      {"three keys", Shape::FewKeys, -1, 80, 3000, SortMethod::Comb},
      {"three elements reversed", Shape::Reversed, 1, 80, 3, SortMethod::PartitionExchange},
      {"two elements reversed", Shape::Reversed, -1, 80, 2, SortMethod::PartitionExchange},
      {"adversarial within the stack", Shape::Adversarial, 1, 80, 500,
       SortMethod::PartitionExchange},
      {"adversarial, EMS: stack overflows", Shape::Adversarial, -1, 80, 3000, SortMethod::Comb},
      {"adversarial, conventional: stack overflows", Shape::Adversarial, 1, 80, 3000,
       SortMethod::Comb},
  };
  for (const Case& c : cases) {
    const std::vector<Bytes> input = Elements(c.shape, c.count, c.size);
    Loaded array(c.kind, input);
    const SortOutcome outcome = SortArrayReporting(array.layers.st, array.Request(2, 1, 8));
    EXPECT_EQ(outcome.result, 0) << c.name;
    EXPECT_EQ(outcome.method, c.method) << c.name;
    ExpectSortedLike(
        input, array.Contents(),
        [](const Bytes& a, const Bytes& b) { return CompareText(a, b, 0, 8); }, c.name);
    // A conventional array still holds its own block and an EMS array holds none. One more would
    // be the partition stack, which must be given back even when the comb sort finished the work.
    EXPECT_EQ(array.layers.st.BlocksHeld(), c.kind > 0 ? 1 : 0) << c.name << ": stack kept";
  }
}

// Copies the bytes because a key may start at any offset, where reading through a cast pointer
// could break the alignment and aliasing rules.
template <typename T>
T Read(const Bytes& element, std::size_t offset) {
  T value;
  std::memcpy(&value, element.data() + offset, sizeof value);
  return value;
}

// Subtraction could overflow for integers far apart, such as the smallest int32 minus 1; the two
// comparisons give just -1, 0 or 1.
template <typename T>
int CompareValues(T a, T b) {
  return (a > b) - (a < b);
}

// Folds the ASCII capitals by adding 32, so A (65) becomes a (97). Unlike tolower, it does not
// depend on the locale.
std::uint8_t Lower(std::uint8_t c) {
  return c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c + 32) : c;
}

int CompareFolded(const Bytes& a, const Bytes& b, std::size_t offset, std::size_t length) {
  for (std::size_t k = offset; k < offset + length; ++k) {
    if (Lower(a[k]) != Lower(b[k])) return Lower(a[k]) < Lower(b[k]) ? -1 : 1;
  }
  return 0;
}

// The partition-exchange steps written out plainly over a vector, so that
// the exact arrangement of elements with equal keys can be checked: the sort
// is not stable, but where each element ends is fixed by its steps.
std::vector<Bytes> PartitionStepsModel(std::vector<Bytes> a, std::size_t keyLength,
                                       bool descending) {
  // True when x may stand before y, equal keys included, so an equal pair is not swapped. A slot
  // compared with itself is in order too, so both scans pass over the pivot, which stays at p
  // until the split ends.
  auto inOrder = [&](std::size_t x, std::size_t y) {
    if (x == y) return true;
    const int c = CompareText(a[x], a[y], 0, keyLength);
    return descending ? c >= 0 : c <= 0;
  };
  // Holds the exclusive ends of the ranges still to do. The array's size lies at the bottom as the
  // end of the last range, and popping it ends the sort.
  std::vector<std::size_t> stack = {a.size()};
  std::size_t left = 0, right = a.size();
  for (;;) {
    if (right - left >= 3) {
      // The middle of left and right - 1, rounded down. With left = 0 the unsigned left - 1 wraps
      // to the largest value and adding right wraps it back: for right = 5 the sum is 4 and p is
      // 2. The scan index i starts at left - 1 in the same way, and ++i brings it to left.
      const std::size_t p = (left - 1 + right) / 2;
      std::size_t i = left - 1, j = right;
      for (;;) {
        ++i;
        if (i == j) break;
        // The upward scan stops at an element that belongs strictly after the pivot, the downward
        // scan at one strictly before it, and swapping the two puts both on their proper sides.
        if (inOrder(i, p)) continue;
        for (;;) {
          --j;
          if (j == i || !inOrder(p, j)) break;
        }
        // No partner was found for element i, so it stays and begins the upper side.
        if (j == i) break;
        std::swap(a[i], a[j]);
      }
      // Everything below i now belongs to the lower side, the pivot aside. A pivot below i changes
      // places with the last element there, at i - 1, and one above i with the first of the upper
      // side, at i. Either way it reaches its final place, k.
      const std::size_t k = p < i ? i - 1 : i;
      if (p != i) std::swap(a[p], a[k]);
      // The lower part goes first, with k as its end. The part above waits until k is popped and
      // then starts at k + 1.
      stack.push_back(k);
      right = k;
      continue;
    }
    // A range of no elements or one needs no work, and a pair needs one comparison.
    if (right - left == 2 && !inOrder(left, left + 1)) std::swap(a[left], a[left + 1]);
    // The popped entry is a pivot already in place, so the next range starts just after it and
    // ends at the entry now on top.
    left = stack.back() + 1;
    stack.pop_back();
    if (stack.empty()) return a;
    right = stack.back();
  }
}

// An index line as the first 40 bytes: one of three 16-byte beginnings,
// one of four 8-byte continuations, blanks; the element's number at byte 60.
void PutNameKey(Bytes& element, std::uint32_t number) {
  // The first two beginnings differ only in their sixteenth byte. The third has 15 characters, so
  // the 16 bytes copied from it include its terminating zero.
  static const char* const beginnings[] = {"ALALAL, Kelcorbe", "ALALAL, Kelcorbf",
                                           "BERALAL, Alpara"};
  static const char* const continuations[] = {"r - 2c5r", "r - 1c5r", "r - 2c4r", "l - 2c5r"};
  std::memset(element.data(), ' ', 40);
  // The factors 7 and 13 leave 1 when divided by 3 and 4, so the combinations repeat every 12
  // numbers and there are 12 different 40-byte keys. Number 5 takes beginning 2 and continuation
  // 1.
  std::memcpy(element.data(), beginnings[number * 7 % 3], 16);
  std::memcpy(element.data() + 16, continuations[number * 13 % 4], 8);
  // Lies outside a 40-byte key but inside a whole-element key, and needs elements of at least 64
  // bytes.
  std::memcpy(element.data() + 60, &number, 4);
}

// The contents must match the model byte for byte, so a change that still sorts correctly but
// leaves equal keys in another arrangement fails here.
TEST(SortArrayTest, EqualKeysEndWhereThePartitionStepsPutThem) {
  struct Case {
    const char* name;
    std::int16_t kind;
    std::uint32_t size;
    std::uint32_t count;
    bool descending;
    std::uint16_t keyLength = 8;  // 0: the whole element
    bool namesLike = false;       // keys as below
  };
  // Few distinct keys among many elements, whose payloads tell them apart;
  // 80-byte elements over several EMS pages, and elements larger than half
  // a page, so that the scans and the pivot lie on different pages. With
  // the whole element as the key (as the index of names sorts) no two keys
  // are equal.
  //
  // Keys like index lines (namesLike): their first sixteen bytes take three
  // values and the next eight four, so that comparisons which start with
  // the first sixteen bytes tie and must go on to the rest; with a 40-byte
  // key many whole keys are equal too, and the element's number after the
  // key tells them apart.
  const Case cases[] = {
      {"names, 40-byte key, EMS", -1, 80, 2000, false, 40, true},
      {"names, 40-byte key, conventional, descending", 1, 80, 2000, true, 40, true},
      {"names, the whole 80-byte element", -1, 80, 2000, false, 0, true},
      {"names, 17-byte key, odd size", 1, 81, 700, false, 17, true},
      {"ten keys, EMS", -1, 80, 2000, false},
      {"ten keys, conventional", 1, 80, 2000, false},
      {"ten keys, EMS, descending", -1, 80, 2000, true},
      {"ten keys, 2 per EMS page", -1, 9000, 200, false},
      {"ten keys, odd size", 1, 81, 700, true},
      {"the whole 80-byte element", -1, 80, 2000, false, 0},
      {"the whole 80-byte element, descending", 1, 80, 2000, true, 80},
  };
  for (const Case& c : cases) {
    std::vector<Bytes> input = Elements(Shape::Random, c.count, c.size);
    for (std::uint32_t i = 0; i < c.count; ++i) {
      // 7919 ends in 9, so the keys run 0, 9, 8, 7 and so on, and each of the ten occurs equally
      // often: 200 times among 2000 elements.
      PutNumberKey(input[i], i * 7919 % 10);
      // Overwrites the number key and the element's number at byte 8, and stores that number again
      // at byte 60.
      if (c.namesLike) PutNameKey(input[i], i);
    }
    Loaded array(c.kind, input);
    ArrayRequest request = array.Request(2, 1, c.keyLength);
    request.descending = c.descending ? 1 : 0;
    const SortOutcome outcome = SortArrayReporting(array.layers.st, request);
    ASSERT_EQ(outcome.result, 0) << c.name;
    // The model covers the partition-exchange steps alone; a sort finished by the comb method
    // could not be compared with it.
    ASSERT_EQ(outcome.method, SortMethod::PartitionExchange) << c.name;
    // The request takes 0 as the whole element, but the model needs the actual length.
    const std::size_t keyLength = c.keyLength == 0 ? c.size : c.keyLength;
    EXPECT_TRUE(array.Contents() == PartitionStepsModel(input, keyLength, c.descending)) << c.name;
  }
}

// Keys at byte offset 4 of 24-byte elements; the rest are random bytes.
TEST(SortArrayTest, EveryKeyTypeAndLength) {
  // The bytes around the key are random and must travel with it without affecting the order.
  constexpr std::size_t kOffset = 4;
  struct Case {
    const char* name;
    std::uint16_t type;
    std::uint16_t length;
    std::uint16_t caseSensitive;
    std::function<void(Bytes&, std::mt19937&)> fill;  // writes the key
    Reference compare;                                // ascending
  };
  // The type that make returns decides how many bytes are written, so the casts in the cases
  // matter: without them the generator's own integer type, or a double in place of a float, would
  // be copied.
  auto random = [](auto make) {
    return [make](Bytes& e, std::mt19937& r) {
      const auto value = make(r);
      std::memcpy(e.data() + kOffset, &value, sizeof value);
    };
  };
  auto letters = [](Bytes& e, std::mt19937& r) {
    const char alphabet[] = "aAbB zZ09";
    // The index runs from 0 to 8, over the nine characters and not the terminating zero. Filling
    // continues to the element's end, so a 3-byte key is followed by letters that the comparison
    // must ignore.
    for (std::size_t k = kOffset; k < e.size(); ++k) e[k] = alphabet[r() % 9];
  };
  auto realBetween = [](double low, double high) {
    return [low, high](std::mt19937& r) {
      return std::uniform_real_distribution<double>(low, high)(r);
    };
  };
  // Turns both 0.0 and -0.0 into 1.0. The two zeros are equal as numbers but differ in their bits,
  // and this keeps such pairs out of the keys.
  auto nonZero = [](double value) { return value == 0 ? 1.0 : value; };
  const Case cases[] = {
      {"int16", 0, 2, 1, random([](std::mt19937& r) { return static_cast<std::int16_t>(r()); }),
       [](const Bytes& a, const Bytes& b) {
         return CompareValues(Read<std::int16_t>(a, kOffset), Read<std::int16_t>(b, kOffset));
       }},
      {"int32", 3, 4, 1, random([](std::mt19937& r) { return static_cast<std::int32_t>(r()); }),
       [](const Bytes& a, const Bytes& b) {
         return CompareValues(Read<std::int32_t>(a, kOffset), Read<std::int32_t>(b, kOffset));
       }},
      {"int64", 0, 8, 1, random([](std::mt19937& r) {
         return static_cast<std::int64_t>((std::uint64_t{r()} << 32) | r());
       }),
       [](const Bytes& a, const Bytes& b) {
         return CompareValues(Read<std::int64_t>(a, kOffset), Read<std::int64_t>(b, kOffset));
       }},
      {"single real", 1, 4, 1, random([=](std::mt19937& r) {
         return static_cast<float>(nonZero(realBetween(-1e6, 1e6)(r)));
       }),
       [](const Bytes& a, const Bytes& b) {
         return CompareValues(Read<float>(a, kOffset), Read<float>(b, kOffset));
       }},
      {"double real", 1, 8, 1,
       random([=](std::mt19937& r) { return nonZero(realBetween(-1e-3, 1e-3)(r)); }),
       [](const Bytes& a, const Bytes& b) {
         return CompareValues(Read<double>(a, kOffset), Read<double>(b, kOffset));
       }},
      {"text of 3", 2, 3, 1, letters,
       [](const Bytes& a, const Bytes& b) { return CompareText(a, b, kOffset, 3); }},
      {"text to the end", 2, 0, 1, letters,
       [](const Bytes& a, const Bytes& b) { return CompareText(a, b, kOffset, 20); }},
      {"text of 3, any case", 2, 3, 0, letters,
       [](const Bytes& a, const Bytes& b) { return CompareFolded(a, b, kOffset, 3); }},
  };
  for (const Case& c : cases) {
    for (std::uint16_t descending : {0, 1}) {
      for (std::int16_t kind : {std::int16_t{-1}, std::int16_t{1}}) {
        const std::string name = std::string(c.name) + (descending ? " descending" : " ascending") +
                                 (kind < 0 ? " EMS" : " conventional");
        // The same seed in each pass gives both directions and both kinds of memory the same input
        // for a key type.
        std::mt19937 r(7);
        std::vector<Bytes> input(2000, Bytes(24));
        for (Bytes& element : input) {
          // Random bytes go in first, as they would otherwise overwrite the key.
          for (std::uint8_t& byte : element) byte = static_cast<std::uint8_t>(r());
          c.fill(element, r);
        }
        Loaded array(kind, input);
        ArrayRequest request = array.Request(c.type, kOffset + 1, c.length);
        request.caseSensitive = c.caseSensitive;
        request.descending = descending;
        ASSERT_EQ(SortArray(array.layers.st, request), 0) << name;
        Reference compare = c.compare;
        if (descending) {
          // Swapping the arguments reverses the order and still gives 0 for equal keys.
          compare = [&c](const Bytes& a, const Bytes& b) { return c.compare(b, a); };
        }
        ExpectSortedLike(input, array.Contents(), compare, name);
      }
    }
  }
}

// The text may have at most 8 characters, as it is copied whole into an element of 8 blanks.
Bytes TextElement(const std::string& text) {
  Bytes element(8, ' ');
  std::memcpy(element.data(), text.data(), text.size());
  return element;
}

// The element is nothing but the number, so a key length of 0 comes to the number's own size, 4 or
// 8 bytes.
template <typename T>
Bytes NumberElement(T value) {
  Bytes element(sizeof value);
  std::memcpy(element.data(), &value, sizeof value);
  return element;
}

TEST(SortArrayTest, SmallCases) {
  struct Case {
    const char* name;
    std::vector<Bytes> input;
    std::uint16_t type;
    std::uint16_t caseSensitive;
    std::uint16_t descending;
    std::vector<Bytes> expected;
  };
  const Case cases[] = {
      {"upper case before lower, blank before all",
       {TextElement("b"), TextElement("B"), TextElement(" z"), TextElement("1"), TextElement("a")},
       2,
       1,
       0,
       {TextElement(" z"), TextElement("1"), TextElement("B"), TextElement("a"), TextElement("b")}},
      {"SMITH and Smith are equal in any case",
       {TextElement("Smith"), TextElement("Adams"), TextElement("SMITH"), TextElement("smith")},
       2,
       0,
       1,
       {TextElement("smith"), TextElement("Smith"), TextElement("SMITH"), TextElement("Adams")}},
      {"descending integers",
       {NumberElement<std::int32_t>(3), NumberElement<std::int32_t>(-1),
        NumberElement<std::int32_t>(2)},
       0,
       1,
       1,
       {NumberElement<std::int32_t>(3), NumberElement<std::int32_t>(2),
        NumberElement<std::int32_t>(-1)}},
      {"IEEE single",
       {NumberElement(0.5f), NumberElement(-1.0f), NumberElement(-2.5f)},
       1,
       1,
       0,
       {NumberElement(-2.5f), NumberElement(-1.0f), NumberElement(0.5f)}},
      {"IEEE double",
       {NumberElement(-1.0), NumberElement(0.5), NumberElement(-2.5)},
       1,
       1,
       0,
       {NumberElement(-2.5), NumberElement(-1.0), NumberElement(0.5)}},
  };
  for (const Case& c : cases) {
    for (std::int16_t kind : {std::int16_t{-1}, std::int16_t{1}}) {
      Loaded array(kind, c.input);
      // With position 0 and length 0 the expected orders are those of a key covering the whole
      // element.
      ArrayRequest request = array.Request(c.type, 0, 0);
      request.caseSensitive = c.caseSensitive;
      request.descending = c.descending;
      ASSERT_EQ(SortArray(array.layers.st, request), 0) << c.name;
      std::vector<Bytes> output = array.Contents();
      // Assumes that the equal spellings fill the first three places, as they do in descending
      // order with Adams last. Another row that ignores case must keep to this.
      if (c.caseSensitive == 0) {
        // The three spellings of Smith may stand in any order.
        std::sort(output.begin(), output.begin() + 3);
        std::vector<Bytes> expected = c.expected;
        std::sort(expected.begin(), expected.begin() + 3);
        EXPECT_EQ(output, expected) << c.name;
      } else {
        EXPECT_EQ(output, c.expected) << c.name << " kind " << kind;
      }
    }
  }
}

// Ends outside the array are cut to it, not refused: -5 to 9 sorts elements 0 to 9, and 3 to 1000
// sorts elements 3 to 19.
TEST(SortArrayTest, RangeIsAdjustedToTheArray) {
  struct Case {
    const char* name;
    std::int32_t first;
    std::uint32_t last;
    std::size_t sortedFrom;
    std::size_t sortedTo;  // one past
  };
  const Case cases[] = {
      {"first negative", -5, 9, 0, 10},
      {"last beyond the array", 3, 1000, 3, 20},
      {"inner range", 4, 12, 4, 13},
      {"whole array", 0, 19, 0, 20},
  };
  for (const Case& c : cases) {
    const std::vector<Bytes> input = Elements(Shape::Reversed, 20, 16);
    Loaded array(-1, input);
    ArrayRequest request = array.Request(2, 1, 8);
    request.first = c.first;
    request.last = c.last;
    ASSERT_EQ(SortArray(array.layers.st, request), 0) << c.name;
    std::vector<Bytes> expected = input;
    // Whole elements sort in key order here because the key comes first and no two keys are equal.
    // For 4 to 12 the keys 16 down to 8 become 8 up to 16, and the elements outside keep their
    // places.
    std::sort(expected.begin() + static_cast<std::ptrdiff_t>(c.sortedFrom),
              expected.begin() + static_cast<std::ptrdiff_t>(c.sortedTo));
    EXPECT_EQ(array.Contents(), expected) << c.name;
  }
}

TEST(SortArrayTest, OneElementRangeReadsNothing) {
  Loaded array(-1, Elements(Shape::Reversed, 500, 80));
  // Loading has already mapped pages and may have asked for blocks, so both counts are taken after
  // it.
  const int mapsBefore = array.layers.ems.mapCalls;
  const std::size_t blockRequests = array.layers.blocks.requests.size();
  ArrayRequest request = array.Request(2, 1, 8);
  request.first = 300;
  request.last = 300;
  EXPECT_EQ(SortArray(array.layers.st, request), 0);
  EXPECT_EQ(array.layers.ems.mapCalls, mapsBefore);
  EXPECT_EQ(array.layers.blocks.requests.size(), blockRequests);
}

TEST(SortArrayTest, RefusalsChangeNothing) {
  // Each case's request differs from a sound one (a text key of 8 bytes from
  // byte 1, over the whole array) in the fields it names.
  struct Case {
    const char* name;
    std::optional<RecordArray> array = std::nullopt;  // none: the array's own handle
    std::uint16_t keyType = 2;
    std::uint16_t keyPosition = 1;
    std::uint16_t keyLength = 8;
    std::int32_t first = 0;
    std::uint32_t last = 0xFFFFFFFFu;
    // Unusable handles and keys give -1, an inverted range -4. In a 12-byte element, position 10
    // with length 4 and position 6 with length 8 would both end at byte 13.
    int expected = -1;
  };
  // 12-byte elements.
  const Case cases[] = {
      {.name = "wrong low byte", .array = 512},
      {.name = "free slot", .array = HandleOfSlot(2)},
      {.name = "text key beyond the element", .keyPosition = 13, .keyLength = 0},
      {.name = "text key past the end", .keyPosition = 10, .keyLength = 4},
      {.name = "integer key past the end", .keyType = 0, .keyPosition = 6, .keyLength = 8},
      {.name = "integer key of 3", .keyType = 0, .keyLength = 3},
      {.name = "real key of 2", .keyType = 1, .keyLength = 2},
      {.name = "integer key of the element size 12", .keyType = 0, .keyLength = 0},
      {.name = "last below first", .first = 5, .last = 4, .expected = -4},
  };
  for (const Case& c : cases) {
    // The input is in reversed order, so a sort that ran in spite of the refusal would show in the
    // contents.
    const std::vector<Bytes> input = Elements(Shape::Reversed, 50, 12);
    Loaded array(-1, input);
    ArrayRequest request = array.Request(c.keyType, c.keyPosition, c.keyLength);
    if (c.array) request.array = *c.array;
    request.first = c.first;
    request.last = c.last;
    EXPECT_EQ(SortArray(array.layers.st, request), c.expected) << c.name;
    EXPECT_EQ(array.Contents(), input) << c.name;
    EXPECT_EQ(array.layers.st.BlocksHeld(), 0) << c.name;
  }
}

TEST(SortArrayTest, EmptyArrayHasNoRange) {
  Layers layers;
  // Built without Loaded, which needs a first element to take the size from. Creating an array of
  // no elements succeeds, but it has no index to sort, so the sort gives -4 and not 0.
  ASSERT_EQ(layers.Create(80, 0, 1), 511);
  ArrayRequest request;
  request.array = 511;
  request.keyType = 2;
  EXPECT_EQ(SortArray(layers.st, request), -4);
}

// A failure may leave the array partly sorted, so the elements are checked and not their order. An
// exchange broken off halfway could leave one element twice and another nowhere.
TEST(SortArrayTest, FailedMappingKeepsEveryElement) {
  struct Case {
    const char* name;
    // Must not exceed the number of maps the method makes, or the failure would never come. 200
    // lies beyond the partition sort's 125 or so and is used only where the comb sort runs.
    int mapsIntoSort;
    std::uint64_t conventionalBytes;  // 0: no partition stack, comb sort
    std::uint16_t keyLength = 8;      // 0: the whole element
  };
  // With the whole 80-byte element as the key, the sort first takes each
  // element's key prefix: a failure there, or later, leaves them all too.
  const Case cases[] = {
      {"first map", 1, 1 << 20},
      {"partition sort", 40, 1 << 20},
      {"late in the partition sort", 100, 1 << 20},  // of about 125
      {"comb sort", 200, 0},
      {"whole element, taking the prefixes", 5, 1 << 20, 0},
      {"whole element, partition sort", 40, 1 << 20, 0},
      {"whole element, comb sort", 200, 0, 0},
  };
  for (const Case& c : cases) {
    const std::vector<Bytes> input = Elements(Shape::Random, 3000, 80);
    ConventionalMemorySettings conventional;
    conventional.freeBytes = c.conventionalBytes;
    Loaded array(-1, input, {}, conventional);
    // Loading has already made map calls, so the failing one is set relative to the count so far:
    // 1 means the sort's first map.
    array.layers.ems.failMapCall = array.layers.ems.mapCalls + c.mapsIntoSort;
    EXPECT_EQ(SortArray(array.layers.st, array.Request(2, 1, c.keyLength)), -3) << c.name;
    EXPECT_EQ(Sorted(array.Contents()), Sorted(input)) << c.name;
    EXPECT_EQ(array.layers.st.BlocksHeld(), 0) << c.name;
  }
}

TEST(CombGapTest, SequenceForOneHundred) {
  // 100 gives 1600 div 21 = 76, and 76 gives 1216 div 21 = 57. After 13 the division gives 9,
  // which becomes 11. The second 1 shows that the gap stays at 1, although 16 div 21 is 0.
  const std::vector<std::uint64_t> expected = {76, 57, 43, 32, 24, 18, 13, 11, 8, 6, 4, 3, 2, 1, 1};
  std::vector<std::uint64_t> gaps;
  std::uint64_t gap = 100;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    gap = NextCombGap(gap);
    gaps.push_back(gap);
  }
  EXPECT_EQ(gaps, expected);
}

TEST(SortArrayTest, CombSortWhenTheStackCannotBeHad) {
  ConventionalMemorySettings none;
  // The array itself lies in EMS and can still be created; only the partition stack cannot be had.
  // The fallback counts as success, so the result is 0.
  none.freeBytes = 0;
  const std::vector<Bytes> input = Elements(Shape::Random, 3000, 80);
  Loaded array(-1, input, {}, none);
  const SortOutcome outcome = SortArrayReporting(array.layers.st, array.Request(2, 1, 8));
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.method, SortMethod::Comb);
  ExpectSortedLike(
      input, array.Contents(),
      [](const Bytes& a, const Bytes& b) { return CompareText(a, b, 0, 8); }, "comb");
}

// A range of n = last - first of 262144 or more needs a stack of more than
// 65535 entries and goes to the comb sort without asking for one.
TEST(SortArrayTest, LongRangesGoStraightToTheCombSort) {
  std::mt19937 random(3);
  std::vector<Bytes> input(262145, Bytes(2));
  for (Bytes& element : input) {
    element[0] = static_cast<std::uint8_t>(random());
    element[1] = static_cast<std::uint8_t>(random());
  }
  struct Case {
    std::uint32_t last;
    SortMethod method;
    // The first request is for the array's own block, and a second, where there is one, is for the
    // partition stack.
    std::size_t blockRequests;
  };
  const Case cases[] = {
      {262143, SortMethod::PartitionExchange, 2},
      {262144, SortMethod::Comb, 1},
  };
  for (const Case& c : cases) {
    Loaded array(1, input);
    ArrayRequest request = array.Request(0, 1, 2);
    request.last = c.last;
    const SortOutcome outcome = SortArrayReporting(array.layers.st, request);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.method, c.method);
    EXPECT_EQ(array.layers.blocks.requests.size(), c.blockRequests);
    // The size is requested in units of 16 bytes: 65535 × 4 = 262140 bytes, rounded up to 16384
    // units.
    if (c.blockRequests == 2) {
      // 65535 entries of four bytes.
      EXPECT_EQ(array.layers.blocks.requests[1], 16384u);
    }
    const std::vector<Bytes> output = array.Contents();
    // Stops at last, because with last = 262143 the final element lies outside the range and need
    // not follow in order.
    for (std::uint32_t i = 1; i <= c.last; ++i) {
      ASSERT_LE(Read<std::int16_t>(output[i - 1], 0), Read<std::int16_t>(output[i], 0)) << i;
    }
  }
}

}  // namespace
}  // namespace store
