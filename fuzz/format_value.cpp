// FormatValue on any double: its text must read back through TextToReal to
// the value rounded to four significant digits. The rounding is worked out
// here in whole numbers on the 18-digit expansion, apart from the
// formatter's own digit handling; the C library's locale-bound number
// functions are kept out of it, as everywhere in the project.

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "CommaToDot.h"

namespace {

[[noreturn]] void Fail(double value, const std::string& text, const char* why) {
  std::array<char, 40> shown{};
  const auto end = std::to_chars(shown.data(), shown.data() + shown.size(), value).ptr;
  std::cerr << "FormatValue(" << std::string(shown.data(), end) << ") = \"" << text << "\": " << why
            << '\n';
  std::abort();
}

std::string Whole(int n) {
  std::array<char, 16> buf{};
  return {buf.data(), std::to_chars(buf.data(), buf.data() + buf.size(), n).ptr};
}

// The value after rounding to 18 significant digits, then to 4 with halves
// going up, as a double.
double RoundedToFour(double magnitude) {
  std::array<char, 64> digits{};  // d.ddddddddddddddddde[+-]XX
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude,
                                 std::chars_format::scientific, 17)
                       .ptr;
  const char* e = std::strchr(digits.data(), 'e');
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
  const int firstFive = (digits[0] - '0') * 10000 + (digits[2] - '0') * 1000 +
                        (digits[3] - '0') * 100 + (digits[4] - '0') * 10 + (digits[5] - '0');
  int four = firstFive / 10 + (firstFive % 10 >= 5 ? 1 : 0);
  if (four == 10000) {
    four = 1000;
    ++exponent;
  }
  const std::string text = Whole(four) + "e" + Whole(exponent - 3);
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rounding up past the largest double overflows, as the text does.
  if (ec == std::errc::result_out_of_range) return HUGE_VAL;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(double)) return 0;
  double value;
  std::memcpy(&value, data, sizeof value);
  for (const char* separator : {",", "."}) {
    const std::string text = velkaro::FormatValue(value, separator);
    const double back = velkaro::TextToReal(text);
    if (std::isnan(value)) {
      if (text != "NAN") Fail(value, text, "NaN is not NAN");
      continue;
    }
    if (std::isinf(value)) {
      if (text != (value < 0 ? "-INF" : "INF")) Fail(value, text, "infinity is not INF");
      continue;
    }
    if (value == 0) {
      if (text != "0") Fail(value, text, "zero is not 0");
      continue;
    }
    const double expected = std::copysign(RoundedToFour(std::fabs(value)), value);
    if (back != expected) Fail(value, text, "does not read back as the rounded value");
  }
  return 0;
}
