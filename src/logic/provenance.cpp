#include "provenance.h"

#include <array>
#include <cmath>

#include "CommaToDot.h"

namespace velkaro {
namespace {

std::size_t Index(VariantLength v) { return static_cast<std::size_t>(v); }

// A formula as "factor·P", its factor written with the user's separator.
std::string Times(double factor) { return FormatValue(factor) + "·P"; }

std::string ExternalFormula(ResultField field, const ThreadChoices& c) {
  switch (field) {
    case ResultField::RunOutLength: return Times(c.runOut == VariantLength::Short ? 1.25 : 2.5);
    case ResultField::RunOutDistance: return Times(std::array{3.0, 2.0, 4.0}[Index(c.aef)]);
    case ResultField::UndercutDiameter: return "d − 7·√3·P/8";
    case ResultField::F1: return FormatValue(11);
    case ResultField::F2: return Times(3);
    case ResultField::R: return FormatValue(3.2);
  }
  return {};
}

std::string InternalFormula(ResultField field, const ThreadChoices& c) {
  const bool shortForm = c.aef == VariantLength::Short;
  switch (field) {
    case ResultField::RunOutLength: return Times(std::array{2.0, 1.5, 4.0}[Index(c.runOut)]);
    case ResultField::RunOutDistance:
      if (c.aef == VariantLength::Long) return Times(7);
      return Times(shortForm ? 2.16 : 4.66) + " zaokrąglone do całości";
    case ResultField::UndercutDiameter: return "D + 7·√3·P/8";
    case ResultField::F1: return Times(shortForm ? 3 : 4);
    case ResultField::F2: return Times(shortForm ? 3.41 : 5);
    case ResultField::R: return FormatValue(3.2);
  }
  return {};
}

}  // namespace

std::string DescribeSource(const ResultSource& source, const ThreadChoices& choices,
                           ResultField field, double value) {
  const std::string table(source.table);
  const std::string pitch = "P = " + FormatValue(source.pitch);
  std::string text;
  switch (source.origin) {
    case ResultSource::Origin::NoRow: return "brak wiersza " + pitch + " w tabeli " + table;
    case ResultSource::Origin::Formula:
      if (!(source.pitch > 0)) return "brak wartości dla P ≤ 0";
      text = "wzór " +
             (choices.kind == ThreadKind::External ? ExternalFormula(field, choices)
                                                   : InternalFormula(field, choices)) +
             ", P > " + FormatValue(6) + " mm";
      break;
    case ResultSource::Origin::Table:
      if (std::isnan(value)) return "brak wartości w tabeli " + table + ", " + pitch;
      text = "tabela " + table + ", " + pitch;
      break;
  }
  if (field == ResultField::UndercutDiameter)
    text += choices.kind == ThreadKind::External ? "; tolerancja h13" : "; tolerancja H13";
  return text;
}

}  // namespace velkaro
