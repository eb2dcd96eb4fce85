#include "gwinty.h"

#include "CommaToDot.h"
#include "recordfile.h"
#include "tablelayout.h"

namespace velkaro {

namespace sizes = layout::sizes;

std::vector<std::string> LoadDiameters() {
  std::array<std::byte, sizes::kRecordSize> record{};
  std::vector<std::string> list;
  ScanRecords(std::string(layout::SizeTable().fileName), record, [&](auto r) {
    list.push_back(FormatValue(layout::RealAt(r, sizes::kDiameter)));
    return true;
  });
  return list;
}

std::vector<std::string> LoadPitches(double diameter) {
  std::array<std::byte, sizes::kRecordSize> record{};
  std::vector<std::string> list;
  ScanRecords(std::string(layout::SizeTable().fileName), record, [&](auto r) {
    if (layout::RealAt(r, sizes::kDiameter) != diameter) return true;
    list.push_back(FormatValue(layout::RealAt(r, sizes::kFirstPitch)));
    for (std::size_t i = 0; i < sizes::kFinePitches.size(); ++i)
      if (sizes::FlagSet(r, i)) list.emplace_back(sizes::kFinePitches[i].text);
    return false;
  });
  return list;
}

}  // namespace velkaro
