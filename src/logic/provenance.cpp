#include "provenance.h"

#include "CommaToDot.h"
#include "formulas.h"

namespace velkaro {

std::string DescribeSource(const EndingAnswer& answer, const ThreadChoices& choices,
                           ResultField field) {
  using Origin = EndingAnswer::Origin;
  const std::string table(answer.table);
  const std::string pitch = "P = " + FormatValue(answer.pitch);
  if (answer.origin == Origin::NoRow) return "brak wiersza " + pitch + " w tabeli " + table;
  if (answer.origin == Origin::NoPitch) return "brak wartości dla P ≤ 0";
  if (!answer.Shown(field))
    return answer.origin == Origin::Formula ? "brak wzoru dla tego wariantu"
                                            : "brak wartości w tabeli " + table + ", " + pitch;
  std::string text;
  if (answer.origin == Origin::Formula)
    text = "wzór " + DescribeFormula(*FindFormula(choices.kind, field, choices)) + ", P > " +
           FormatValue(kTableMaxPitch) + " mm";
  else
    text = "tabela " + table + ", " + pitch;
  if (field == ResultField::UndercutDiameter)
    text += choices.kind == ThreadKind::External ? "; tolerancja h13" : "; tolerancja H13";
  return text;
}

}  // namespace velkaro
