#include "tables/inside.h"

#include <utility>

#include "tables/threadtable.h"

namespace velkaro {
namespace {

using F = ResultField;
using V = VariantLength;

using enum InternalColumn;

// The short undercut is form D; normal and long share form C, so the long
// variant reads the normal f1 and f2.
constexpr RowTerm kRowTerms[] = {
    {F::RunOutLength, kByRunOut, V::Normal, Index(YNormal)},
    {F::RunOutLength, kByRunOut, V::Short, Index(YShort)},
    {F::RunOutLength, kByRunOut, V::Long, Index(YLong)},
    {F::RunOutDistance, kByAef, V::Normal, Index(ENormal)},
    {F::RunOutDistance, kByAef, V::Short, Index(EShort)},
    {F::RunOutDistance, kByAef, V::Long, Index(ELong)},
    {F::F1, kByAef, V::Normal, Index(F1Normal)},
    {F::F1, kByAef, V::Short, Index(F1Short)},
    {F::F1, kByAef, V::Long, Index(F1Normal)},
    {F::F2, kByAef, V::Normal, Index(F2Normal)},
    {F::F2, kByAef, V::Short, Index(F2Short)},
    {F::F2, kByAef, V::Long, Index(F2Normal)},
    {F::UndercutDiameter, kAnyVariant, V::Normal, Index(DfDiff), true},
    {F::R, kAnyVariant, V::Normal, Index(R)},
};

// The undercut's width columns by the form of DIN 76-1 they are.
constexpr std::pair<InternalColumn, char> kUndercutForms[] = {{F2Normal, 'C'}, {F2Short, 'D'}};

}  // namespace

EndingAnswer InsideDimensions(double diameter, double pitch, const ThreadChoices& choices,
                              ThreadResults& results, const TextStyle& style) {
  return ComputeEnding(InternalTable(), ThreadKind::Internal, kRowTerms, diameter, pitch, choices,
                       results, style);
}

char InsideUndercutForm(VariantLength aef) {
  for (const auto& term : kRowTerms)
    if (term.field == F::F2 && term.variant == aef)
      for (const auto& [column, form] : kUndercutForms)
        if (Index(column) == term.column) return form;
  return 'C';
}

}  // namespace velkaro
