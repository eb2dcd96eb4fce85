// ReadDesignation on any bytes, as a designer may paste them into the
// page's field: it must answer, never fail or read past the text. What it
// accepts is a size and perhaps a pitch, each digits with at most one
// comma or point, that read back the same when written plainly again; and
// any text gets a message, accepted or not.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "shown/designation.h"
#include "text/CommaToDot.h"

namespace {

[[noreturn]] void Fail(std::string_view text, const char* why) {
  std::cerr << "ReadDesignation(\"" << text << "\"): " << why << '\n';
  std::abort();
}

bool PlainNumber(std::string_view number) {
  if (number.empty() || number.front() < '0' || number.front() > '9') return false;
  if (number.back() < '0' || number.back() > '9') return false;
  if (number.find_first_not_of("0123456789,.") != std::string_view::npos) return false;
  return number.find_first_of(",.") == number.find_last_of(",.");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = velkaro::ReadDesignation(text);
  if (!read) {
    if (velkaro::DesignationFault(text, read, {}, velkaro::Language::Polish).empty())
      Fail(text, "refused without a message");
    return 0;
  }
  if (!PlainNumber(read->sizeText)) Fail(text, "a size that is no plain number");
  if (read->pitch.has_value() == read->pitchText.empty()) Fail(text, "a pitch and its text differ");
  if (read->pitch && !PlainNumber(read->pitchText)) Fail(text, "a pitch that is no plain number");
  const std::string again =
      "M" + read->sizeText + (read->pitch ? "x" + read->pitchText : std::string());
  const auto reread = velkaro::ReadDesignation(again);
  if (!reread || reread->sizeText != read->sizeText || reread->pitchText != read->pitchText ||
      reread->size != read->size || reread->pitch != read->pitch)
    Fail(text, "does not read back the same when written plainly");
  if (velkaro::DesignationFault(text, read, {}, velkaro::Language::Polish).empty())
    Fail(text, "an unlisted size unnamed");
  return 0;
}
