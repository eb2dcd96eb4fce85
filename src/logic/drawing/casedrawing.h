#pragma once

// The shown case as a drawing a designer takes into a document or a CAD
// program: the case's picture with its values as SVG, and the ending's
// profile at true scale with its dimensions as DXF. Both are written from
// the values and texts the user sees, so that the drawing says what the
// window says, digit for digit.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/threadtypes.h"
#include "text/textstyle.h"

namespace velkaro {

// One value of the case, as shown: "df" and "9,7 mm", or "-" where the
// tables give none.
struct DrawnField {
  ResultField field;
  std::string name;
  std::string text;
  std::optional<double> value;      // as shown (ShownValue), none where "-" is
  std::string toleranceClass = {};  // "h13" of a bolt's df, empty where none is given
};

// What a drawing needs to know of the case, made from what a face shows
// (DrawingOf a view) when the drawing is asked for.
struct DrawingCase {
  ThreadKind kind = ThreadKind::External;
  EndingKind ending = EndingKind::RunOut;
  VariantLength runOut = VariantLength::Normal;
  VariantLength aef = VariantLength::Normal;
  double size = 0;                 // the nominal diameter d or D, mm
  double pitch = 0;                // P, mm
  std::string sizeText;            // "12", as the size list shows it
  std::string pitchText;           // "1,5", with the style's decimal separator
  std::vector<DrawnField> fields;  // the shown values, in the window's order
  std::string note;                // the line a designer copies: ResultsLine
  bool formula = false;            // its values from the formulas beyond the tables' pitches
  TextStyle style;                 // how its texts are written, and read back
};

// A shown value's number, "9,7" of "9,7 mm", and the value it stands for;
// none for "-", a value beyond any drawing (INF) or a field the case does
// not show.
std::string NumberText(const DrawingCase& drawn, ResultField field);
std::optional<double> DrawnValue(const DrawingCase& drawn, ResultField field);

// Why a computed case has no drawing, as the error box says it: a pitch the
// table has no row for, or no pitch to speak of:
//   "Nie ma rysunku do zapisania: brak wiersza P = 0,9 w tabeli gw_zewn.dan"
// Empty for a case with a drawing.
std::string NoDrawingReason(const EndingAnswer& answer, const ThreadChoices& choices,
                            const TextStyle& style);

// The file name a save dialog proposes, plain ASCII:
//   "M12x1,5-zewnetrzny-podciecie.dxf"   "M8x1,25-wewnetrzny-wyjscie-krotkie.svg"
// The variants are named only where they change a value and are not normal.
std::string DrawingFileName(const DrawingCase& drawn, std::string_view extension);

// The note under the drawing: the copy line, a nut undercut's form of
// DIN 76-1, and the values the tables lack; a case with none names its
// thread, and one beyond the tables says that its values come from the
// formulas (here in English):
//   "...; f1 = -; ... (DIN 76-1). Undercut form C to DIN 76-1. Not given by the tables: f1."
//   "M1×0.2 external thread, undercut. Not given by the tables: df, f1, f2, R."
//   "... Values from the formulas, P > 6 mm; tolerance class h13 carried over from the
//   standard's range."
std::string DrawingNote(const DrawingCase& drawn);

// The note in lines of at most `columns` characters, broken between words.
std::vector<std::string> WrapNote(std::string_view note, std::size_t columns);

// The case's picture (the art of DrawingName) with "f2 = 4,5" on each
// dimension line and the note beneath, text kept as text in generic fonts.
std::string CaseSvg(const DrawingCase& drawn);

// The ending's profile 1:1 in millimetres as an ASCII DXF of AutoCAD 2007
// (UTF-8, line weights, hatching), on the layers KONTUR, OSIE, WYMIARY,
// GWINT and CIENKIE, with DIMENSION entities measuring the shown values, its
// texts sized for the scale its note names.
std::string CaseDxf(const DrawingCase& drawn);

}  // namespace velkaro
