// FormatValue on any double: its text must read back through TextToReal to
// the value rounded to four significant digits, worked out here on the C
// library's own 18-digit expansion (the fuzzer never sets a locale).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CommaToDot.h"

namespace {

[[noreturn]] void Fail(double value, const std::string& text, const char* why) {
  std::fprintf(stderr, "FormatValue(%.17g) = \"%s\": %s\n", value, text.c_str(), why);
  std::abort();
}

// The value after rounding to 18 significant digits, then to 4 with halves
// going up, as a double.
double RoundedToFour(double magnitude) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.17e", magnitude);  // d.ddd...e+XX
  int exponent = std::atoi(std::strchr(digits, 'e') + 1);
  int firstFive = (digits[0] - '0') * 10000 + (digits[2] - '0') * 1000 + (digits[3] - '0') * 100 +
                  (digits[4] - '0') * 10 + (digits[5] - '0');
  int four = firstFive / 10 + (firstFive % 10 >= 5 ? 1 : 0);
  if (four == 10000) {
    four = 1000;
    ++exponent;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%de%d", four, exponent - 3);
  return std::strtod(text, nullptr);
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
