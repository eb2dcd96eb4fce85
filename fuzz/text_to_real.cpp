// TextToReal on any bytes: it must give a value, never fail or read past
// the text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "CommaToDot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  volatile double value = velkaro::TextToReal(text);
  (void)value;
  return 0;
}
