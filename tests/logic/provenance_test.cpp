#include "provenance.h"

#include <cmath>

#include <gtest/gtest.h>

#include "CommaToDot.h"

namespace velkaro {
namespace {

using F = ResultField;
using O = ResultSource::Origin;
using V = VariantLength;

struct Case {
  ResultSource source;
  ThreadChoices choices;
  F field;
  double value;
  const char* text;
};

constexpr ThreadChoices kBolt{ThreadKind::External, EndingKind::RunOut, V::Normal, V::Normal};
constexpr ThreadChoices kNutShort{ThreadKind::Internal, EndingKind::RunOut, V::Short, V::Short};

TEST(DescribeSource, NamesTheRowTheFormulaOrWhyThereIsNoValue) {
  const double nan = std::nan("");
  const Case cases[] = {
      {{O::Table, "gw_zewn.dan", 1.5}, kBolt, F::RunOutLength, 3.8, "tabela gw_zewn.dan, P = 1,5"},
      {{O::Table, "gw_zewn.dan", 1.5},
       kBolt,
       F::UndercutDiameter,
       9.7,
       "tabela gw_zewn.dan, P = 1,5; tolerancja h13"},
      {{O::Table, "gw_zewn.dan", 0.2},
       kBolt,
       F::UndercutDiameter,
       nan,
       "brak wartości w tabeli gw_zewn.dan, P = 0,2"},
      {{O::NoRow, "gw_wewn.dan", 0.9},
       kNutShort,
       F::F1,
       1,
       "brak wiersza P = 0,9 w tabeli gw_wewn.dan"},
      {{O::Formula, "gw_zewn.dan", 0}, kBolt, F::R, 3.2, "brak wartości dla P ≤ 0"},
      {{O::Formula, "gw_zewn.dan", -8}, kBolt, F::R, 3.2, "brak wartości dla P ≤ 0"},
      {{O::Formula, "gw_wewn.dan", 8}, kNutShort, F::RunOutLength, 12, "wzór 1,5·P, P > 6 mm"},
      {{O::Formula, "gw_wewn.dan", 8},
       kNutShort,
       F::RunOutDistance,
       17,
       "wzór 2,16·P zaokrąglone do całości, P > 6 mm"},
      {{O::Formula, "gw_wewn.dan", 8}, kNutShort, F::F2, 27.28, "wzór 3,41·P, P > 6 mm"},
      {{O::Formula, "gw_wewn.dan", 8},
       kNutShort,
       F::UndercutDiameter,
       64.12,
       "wzór D + 7·√3·P/8, P > 6 mm; tolerancja H13"},
  };
  const std::string separator = DecimalSeparator();
  SetDecimalSeparator(",");
  for (const auto& c : cases)
    EXPECT_EQ(DescribeSource(c.source, c.choices, c.field, c.value), c.text);
  SetDecimalSeparator(separator);
}

}  // namespace
}  // namespace velkaro
