#include "shown/provenance.h"
#include "shown/showncase.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace velkaro {
namespace {

using F = ResultField;
using O = EndingAnswer::Origin;
using V = VariantLength;

constexpr ThreadChoices kBolt{ThreadKind::External, EndingKind::RunOut, V::Normal, V::Normal};
constexpr ThreadChoices kNutShort{ThreadKind::Internal, EndingKind::RunOut, V::Short, V::Short};

// An answer for an M12 (unless `diameter` says) that wrote `value` into `field`.
EndingAnswer Answer(O origin, const char* table, double pitch, F field, double value,
                    double diameter = 12) {
  EndingAnswer answer;
  answer.origin = origin;
  answer.table = table;
  answer.diameter = diameter;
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
       "tabela gw_zewn.dan, P = 1,5; tolerancja h13: 9,48 … 9,7 mm"},
      // The finer grade up to d = 3 mm; the width by the diameter itself.
      {Answer(O::Table, "gw_zewn.dan", 0.5, F::UndercutDiameter, 2.2, 3), kBolt,
       F::UndercutDiameter, "tabela gw_zewn.dan, P = 0,5; tolerancja h12: 2,1 … 2,2 mm"},
      {Answer(O::Table, "gw_zewn.dan", 0.5, F::UndercutDiameter, 3.2, 4), kBolt,
       F::UndercutDiameter, "tabela gw_zewn.dan, P = 0,5; tolerancja h13: 3,02 … 3,2 mm"},
      {Answer(O::Table, "gw_zewn.dan", 6, F::UndercutDiameter, 101.7, 110), kBolt,
       F::UndercutDiameter, "tabela gw_zewn.dan, P = 6; tolerancja h13: 101,16 … 101,7 mm"},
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
       F::UndercutDiameter,
       "wzór D + 7·√3·P/8, P > 6 mm; tolerancja H13 (klasa przeniesiona z zakresu normy): "
       "64,12 … 64,58 mm"},
      // Taken as shown: the limits of the four digits on the drawing.
      {Answer(O::Formula, "gw_zewn.dan", 8, F::UndercutDiameter, 67.8756, 80), kBolt,
       F::UndercutDiameter,
       "wzór d − 7·√3·P/8, P > 6 mm; tolerancja h13 (klasa przeniesiona z zakresu normy): "
       "67,42 … 67,88 mm"},
      // Beyond the sizes of the grade table, the class alone.
      {Answer(O::Formula, "gw_wewn.dan", 8, F::UndercutDiameter, 612.1, 600), kNutShort,
       F::UndercutDiameter,
       "wzór D + 7·√3·P/8, P > 6 mm; tolerancja H13 (klasa przeniesiona z zakresu normy)"},
  };
  const TextStyle comma{.separator = ","};
  for (const auto& c : cases)
    EXPECT_EQ(DescribeSource(c.answer, c.choices, c.field, comma), c.text);
}

// The same answer with the standard of `field` known, as the sources file
// beside the tables gives it.
EndingAnswer WithSource(EndingAnswer answer, F field, ValueSource source) {
  answer.sources.emplace();
  (*answer.sources)[static_cast<std::size_t>(field)] = std::move(source);
  return answer;
}

// The standard of a value as the sources file names it.
ValueSource Source(std::string standard, std::string document, std::string note = {}) {
  ValueSource s;
  s.standard = std::move(standard);
  s.document = std::move(document);
  s.note = std::move(note);
  return s;
}

const ValueSource kGbt3 =
    Source("GB/T 3-1997", "GB/T 3-1997", "wartości DIN 76-1 nie znaleziono w publicznym źródle");
const ValueSource kFormC = Source("DIN 76-1, forma C", "DIN 76-1");
const ValueSource kIso3508 = Source("ISO 3508", "ISO 3508");
ValueSource Disputed(ValueSource s, double other) {
  s.otherReading = other;
  s.otherSays = "inny przedruk normy podaje";
  return s;
}
ValueSource LeftOut(ValueSource s, const char* what) {
  s.missingFrom = s.document;
  s.missing = what;
  return s;
}
ValueSource NotFound(ValueSource s, const char* what) {
  s = LeftOut(std::move(s), what);
  s.missingNotFound = true;
  return s;
}
ValueSource Unverified(ValueSource s) {
  s.unverified = "jedyne źródło ją wycofało";
  return s;
}

TEST(DescribeSource, NamesTheStandardWhenTheSourcesAreKnown) {
  const double nan = std::nan("");
  const ThreadChoices nut{ThreadKind::Internal, EndingKind::Undercut, V::Normal, V::Short};
  const ValueSource kIso4755 = Source("ISO 4755", "ISO 4755");
  const Case cases[] = {
      {WithSource(Answer(O::Table, "gw_wewn.dan", 1.5, F::F2, 7.8), F::F2, kFormC), nut, F::F2,
       "DIN 76-1, forma C; P = 1,5 (gw_wewn.dan)"},
      {WithSource(Answer(O::Table, "gw_wewn.dan", 1.5, F::RunOutLength, 6), F::RunOutLength, kGbt3),
       nut, F::RunOutLength,
       "GB/T 3-1997 (wartości DIN 76-1 nie znaleziono w publicznym źródle); P = 1,5 "
       "(gw_wewn.dan)"},
      {WithSource(Answer(O::Table, "gw_zewn.dan", 1.5, F::RunOutLength, 3.8), F::RunOutLength,
                  kIso3508),
       kBolt, F::RunOutLength, "ISO 3508; P = 1,5 (gw_zewn.dan)"},
      // The tolerance comes first, then a dispute, then a doubt.
      {WithSource(Answer(O::Table, "gw_wewn.dan", 1.5, F::UndercutDiameter, 12.5),
                  F::UndercutDiameter, kFormC),
       nut, F::UndercutDiameter,
       "DIN 76-1, forma C; P = 1,5 (gw_wewn.dan); tolerancja H13: 12,5 … 12,77 mm"},
      // A disputed difference is told as the diameter it would give.
      {[] {
         auto a = WithSource(Answer(O::Table, "gw_wewn.dan", 0.45, F::UndercutDiameter, 2.7, 2.5),
                             F::UndercutDiameter, Disputed(kFormC, 0.3));
         a.plusDiameter[static_cast<std::size_t>(F::UndercutDiameter)] = true;
         return a;
       }(),
       nut, F::UndercutDiameter,
       "DIN 76-1, forma C; P = 0,45 (gw_wewn.dan); tolerancja H13: 2,7 … 2,84 mm; wartość "
       "sporna: 2,7 mm; inny przedruk normy podaje 2,8 mm"},
      {WithSource(Answer(O::Table, "gw_wewn.dan", 1.5, F::F1, 3.8), F::F1,
                  Unverified(Disputed(kFormC, 3))),
       nut, F::F1,
       "DIN 76-1, forma C; P = 1,5 (gw_wewn.dan); wartość sporna: 3,8 mm; inny przedruk normy "
       "podaje 3 mm; wartość niepotwierdzona: jedyne źródło ją wycofało"},
      {WithSource(Answer(O::Table, "gw_wewn.dan", 0.75, F::F2, nan), F::F2,
                  NotFound(kFormC, "podcięcia formy D")),
       nut, F::F2,
       "nie znaleziono w publicznym źródle podcięcia formy D według DIN 76-1 dla P = 0,75"},
      // A doubt of an empty cell is no doubt.
      {WithSource(Answer(O::Table, "gw_wewn.dan", 0.75, F::F1, nan), F::F1, Unverified(kFormC)),
       nut, F::F1, "brak wartości w tabeli gw_wewn.dan, P = 0,75"},
      {WithSource(Answer(O::Table, "gw_wewn.dan", 1.75, F::F2, 6.4), F::F2, Disputed(kFormC, 6.1)),
       nut, F::F2,
       "DIN 76-1, forma C; P = 1,75 (gw_wewn.dan); wartość sporna: 6,4 mm; inny przedruk normy "
       "podaje 6,1 mm"},
      {WithSource(Answer(O::Table, "gw_zewn.dan", 0.2, F::UndercutDiameter, nan),
                  F::UndercutDiameter, LeftOut(kIso4755, "podcięcia")),
       kBolt, F::UndercutDiameter, "ISO 4755 nie podaje podcięcia dla P = 0,2"},
      // An empty cell with no reason given, and a value of another field.
      {WithSource(Answer(O::Table, "gw_zewn.dan", 0.2, F::F1, nan), F::F1, kIso4755), kBolt, F::F1,
       "brak wartości w tabeli gw_zewn.dan, P = 0,2"},
      {WithSource(Answer(O::Table, "gw_zewn.dan", 1.5, F::R, 0.8), F::F1, kIso4755), kBolt, F::R,
       "tabela gw_zewn.dan, P = 1,5"},
      // Beyond the tables the formulas still say they are ours.
      {WithSource(Answer(O::Formula, "gw_wewn.dan", 8, F::RunOutLength, 12), F::RunOutLength,
                  kGbt3),
       kNutShort, F::RunOutLength, "wzór 1,5·P, P > 6 mm"},
  };
  const TextStyle comma{.separator = ","};
  for (const auto& c : cases)
    EXPECT_EQ(DescribeSource(c.answer, c.choices, c.field, comma), c.text);
}

TEST(StandardsOf, ListsTheDocumentsOfTheShownValuesOnce) {
  EndingAnswer answer = Answer(O::Table, "gw_wewn.dan", 1.5, F::RunOutLength, 6);
  // The documents as the copy line lists them, from the ending's fields.
  const auto standards = [&answer] {
    const auto fields = ShownFieldsOf(answer, kNutShort, EndingKind::RunOut, TextStyle{});
    std::vector<const ShownField*> shown;
    for (const auto& f : fields) shown.push_back(&f);
    return StandardsOf(shown);
  };
  EXPECT_EQ(standards(), "");  // the sources not known
  answer = WithSource(answer, F::RunOutLength, kGbt3);
  (*answer.sources)[static_cast<std::size_t>(F::RunOutDistance)] = Source("DIN 76-1", "DIN 76-1");
  answer.values.runOutDistance = 7.3;
  answer.written[static_cast<std::size_t>(F::RunOutDistance)] = true;
  EXPECT_EQ(standards(), "DIN 76-1, GB/T 3-1997");
  (*answer.sources)[static_cast<std::size_t>(F::RunOutLength)] = kFormC;
  EXPECT_EQ(standards(), "DIN 76-1");
  answer.values.runOutDistance = std::nan("");  // an empty cell rests on no standard
  EXPECT_EQ(standards(), "DIN 76-1");
  answer.values.runOutLength = std::nan("");
  EXPECT_EQ(standards(), "");
}

}  // namespace
}  // namespace velkaro
