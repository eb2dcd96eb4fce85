// The table tool's CSV reader on any text, as each of the three tables:
// what it takes, written back as CSV and read again, gives the same records,
// and writing those gives the same text. A refusal is allowed; anything else
// ends the fuzzer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "csvtable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace tables = velkaro::tables;
  namespace layout = velkaro::layout;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto* table :
       {&layout::SizeTable(), &layout::ExternalTable(), &layout::InternalTable()}) {
    tables::Records records;
    try {
      records = tables::ParseCsv(*table, text, "fuzz.csv");
    } catch (const tables::TableError&) {
      continue;
    }
    // Whatever the reader took, the writer must carry, and the reader take again.
    const std::string csv = tables::DumpCsv(*table, records, "fuzz.dan");
    const tables::Records again = tables::ParseCsv(*table, csv, "fuzz.csv");
    if (again != records || tables::DumpCsv(*table, again, "fuzz.dan") != csv) std::abort();
  }
  return 0;
}
