// The six conversions under both decimal separators, on any text and on any
// 64-bit value: number_text writes no Inf or NaN and reads back through
// strict_number and leading_number to a value it writes the same way;
// strict_small_int is strict_number rounded; small_int_text reads back.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/conversions.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool has_word(std::string text, const char* word) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text.find(word) != std::string::npos;
}

void check_number_text(double value, char separator) {
  const std::string text = core::number_text(value, separator);
  FUZZ_CHECK(!text.empty());
  FUZZ_CHECK(!has_word(text, "inf") && !has_word(text, "nan"));
  const auto strict = core::strict_number(text, separator);
  FUZZ_CHECK(strict.has_value());
  FUZZ_CHECK(core::number_text(*strict, separator) == text);
  FUZZ_CHECK(core::leading_number(text, separator) == *strict);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char separator : {',', '.'}) {
    const double lenient = core::leading_number(text, separator);
    FUZZ_CHECK(!std::isnan(lenient));
    check_number_text(lenient, separator);

    const auto strict = core::strict_number(text, separator);
    if (strict) {
      FUZZ_CHECK(!std::isnan(*strict));
      check_number_text(*strict, separator);
    }
    const auto small = core::strict_small_int(text, separator);
    FUZZ_CHECK(small == (strict ? core::to_small_int(*strict) : std::nullopt));
    if (small) {
      FUZZ_CHECK(core::strict_small_int(core::small_int_text(*small), separator) == small);
    }
  }
  // The bytes as a value, whatever it is: huge, tiny, Inf or NaN.
  if (size >= sizeof(double)) {
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    check_number_text(value, ',');
    check_number_text(value, '.');
    if (const auto small = core::to_small_int(value)) FUZZ_CHECK(std::fabs(value - *small) <= 0.5);
  }
  if (size >= 2) {
    std::int16_t whole = 0;
    std::memcpy(&whole, data, sizeof whole);
    const std::string written = core::small_int_text(whole);
    for (const char separator : {',', '.'}) FUZZ_CHECK(core::strict_small_int(written, separator) == whole);
  }
  return 0;
}
