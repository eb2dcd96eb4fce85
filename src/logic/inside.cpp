#include "inside.h"

#include "threadtable.h"

namespace velkaro {

namespace col = layout::internal;
using detail::Times;

namespace {

// The thread clearance e of the formulas is a whole number of millimetres,
// halves to the even neighbour; the long clearance 7 P is kept as it is.
double RoundedTimes(long double factor, double p) {
  return static_cast<double>(std::nearbyint(factor * p));
}

void FromFormulas(double d, double p, const ThreadChoices& choices, ThreadResults& out) {
  switch (choices.runOut) {
    case VariantLength::Normal: out.runOutLength = Times(2.0L, p); break;
    case VariantLength::Short: out.runOutLength = Times(1.5L, p); break;
    case VariantLength::Long: out.runOutLength = Times(4.0L, p); break;
  }
  switch (choices.aef) {
    case VariantLength::Normal:
      out.runOutDistance = RoundedTimes(4.66L, p);
      out.f1 = Times(4.0L, p);
      out.f2 = Times(5.0L, p);
      break;
    case VariantLength::Short:
      out.runOutDistance = RoundedTimes(2.16L, p);
      out.f1 = Times(3.0L, p);
      out.f2 = Times(3.41L, p);
      break;
    case VariantLength::Long:
      out.runOutDistance = Times(7.0L, p);
      out.f1 = Times(4.0L, p);
      out.f2 = Times(5.0L, p);
      break;
  }
  out.undercutDiameter = static_cast<double>(d + detail::ProfileDepth(p));
  out.r = 3.2;
}

void FromRow(double d, std::span<const std::byte> row, const ThreadChoices& choices,
             ThreadResults& out) {
  const auto at = [&](col::Column c) { return layout::RealAt(row, col::Offset(c)); };
  switch (choices.runOut) {
    case VariantLength::Normal: out.runOutLength = at(col::YNormal); break;
    case VariantLength::Short: out.runOutLength = at(col::YShort); break;
    case VariantLength::Long: out.runOutLength = at(col::YLong); break;
  }
  // The short undercut is form D; normal and long share form C.
  const bool shortForm = choices.aef == VariantLength::Short;
  switch (choices.aef) {
    case VariantLength::Normal: out.runOutDistance = at(col::ENormal); break;
    case VariantLength::Short: out.runOutDistance = at(col::EShort); break;
    case VariantLength::Long: out.runOutDistance = at(col::ELong); break;
  }
  out.f1 = at(shortForm ? col::F1Short : col::F1Normal);
  out.f2 = at(shortForm ? col::F2Short : col::F2Normal);
  out.undercutDiameter = static_cast<double>(static_cast<long double>(d) + at(col::DfDiff));
  out.r = at(col::R);
}

}  // namespace

bool InsideDimensions(double diameter, double pitch, const ThreadChoices& choices,
                      ThreadResults& results, ResultSource* source) {
  return detail::ComputeEnding<col::kRecordSize>(layout::InternalTable().fileName, diameter, pitch,
                                                 choices, results, source, FromFormulas, FromRow);
}

}  // namespace velkaro
