#include "provenance.h"

#include <cmath>

#include <gtest/gtest.h>

#include "separator.h"

namespace velkaro {
namespace {

using F = ResultField;
using O = EndingAnswer::Origin;
using V = VariantLength;

constexpr ThreadChoices kBolt{ThreadKind::External, EndingKind::RunOut, V::Normal, V::Normal};
constexpr ThreadChoices kNutShort{ThreadKind::Internal, EndingKind::RunOut, V::Short, V::Short};

// An answer that wrote `value` into `field`.
EndingAnswer Answer(O origin, const char* table, double pitch, F field, double value) {
  EndingAnswer answer;
  answer.origin = origin;
  answer.table = table;
  answer.pitch = pitch;
  ValueOf(answer.values, field) = value;
  answer.written[static_cast<std::size_t>(field)] = origin != O::NoRow;
  return answer;
}

struct Case {
  EndingAnswer answer;
  ThreadChoices choices;
  F field;
  const char* text;
};

TEST(DescribeSource, NamesTheRowTheFormulaOrWhyThereIsNoValue) {
  const double nan = std::nan("");
  const Case cases[] = {
      {Answer(O::Table, "gw_zewn.dan", 1.5, F::RunOutLength, 3.8), kBolt, F::RunOutLength,
       "tabela gw_zewn.dan, P = 1,5"},
      {Answer(O::Table, "gw_zewn.dan", 1.5, F::UndercutDiameter, 9.7), kBolt, F::UndercutDiameter,
       "tabela gw_zewn.dan, P = 1,5; tolerancja h13"},
      {Answer(O::Table, "gw_zewn.dan", 0.2, F::UndercutDiameter, nan), kBolt, F::UndercutDiameter,
       "brak wartości w tabeli gw_zewn.dan, P = 0,2"},
      {Answer(O::NoRow, "gw_wewn.dan", 0.9, F::F1, 1), kNutShort, F::F1,
       "brak wiersza P = 0,9 w tabeli gw_wewn.dan"},
      {Answer(O::NoPitch, "gw_zewn.dan", 0, F::R, 3.2), kBolt, F::R, "brak wartości dla P ≤ 0"},
      {Answer(O::NoPitch, "gw_zewn.dan", -8, F::R, 3.2), kBolt, F::R, "brak wartości dla P ≤ 0"},
      {Answer(O::Formula, "gw_wewn.dan", 8, F::RunOutLength, 12), kNutShort, F::RunOutLength,
       "wzór 1,5·P, P > 6 mm"},
      {Answer(O::Formula, "gw_wewn.dan", 8, F::RunOutDistance, 17), kNutShort, F::RunOutDistance,
       "wzór 2,16·P zaokrąglone do całości, P > 6 mm"},
      {Answer(O::Formula, "gw_wewn.dan", 8, F::F2, 27.28), kNutShort, F::F2,
       "wzór 3,41·P, P > 6 mm"},
      {Answer(O::Formula, "gw_wewn.dan", 8, F::UndercutDiameter, 64.12), kNutShort,
       F::UndercutDiameter, "wzór D + 7·√3·P/8, P > 6 mm; tolerancja H13"},
  };
  const test::WithSeparator comma(",");
  for (const auto& c : cases) EXPECT_EQ(DescribeSource(c.answer, c.choices, c.field), c.text);
}

}  // namespace
}  // namespace velkaro
