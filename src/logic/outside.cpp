#include "outside.h"

#include "threadtable.h"

namespace velkaro {

namespace col = layout::external;
using detail::Times;

namespace {

void FromFormulas(double d, double p, const ThreadChoices& choices, ThreadResults& out) {
  if (choices.runOut == VariantLength::Normal) out.runOutLength = Times(2.5L, p);
  if (choices.runOut == VariantLength::Short) out.runOutLength = Times(1.25L, p);
  switch (choices.aef) {
    case VariantLength::Normal: out.runOutDistance = Times(3.0L, p); break;
    case VariantLength::Short: out.runOutDistance = Times(2.0L, p); break;
    case VariantLength::Long: out.runOutDistance = Times(4.0L, p); break;
  }
  out.undercutDiameter = static_cast<double>(d - detail::ProfileDepth(p));
  out.f1 = 11;
  out.f2 = Times(3.0L, p);
  out.r = 3.2;
}

void FromRow(double d, std::span<const std::byte> row, const ThreadChoices& choices,
             ThreadResults& out) {
  const auto at = [&](col::Column c) { return layout::RealAt(row, col::Offset(c)); };
  if (choices.runOut == VariantLength::Normal) out.runOutLength = at(col::XNormal);
  if (choices.runOut == VariantLength::Short) out.runOutLength = at(col::XShort);
  switch (choices.aef) {
    case VariantLength::Normal: out.runOutDistance = at(col::ANormal); break;
    case VariantLength::Short: out.runOutDistance = at(col::AShort); break;
    case VariantLength::Long: out.runOutDistance = at(col::ALong); break;
  }
  out.undercutDiameter = static_cast<double>(static_cast<long double>(d) + at(col::DfDiff));
  out.f1 = at(col::F1);
  out.f2 = at(col::F2);
  out.r = at(col::R);
}

}  // namespace

bool OutsideDimensions(double diameter, double pitch, const ThreadChoices& choices,
                       ThreadResults& results, ResultSource* source) {
  return detail::ComputeEnding<col::kRecordSize>(layout::ExternalTable().fileName, diameter, pitch,
                                                 choices, results, source, FromFormulas, FromRow);
}

}  // namespace velkaro
