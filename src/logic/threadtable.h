#pragma once

// What the two thread-ending modules share: opening their table before
// anything else, the row lookup, and the extended-precision helpers.

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "recordfile.h"
#include "tablelayout.h"
#include "threadtypes.h"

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

// Written so that a NaN pitch is looked up, finds no row and writes nothing.
inline bool TableServes(double pitch) { return !(pitch <= 0 || pitch > 6); }

inline void Report(ResultSource* source, const ResultSource& what) {
  if (source) *source = what;
}

// The course both routines take: the table is opened first, so it must be
// there even when the formulas serve; pitches in (0, 6] are looked up, any
// other goes to the formulas.
template <std::size_t kRecordSize, typename Formulas, typename FromRow>
bool ComputeEnding(std::string_view table, double diameter, double pitch,
                   const ThreadChoices& choices, ThreadResults& results, ResultSource* source,
                   Formulas formulas, FromRow fromRow) {
  RecordFile file;
  file.Open(std::string(table), kRecordSize);
  if (!TableServes(pitch)) {
    formulas(diameter, pitch, choices, results);
    Report(source, {ResultSource::Origin::Formula, table, pitch});
    return true;
  }
  std::array<std::byte, kRecordSize> row{};
  if (!FindPitchRow(file, pitch, row)) {
    Report(source, {ResultSource::Origin::NoRow, table, pitch});
    return false;
  }
  fromRow(diameter, row, choices, results);
  Report(source, {ResultSource::Origin::Table, table, pitch});
  return true;
}

}  // namespace velkaro::detail
