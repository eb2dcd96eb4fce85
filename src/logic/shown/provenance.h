#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tables/threadtypes.h"
#include "text/textstyle.h"

namespace velkaro {

// Tells, in the style's language and with its decimal separator, where one shown
// value comes from, without its notes; `pitchText` is the case's pitch as
// its texts write it ("1,5"). When the sources file describes the table
// read, a table value names its standard, with the form and why that
// standard where the sources say, and its row:
//   "DIN 76-1:2016-08, forma C; P = 1,5 (gw_wewn.dan)"
//   "GB/T 3-1997 (wartości DIN 76-1 nie znaleziono w publicznym źródle); P = 1,5 (gw_wewn.dan)"
//   an empty cell        "ISO 4755:1983 nie podaje podcięcia dla P = 0,2"
//   or, where the standard's value was not found
//                        "nie znaleziono w publicznym źródle podcięcia formy D według
//                         DIN 76-1:2016-08 dla P = 0,75"
// Without it, or for a table the sources file does not describe as it is:
//   a table row         "tabela gw_zewn.dan, P = 1,5"
//   an empty cell       "brak wartości w tabeli gw_zewn.dan, P = 0,2"
// And either way:
//   no row              "brak wiersza P = 0,9 w tabeli gw_zewn.dan"
//   a formula           "wzór 2,5·P, P > 6 mm"
//   a pitch of 0 or less "brak wartości dla P ≤ 0"
std::string SourceOf(const EndingAnswer& answer, const ThreadChoices& choices, ResultField field,
                     std::string_view pitchText, const TextStyle& style);

// The standard of a value with its form or part in `language`: "DIN
// 76-1:2016-08, forma C" ("Form C" in German).
std::string StandardName(const ValueSource& source, Language language);

// The text with each non-empty note after "; ": a shown value's tooltip is
// its source with its tolerance, disputed and unverified notes, as in
//   "...; wartość sporna: 6,1 mm; wcześniejsza transkrypcja ... podawała 6,4 mm"
//   "...; wartość niepotwierdzona: jedyne źródło ..."
//   "...; tolerancja h13: 9,48 … 9,7 mm" (see ToleranceNote)
// A value not shown has no notes.
std::string WithNotes(std::string text, std::initializer_list<std::string_view> notes);

// What the sources say of one value of a case, each looked up once:
struct ValueProvenance {
  // The standard of a table value, or of an empty cell the standard that
  // leaves it out, as a short name ("DIN 76-1, forma C"); empty when the
  // sources are not known.
  std::string standard;
  // Of a shown value whose sources are known, the document its standard
  // names ("DIN 76-1"), as a drawing note lists it; empty for any other.
  std::string document;
  // Of a shown value the sources dispute, the other reading as it would be
  // shown (for a diameter, the nominal diameter added), and the note
  // "wartość sporna: 6,1 mm; wcześniejsza transkrypcja ... podawała 6,4 mm";
  // none and empty for any other.
  std::optional<double> otherReading;
  std::string disputed;
  // "wartość niepotwierdzona: " and why, for a shown value no public source
  // confirms; empty for any other.
  std::string unverified;
};

// Those facts of `field`, whose shown text ("6,1 mm") the dispute repeats.
ValueProvenance ProvenanceOf(const EndingAnswer& answer, ResultField field,
                             std::string_view shownText, const TextStyle& style);

}  // namespace velkaro
