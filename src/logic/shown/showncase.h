#pragma once

// What a shown case is made of: which values an ending shows and in which
// order, what a bolt and a nut call them, the names of the variants, and the
// line a designer copies onto a drawing. Every face of the program (the
// window, the table tool, the tooltips) reads these, and none keeps its own.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/formulas.h"
#include "tables/threadtypes.h"
#include "text/nobreak.h"
#include "text/textstyle.h"

namespace velkaro {

// The values an ending shows, in the order of the window's rows: the
// run-out length and distance, or the undercut diameter, f1, f2 and R.
std::span<const ResultField> ShownFields(EndingKind ending);

// A value's name: "x", "a", "df" for a bolt, "y", "e", "Df" for a nut, and
// "f1", "f2", "R" for both.
std::string_view FieldName(ThreadKind kind, ResultField field);

// "zewnętrzny", "wewnętrzny" ("external", "außen"), as the radio buttons
// name them.
std::string_view ThreadKindName(ThreadKind kind, Language language);

// The drawing of a case, without its file type: "zewn1" (a bolt's
// run-out), "zewn2" (its undercut), "wewn1", "wewn2" (a nut's). The window
// shows it as a bitmap, the browser page as a vector drawing.
std::string_view DrawingName(ThreadKind kind, EndingKind ending);

// The drawing of a case by its name, and what it shows for those who
// cannot see it: "Rysunek: wyjście gwintu zewnętrznego, x i a".
struct ShownDrawing {
  std::string_view name;
  std::string_view text;
};
ShownDrawing DrawingShown(ThreadKind kind, EndingKind ending, Language language);

// "normalne", "krótkie", "długie" ("normal", "Regelfall" ...)
std::string_view VariantName(VariantLength variant, Language language);

// Whether a variant choice changes any value the ending shows: both change
// a run-out, the a/e/f one a nut's undercut, neither a bolt's undercut.
bool ChoiceMatters(ThreadKind kind, EndingKind ending, VariantChoice choice);

// A value as the window shows it, with the style's decimal separator:
// "3,8 mm", or "-" where there is none to show.
std::string ShownText(const EndingAnswer& answer, ResultField field, const TextStyle& style);

// The tolerance a standard gives a shown value, as UndercutTolerance finds
// it: for now the undercut diameter's only ("h13" for most bolts' df, "H13"
// for a nut's Df), with its limits in whole micrometres where ISO 286-1's
// table covers the size (a limit is never cut to four digits as a shown
// value is), and the text the tooltip carries ("tolerancja h13: 9,48 …
// 9,7 mm"). Empty for any other value, and before a case is computed.
struct ShownTolerance {
  std::string toleranceClass;
  std::optional<long long> min;
  std::optional<long long> max;
  bool carriedOver = false;  // a formula's value: the class of the standards' range
  std::string text;
};

// The sign a face writes after a value that is not settled (ShownField's
// `mark`), a note's mark: narrow enough for the window's value labels.
inline constexpr std::string_view kUnsettledMark = kNoteMark;

// One value of the case, as every face shows it. Its tooltip is not kept:
// only one is ever seen, on hover, and FieldToolTip makes it then from
// these facts.
struct ShownField {
  ResultField field = ResultField::RunOutLength;
  std::string name;             // "df" ("x", "a" ... "Df" for a nut)
  std::string text;             // "9,7 mm", or "-" where there is none; empty in ViewChoices
  std::optional<double> value;  // the value shown, none where "-" is
  std::string standard;         // its standard's short name, empty when not known
  std::string document;         // of a shown value, its standard's document ("DIN 76-1")
  std::string disputed;         // "wartość sporna: ...", empty unless the sources dispute it
  std::optional<double> otherReading;  // of a disputed value, what another source gives
  ShownTolerance tolerance;
  std::string unverified;  // "wartość niepotwierdzona: ...", empty unless the sources say so
  // Of a run-out longer than the distance chosen for it (the variants are
  // chosen apart), "x > a: wybieg gwintu nie mieści się w odległości a";
  // empty for any other value.
  std::string doesNotFit;
  // What keeps the value from being settled, as a drawing note says it
  // after the value ("wartość sporna", "wartość niepotwierdzona", "klasa
  // przeniesiona z zakresu normy", several after ", "), and the sign a face
  // writes after its text for it ("*"); both empty for a settled value.
  std::string caveat;
  std::string mark;
};

// A field with its name only, as shown before a pitch is picked.
ShownField NamedField(ThreadKind kind, ResultField field);

// Every fact of one value of a computed case, each worked out once.
ShownField ShownFieldOf(const EndingAnswer& answer, const ThreadChoices& choices, ResultField field,
                        const TextStyle& style);

// The fields an ending shows, in its order, each built as ShownFieldOf does.
std::vector<ShownField> ShownFieldsOf(const EndingAnswer& answer, const ThreadChoices& choices,
                                      EndingKind ending, const TextStyle& style);

// The pitch as the case's texts write it ("1,5"): written once a case and
// handed to what names it.
std::string PitchText(const EndingAnswer& answer, const TextStyle& style);

// The field's tooltip: where its value comes from (SourceOf), with the
// tolerance, disputed and unverified notes the field already holds.
std::string FieldToolTip(const ShownField& shown, const EndingAnswer& answer,
                         const ThreadChoices& choices, std::string_view pitchText,
                         const TextStyle& style);

// The same tooltip as a face that wraps it shows it beside a marked value:
// the notes that earned the mark begin with it, explaining it, and the text
// is KeptTogether, so that it wraps only where a designer reads a break.
std::string MarkedToolTip(const ShownField& shown, const EndingAnswer& answer,
                          const ThreadChoices& choices, std::string_view pitchText,
                          const TextStyle& style);

// The tooltip of one value of a case, for a face that holds no view (the
// fuzzers, the sources' own tests), through the field as a view builds it:
//   "DIN 76-1:2016-08, forma C; P = 1,5 (gw_wewn.dan)"
//   "ISO 4755:1983; P = 1,5 (gw_zewn.dan); tolerancja h13: 9,48 … 9,7 mm"
// (see SourceOf for the other forms).
std::string DescribeSource(const EndingAnswer& answer, const ThreadChoices& choices,
                           ResultField field, const TextStyle& style);

// The case's thread and ending, as the copy line and a drawing's note begin:
//   "M12×1,5 gwint zewnętrzny, podcięcie"
//   "M12×1,5 gwint wewnętrzny, wyjście normalne, a/e/f krótkie"
std::string CaseTitle(std::string_view sizeText, std::string_view pitchText,
                      const ThreadChoices& choices, Language language);

// The documents behind the shown values of `fields`, each once, in
// alphabetical order: "DIN 76-1, GB/T 3-1997"; empty when the sources are
// not known.
std::string StandardsOf(std::span<const ShownField* const> fields);

// The shown case as one line for a drawing note, naming the variants only
// where they change a value, and ending with the standards of the values
// when the sources file describes the table, and with the undercut
// diameter's tolerance class after it, and with a run-out that does not
// fit its distance said last:
//   "M12×1,5 gwint zewnętrzny, podcięcie: df = 9,7 mm h13; f1 = 2,5 mm; ... (ISO 4755:1983)"
//   "...: x = 3,8 mm; a = 3 mm (ISO 3508:1976); x > a: wybieg gwintu nie mieści się ..."
// Empty where no value of the ending is known: nothing to copy.
std::string ResultsLine(std::string_view sizeText, const ThreadChoices& choices,
                        const EndingAnswer& answer, const TextStyle& style);

// The same line from the fields of the ending, in its order, and the
// case's pitch text, so that no text or tolerance is worked out again; its
// words in `language`.
std::string ResultsLine(std::string_view sizeText, const ThreadChoices& choices,
                        std::span<const ShownField* const> fields, std::string_view pitchText,
                        Language language);

}  // namespace velkaro
