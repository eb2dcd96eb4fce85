// The drawings of a shown case, from cases built by hand as a face builds
// them; the values of M12×1,5 are ISO 4755's and DIN 76-1's. The geometry
// is read back by ezdxf in tests/tools/drawings_check.py; here, what the
// writer promises whatever reads it.

#include "drawing/casedrawing.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shown/showncase.h"

namespace velkaro {
namespace {

using F = ResultField;
using K = ThreadKind;
using E = EndingKind;
using V = VariantLength;

DrawingCase BoltUndercut() {
  DrawingCase drawn;
  drawn.kind = K::External;
  drawn.ending = E::Undercut;
  drawn.size = 12;
  drawn.pitch = 1.5;
  drawn.sizeText = "12";
  drawn.pitchText = "1,5";
  drawn.fields = {{F::UndercutDiameter, "df", "9,7 mm", 9.7},
                  {F::F1, "f1", "2,5 mm", 2.5},
                  {F::F2, "f2", "4,5 mm", 4.5},
                  {F::R, "R", "0,8 mm", 0.8}};
  drawn.note =
      "M12×1,5 gwint zewnętrzny, podcięcie: df = 9,7 mm; f1 = 2,5 mm; f2 = 4,5 mm; "
      "R = 0,8 mm (ISO 4755)";
  return drawn;
}

DrawingCase NutRunOut(V runOut, V aef) {
  DrawingCase drawn;
  drawn.kind = K::Internal;
  drawn.ending = E::RunOut;
  drawn.runOut = runOut;
  drawn.aef = aef;
  drawn.size = 8;
  drawn.pitch = 1.25;
  drawn.sizeText = "8";
  drawn.pitchText = "1,25";
  drawn.fields = {{F::RunOutLength, "y", "-", std::nullopt},
                  {F::RunOutDistance, "e", "6,2 mm", 6.2}};
  drawn.note = "M8×1,25 gwint wewnętrzny, wyjście długie: y = -; e = 6,2 mm";
  return drawn;
}

TEST(DrawingFileName, NamesTheCaseInPlainLettersWithTheVariantsThatMatter) {
  auto nutUndercut = BoltUndercut();
  nutUndercut.kind = K::Internal;
  nutUndercut.aef = V::Long;
  auto boltShort = BoltUndercut();
  boltShort.aef = V::Short;  // changes no value of a bolt's undercut
  const struct {
    DrawingCase drawn;
    const char* extension;
    const char* name;
  } cases[] = {
      {BoltUndercut(), "dxf", "M12x1,5-zewnetrzny-podciecie.dxf"},
      {boltShort, "svg", "M12x1,5-zewnetrzny-podciecie.svg"},
      {nutUndercut, "dxf", "M12x1,5-wewnetrzny-podciecie-dlugie.dxf"},
      {NutRunOut(V::Short, V::Normal), "svg", "M8x1,25-wewnetrzny-wyjscie-krotkie.svg"},
      {NutRunOut(V::Long, V::Short), "dxf", "M8x1,25-wewnetrzny-wyjscie-dlugie-krotkie.dxf"},
  };
  for (const auto& c : cases) EXPECT_EQ(DrawingFileName(c.drawn, c.extension), c.name);
  auto arabicCase = BoltUndercut();
  arabicCase.style.separator = "\xd9\xab";
  arabicCase.pitchText =
      "1\xd9\xab"
      "5";
  EXPECT_EQ(DrawingFileName(arabicCase, "dxf"), "M12x1,5-zewnetrzny-podciecie.dxf");
}

TEST(DrawingNote, NamesTheValuesTheTablesLack) {
  EXPECT_EQ(DrawingNote(BoltUndercut()), BoltUndercut().note);
  EXPECT_EQ(DrawingNote(NutRunOut(V::Long, V::Normal)),
            NutRunOut(V::Long, V::Normal).note + " Tabele nie podają: y.");
}

TEST(NoDrawingReason, SaysWhyAPitchWithoutARowHasNoDrawing) {
  const TextStyle comma{.separator = ","};
  const ThreadChoices undercut{K::External, E::Undercut};
  EndingAnswer answer;
  answer.origin = EndingAnswer::Origin::NoRow;
  answer.table = "gw_zewn.dan";
  answer.pitch = 0.9;
  EXPECT_EQ(NoDrawingReason(answer, undercut, comma),
            "Nie ma rysunku do zapisania: brak wiersza P = 0,9 w tabeli gw_zewn.dan");
  answer.origin = EndingAnswer::Origin::Formula;
  EXPECT_EQ(NoDrawingReason(answer, undercut, comma), "");
}

TEST(WrapNote, BreaksBetweenWordsCountingCharactersNotBytes) {
  const std::string note = BoltUndercut().note;
  const auto lines = WrapNote(note, 20);
  ASSERT_GT(lines.size(), 3u);
  std::string joined;
  for (const auto& line : lines) {
    const auto characters = std::count_if(line.begin(), line.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    EXPECT_LE(characters, 20) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, note);
  // "M12×1,5 gwint" is 13 characters and 14 bytes: it fits in 13.
  EXPECT_EQ(WrapNote("M12×1,5 gwint x", 13).front(), "M12×1,5 gwint");
}

TEST(CaseSvg, WritesEachValueOnItsDimensionAsTextInAGenericFont) {
  const std::string svg = CaseSvg(BoltUndercut());
  for (const char* value :
       {">df = 9,7</text>", ">f1 = 2,5</text>", ">f2 = 4,5</text>", ">R = 0,8</text>"})
    EXPECT_NE(svg.find(value), std::string::npos) << value;
  EXPECT_EQ(svg.find("DejaVu"), std::string::npos);
  EXPECT_NE(svg.find("font-family=\"sans-serif\""), std::string::npos);
  EXPECT_NE(svg.find("M12×1,5 gwint zewnętrzny, podcięcie"), std::string::npos);
  EXPECT_EQ(svg.rfind("</svg>"), svg.size() - std::string("</svg>\n").size());
}

// The text element of the art's place named `id`, whole; empty where the
// art has no such place.
std::string Place(const std::string& svg, const std::string& id) {
  const auto at = svg.find(" id=\"" + id + "\"");
  if (at == std::string::npos) return {};
  const auto open = svg.rfind("<text", at);
  const auto close = svg.find("</text>", at);
  if (open == std::string::npos || close == std::string::npos) return {};
  return svg.substr(open, close + std::string_view("</text>").size() - open);
}

// Each of the four drawings has a place for each value its case shows, named
// by the value's symbol, and the value is written there.
TEST(CaseSvg, WritesEachShownValueInItsNamedPlace) {
  for (const auto kind : {K::External, K::Internal})
    for (const auto ending : {E::RunOut, E::Undercut}) {
      DrawingCase drawn;
      drawn.kind = kind;
      drawn.ending = ending;
      int n = 0;
      for (const auto field : ShownFields(ending))
        drawn.fields.push_back(
            {field, std::string(FieldName(kind, field)), std::to_string(++n) + ",5 mm", n + 0.5});
      const std::string svg = CaseSvg(drawn);
      EXPECT_EQ(svg.find("data-value"), std::string::npos) << DrawingName(kind, ending);
      for (const auto& f : drawn.fields) {
        const std::string where = std::string(DrawingName(kind, ending)) + " " + f.name;
        const std::string value = f.text.substr(0, f.text.size() - 3);
        EXPECT_NE(Place(svg, f.name).find(">" + f.name + " = " + value + "</text>"),
                  std::string::npos)
            << where;
      }
    }
}

// A nut's Df written after its symbol would run into the wall beyond the
// undercut: it ends before the dimension line at x = 150, in the hole.
TEST(CaseSvg, WritesTheNutsDfIntoTheHole) {
  DrawingCase drawn;
  drawn.kind = K::Internal;
  drawn.ending = E::Undercut;
  drawn.fields = {{F::UndercutDiameter, "Df", "16,5 mm", 16.5}};
  const std::string place = Place(CaseSvg(drawn), "Df");
  EXPECT_NE(place.find(" text-anchor=\"end\""), std::string::npos) << place;
  const auto x = place.find(" x=\"");
  ASSERT_NE(x, std::string::npos) << place;
  EXPECT_LT(std::stoi(place.substr(x + 4)), 150) << place;
}

TEST(CaseSvg, EscapesTheNoteAndShowsAMissingValueAsADash) {
  auto drawn = NutRunOut(V::Long, V::Normal);
  drawn.note += " <b>&";
  const std::string svg = CaseSvg(drawn);
  EXPECT_NE(svg.find(">y = -</text>"), std::string::npos);
  EXPECT_NE(svg.find("&lt;b&gt;&amp;"), std::string::npos);
  EXPECT_EQ(svg.find("<b>"), std::string::npos);
  EXPECT_NE(svg.find("Tabele nie podają: y."), std::string::npos);
}

// The DXF as tagged lines: a group code, then its value.
std::vector<std::pair<int, std::string>> Groups(const std::string& dxf) {
  std::istringstream in(dxf);
  std::vector<std::pair<int, std::string>> groups;
  for (std::string code, value; std::getline(in, code) && std::getline(in, value);)
    groups.emplace_back(std::stoi(code), value);
  return groups;
}

TEST(CaseDxf, IsAutoCad2007sWithPointsInItsNumbersWhateverTheUsersSeparator) {
  auto arabic = BoltUndercut();
  arabic.style.separator = "\xd9\xab";
  const auto groups = Groups(CaseDxf(arabic));
  ASSERT_GT(groups.size(), 100u);
  EXPECT_EQ(groups[2], (std::pair<int, std::string>{9, "$ACADVER"}));
  // The version whose texts are UTF-8 by definition.
  EXPECT_EQ(groups[3], (std::pair<int, std::string>{1, "AC1021"}));
  EXPECT_EQ(groups.back(), (std::pair<int, std::string>{0, "EOF"}));
  for (const auto& [code, value] : groups)
    if (code >= 10 && code < 60) {
      EXPECT_EQ(value.find_first_not_of("-0123456789."), std::string::npos) << code << " " << value;
    }
  // df, f1, f2, R and the thread's own.
  EXPECT_EQ(std::count(groups.begin(), groups.end(), std::pair<int, std::string>{0, "DIMENSION"}),
            5);
}

TEST(CaseDxf, LabelsEachDimensionWithTheShownValue) {
  const auto groups = Groups(CaseDxf(BoltUndercut()));
  const auto written = [&](const std::string& text) {
    return std::find(groups.begin(), groups.end(), std::pair<int, std::string>{1, text}) !=
           groups.end();
  };
  // The dimensions' own pictures say what the window says: f1 a minimum
  // and f2 a maximum (g1 min, g2 max), the thread by its designation.
  // In the pictures the diameter sign and × are escaped for a reader that
  // takes the file in another encoding.
  for (const char* text : {"\\U+00D89,7", "2,5 min", "4,5 max", "R0,8", "M12\\U+00D71,5"})
    EXPECT_TRUE(written(text)) << text;
  // The CAD program writes each measurement with its signs and words, as
  // characters, not as a code a reader may print as it stands.
  for (const char* text : {"Ø<>", "<> min", "<> max", "R<>", "M<>×1,5"})
    EXPECT_TRUE(written(text)) << text;
  // The note names the scale its texts are sized for: printed at 5:1 they
  // are 3,5 mm high.
  std::string note;
  bool inText = false;
  for (const auto& [code, value] : groups) {
    if (code == 0) inText = value == "TEXT";
    if (inText && code == 1) note += value + " ";
  }
  EXPECT_NE(note.find("Skala 5:1."), std::string::npos) << note;
  EXPECT_NE(std::find(groups.begin(), groups.end(), std::pair<int, std::string>{40, "0.7"}),
            groups.end());
}

// Every object of the file has a handle of its own, below the seed a CAD
// program numbers its own new ones from, and names the handle of its owner:
// without them FreeCAD's reader takes a layer's name for its handle.
TEST(CaseDxf, GivesEveryObjectAHandleOfItsOwn) {
  for (const auto& drawn : {BoltUndercut(), NutRunOut(V::Long, V::Short)}) {
    const auto groups = Groups(CaseDxf(drawn));
    const auto seed =
        std::find(groups.begin(), groups.end(), std::pair<int, std::string>{9, "$HANDSEED"});
    ASSERT_NE(seed, groups.end());
    const unsigned long next = std::stoul((seed + 1)->second, nullptr, 16);
    std::set<unsigned long> handles;
    std::size_t objects = 0, owners = 0;
    for (std::size_t i = 0; i + 3 < groups.size(); ++i) {
      const auto& [code, value] = groups[i];
      if (code == 0 && value != "SECTION" && value != "ENDSEC" && value != "ENDTAB" &&
          value != "EOF") {
        ++objects;
        // A table names itself before its handle.
        const std::size_t at = value == "TABLE" ? i + 2 : i + 1;
        const auto& [handleCode, handle] = groups[at];
        EXPECT_TRUE(handleCode == 5 || handleCode == 105) << value << " without a handle";
        const unsigned long number = std::stoul(handle, nullptr, 16);
        EXPECT_TRUE(handles.insert(number).second) << value << " " << handle;
        EXPECT_LT(number, next) << value;
        EXPECT_EQ(groups[at + 1].first, 330) << value << " without its owner";
        owners += groups[at + 1].first == 330;
      }
    }
    EXPECT_GT(objects, 40u);
    EXPECT_EQ(owners, objects);
  }
}

// A groove drawn to the tables' f1 and f2 exactly; its flank then takes the
// angle they give, and says it where it is more than a degree off 30.
TEST(CaseDxf, DrawsTheGrooveToTheShownWidthsAndSaysAFlanksAngle) {
  // P 0,35: d - df = 0,6, f1 = 0,6 and f2 = 1,05 give a flank of 33,7 degrees.
  auto drawn = BoltUndercut();
  drawn.size = 1.6;
  drawn.pitch = 0.35;
  drawn.sizeText = "1,6";
  drawn.pitchText = "0,35";
  drawn.style.separator = ",";
  drawn.fields = {{F::UndercutDiameter, "df", "1 mm", 1.0, "h12"},
                  {F::F1, "f1", "0,6 mm", 0.6},
                  {F::F2, "f2", "1,05 mm", 1.05},
                  {F::R, "R", "0,16 mm", 0.16}};
  const auto has = [](const std::string& dxf, const std::string& text) {
    const auto groups = Groups(dxf);
    return std::find(groups.begin(), groups.end(), std::pair<int, std::string>{1, text}) !=
           groups.end();
  };
  const auto dxf = CaseDxf(drawn);
  for (const char* text : {"0,6 min", "<> min", "1,05 max", "\\U+00D81 h12", "Ø<> h12", "33,7°"})
    EXPECT_TRUE(has(dxf, text)) << text;
  EXPECT_EQ(dxf.find("podane"), std::string::npos);
  // P 1,5 keeps within a degree of 30 (29,9): no angle is written.
  EXPECT_EQ(CaseDxf(BoltUndercut()).find("°"), std::string::npos);
  // An f1 as wide as f2 leaves no flank: the groove is drawn to f2 at 30
  // degrees, f1 is not dimensioned, and the note says which was kept.
  drawn.fields[1] = {F::F1, "f1", "1,05 mm", 1.05};
  const auto kept = CaseDxf(drawn);
  EXPECT_FALSE(has(kept, "<> min"));
  EXPECT_TRUE(has(kept, "1,05 max"));
  EXPECT_NE(kept.find("narysowano f2"), std::string::npos);
}

// A note breaks between its values, never inside one.
TEST(WrapNote, KeepsEachValueOnOneLine) {
  const std::string note =
      "M150×8 gwint zewnętrzny, podcięcie: df = 137,9 mm h13; f1 = 11 mm; "
      "f2 = 24 mm; R = 3,2 mm";
  const auto lines = WrapNote(note, 58);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "M150×8 gwint zewnętrzny, podcięcie: df = 137,9 mm h13;");
  EXPECT_EQ(lines[1], "f1 = 11 mm; f2 = 24 mm; R = 3,2 mm");
}

// A case beyond the tables says that its values come from the formulas,
// and that its tolerance class is carried over, as its tooltips do.
TEST(DrawingNote, SaysAFormulaCaseIsOne) {
  auto drawn = BoltUndercut();
  drawn.formula = true;
  drawn.fields[0].toleranceClass = "h13";
  EXPECT_EQ(DrawingNote(drawn), drawn.note +
                                    ". Wartości ze wzorów, P > 6 mm; klasa tolerancji h13 "
                                    "przeniesiona z zakresu normy.");
  drawn.ending = E::RunOut;
  drawn.fields = {{F::RunOutLength, "x", "20 mm", 20.0}, {F::RunOutDistance, "a", "24 mm", 24.0}};
  EXPECT_EQ(DrawingNote(drawn), drawn.note + ". Wartości ze wzorów, P > 6 mm.");
}

// A nut's undercut names its form of DIN 76-1: the table's normal widths
// (and the long variant, which takes them) form C, the short form D. A
// bolt's undercut is ISO 4755's, which names no form, and a formula case
// has no table row to take a form from.
TEST(DrawingNote, NamesTheFormOfANutsUndercut) {
  const struct {
    K kind;
    V aef;
    bool formula;
    const char* added;
  } cases[] = {
      {K::Internal, V::Normal, false, ". Podcięcie w formie C wg DIN 76-1."},
      {K::Internal, V::Long, false, ". Podcięcie w formie C wg DIN 76-1."},
      {K::Internal, V::Short, false, ". Podcięcie w formie D wg DIN 76-1."},
      {K::External, V::Short, false, ""},
      {K::Internal, V::Normal, true, ". Wartości ze wzorów, P > 6 mm."},
  };
  for (const auto& c : cases) {
    auto drawn = BoltUndercut();
    drawn.kind = c.kind;
    drawn.aef = c.aef;
    drawn.formula = c.formula;
    EXPECT_EQ(DrawingNote(drawn), drawn.note + c.added);
  }
  auto lacking = BoltUndercut();
  lacking.kind = K::Internal;
  lacking.fields[1] = {F::F1, "f1", "-", std::nullopt};
  EXPECT_EQ(DrawingNote(lacking),
            lacking.note + ". Podcięcie w formie C wg DIN 76-1. Tabele nie podają: f1.");
  lacking.style.language = Language::English;
  EXPECT_EQ(DrawingNote(lacking),
            lacking.note + ". Undercut form C to DIN 76-1. Not given by the tables: f1.");
}

// A case the tables give no value names its thread all the same.
TEST(DrawingNote, NamesTheThreadOfACaseWithoutValues) {
  auto drawn = BoltUndercut();
  drawn.sizeText = "1";
  drawn.pitchText = "0,2";
  drawn.note = "";
  for (auto& field : drawn.fields) field = {field.field, field.name, "-", std::nullopt};
  EXPECT_EQ(DrawingNote(drawn),
            "M1×0,2 gwint zewnętrzny, podcięcie. Tabele nie podają: df, f1, f2, R.");
}

}  // namespace
}  // namespace velkaro
