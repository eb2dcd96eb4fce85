#pragma once

// What the two thread-ending modules share: opening their table before
// anything else, the row lookup, and the extended-precision helpers.

#include <cmath>
#include <span>
#include <string>

#include "recordfile.h"
#include "tablelayout.h"

namespace velkaro::detail {

// The row of `table` whose pitch equals `pitch` exactly, copied into
// `record`; false when no row has it. The file is opened by the caller's
// `file` so that a missing table fails even before a formula is used.
inline bool FindPitchRow(RecordFile& file, double pitch, std::span<std::byte> record) {
  bool found = false;
  ScanRecords(file, record, [&](auto row) {
    found = layout::RealAt(row, 0) == pitch;
    return !found;
  });
  return found;
}

// The depth of the basic thread profile, 7 sqrt(3) P / 8, formed in extended
// precision in the order the formula is written, and only then stored.
inline long double ProfileDepth(double pitch) {
  const long double sqrt3x7 = std::sqrt(3.0L) * 7.0L;
  return sqrt3x7 * pitch / 8.0L;
}

inline double Times(long double factor, double pitch) {
  return static_cast<double>(factor * pitch);
}

inline bool TableServes(double pitch) { return pitch > 0 && pitch <= 6; }

}  // namespace velkaro::detail
