#include "CommaToDot.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace velkaro {
namespace {

std::string g_separator = ".";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The shape of a number in the text, found by one pass: where the mantissa's
// digits are and where the exponent is, up to the first character that
// does not fit.
struct NumberShape {
  bool negative = false;
  std::string_view intDigits;
  std::string_view fracDigits;
  bool hasExponent = false;
  bool negativeExponent = false;
  std::string_view expDigits;
};

NumberShape Scan(std::string_view s) {
  NumberShape shape;
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) shape.negative = s[i++] == '-';
  const std::size_t intStart = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  shape.intDigits = s.substr(intStart, i - intStart);
  if (i < s.size() && s[i] == '.') {
    const std::size_t fracStart = ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    shape.fracDigits = s.substr(fracStart, i - fracStart);
  }
  if (shape.intDigits.empty() && shape.fracDigits.empty()) return shape;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) negativeExponent = s[j++] == '-';
    const std::size_t expStart = j;
    while (j < s.size() && IsDigit(s[j])) ++j;
    if (j > expStart) {
      shape.hasExponent = true;
      shape.negativeExponent = negativeExponent;
      shape.expDigits = s.substr(expStart, j - expStart);
    }
  }
  return shape;
}

// Builds "digits.digitsE±n" for from_chars, which wants no sign or spaces.
// The exponent is clamped: past a few thousand every double has over- or
// underflowed already, and the clamp keeps the text short.
double Convert(const NumberShape& shape) {
  constexpr int kExponentClamp = 100000;
  int exponent = 0;
  for (char c : shape.expDigits) {
    exponent = exponent * 10 + (c - '0');
    if (exponent > kExponentClamp) {
      exponent = kExponentClamp;
      break;
    }
  }
  if (shape.negativeExponent) exponent = -exponent;

  std::string text;
  text.reserve(shape.intDigits.size() + shape.fracDigits.size() + 16);
  text.append(shape.intDigits.empty() ? std::string_view("0") : shape.intDigits);
  text.push_back('.');
  text.append(shape.fracDigits);
  text.push_back('0');
  text.push_back('e');
  std::array<char, 16> exp{};
  const auto expEnd = std::to_chars(exp.data(), exp.data() + exp.size(), exponent).ptr;
  text.append(exp.data(), expEnd);

  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone; tell overflow from underflow by
    // where the first significant digit stands.
    const auto digits = std::string(shape.intDigits) + std::string(shape.fracDigits);
    const auto first = digits.find_first_not_of('0');
    const long long magnitude =
        static_cast<long long>(shape.intDigits.size()) - static_cast<long long>(first) + exponent;
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return shape.negative ? -value : value;
}

// Rounds 18 significant digits to 4, halves up, on the decimal text itself.
struct Rounded {
  std::string digits;  // 1 to 4 digits, no trailing zeros
  int k = 0;           // the value is 0.digits x 10^k
};

Rounded RoundToFour(double magnitude) {
  std::array<char, 64> buf{};
  // d.ddddddddddddddddde±X: 18 significant digits, ties to even.
  const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude,
                                 std::chars_format::scientific, 17)
                       .ptr;
  const std::string_view s(buf.data(), static_cast<std::size_t>(end - buf.data()));
  std::string digits;
  digits.push_back(s[0]);
  digits.append(s.substr(2, 17));
  const auto ePos = s.find('e');
  int exponent = 0;
  std::from_chars(s.data() + ePos + (s[ePos + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);

  Rounded r;
  r.k = exponent + 1;
  r.digits = digits.substr(0, 4);
  if (digits[4] >= '5') {
    int i = 3;
    while (i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9') {
      r.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      r.digits = "1000";
      ++r.k;
    } else {
      ++r.digits[static_cast<std::size_t>(i)];
    }
  }
  while (r.digits.size() > 1 && r.digits.back() == '0') r.digits.pop_back();
  return r;
}

}  // namespace

double TextToReal(std::string_view text) {
  if (text.empty()) return 0;
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return Convert(Scan(text));
  std::string pointed(text);
  pointed[comma] = '.';
  return Convert(Scan(pointed));
}

std::string FormatValue(double value, std::string_view separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  const Rounded r = RoundToFour(std::fabs(value));
  const std::string_view sep = separator.empty() ? std::string_view(".") : separator;
  std::string out;
  if (value < 0) out.push_back('-');
  const int n = static_cast<int>(r.digits.size());
  if (r.k >= -3 && r.k <= 4) {
    if (r.k > 0) {
      out.append(r.digits.substr(0, static_cast<std::size_t>(std::min(n, r.k))));
      if (n < r.k) out.append(static_cast<std::size_t>(r.k - n), '0');
      if (n > r.k) {
        out.append(sep);
        out.append(r.digits.substr(static_cast<std::size_t>(r.k)));
      }
    } else {
      out.push_back('0');
      out.append(sep);
      out.append(static_cast<std::size_t>(-r.k), '0');
      out.append(r.digits);
    }
    return out;
  }
  out.push_back(r.digits[0]);
  if (n > 1) {
    out.append(sep);
    out.append(r.digits.substr(1));
  }
  out.push_back('E');
  const int exponent = r.k - 1;
  if (exponent < 0) out.push_back('-');
  std::array<char, 8> exp{};
  const auto end = std::to_chars(exp.data(), exp.data() + exp.size(), std::abs(exponent)).ptr;
  const std::string_view expText(exp.data(), static_cast<std::size_t>(end - exp.data()));
  if (expText.size() < 3) out.append(3 - expText.size(), '0');
  out.append(expText);
  return out;
}

std::string FormatValue(double value) { return FormatValue(value, g_separator); }

void SetDecimalSeparator(std::string_view separator) {
  g_separator = separator.empty() ? std::string(".") : std::string(separator);
}

std::string DecimalSeparator() { return g_separator; }

}  // namespace velkaro
