#pragma once

// The core's answers as JSON texts, for the browser page and for the
// program that prints every case: both builds of the core write them with
// this one code, so that their outputs can be compared byte for byte.

#include <optional>
#include <string>
#include <string_view>

#include "tables/threadtypes.h"
#include "text/textstyle.h"

namespace velkaro {

// Each answer that writes or reads a number's text does so in the page's
// `style`, given with every call.

// {"list":["1","1,2",...]}, the sizes as the size list shows them, or
// {"error":"File not found","box":"File not found.","code":2} when the size
// table cannot be read: the message, and as the error box shows it.
std::string SizesJson(const TextStyle& style);

// {"list":["1,75","1.5","1.25","1"]}, the pitches of the size whose list
// text is `sizeText`, or an error as above.
std::string PitchesJson(std::string_view sizeText, const TextStyle& style);

// {"list":["metryczne.dan","gw_zewn.dan","gw_wewn.dan","zrodla.txt"]}, the
// files the core reads: the three tables and the sources behind them.
std::string TablesJson();

// What the core's ViewChoices says of the choices, before a pitch is picked:
//   {"names":["df","f1","f2","R"],"drawing":"zewn2","drawingText":"Rysunek: ...",
//    "runOutEnabled":[1,1,0],"aefEnabled":[1,1,1],"choices":[0,1,0,0],"backToNormal":0}
// the names of the values in the order of the value labels, the drawing and
// what it shows, which variant buttons can be picked, and the choices after
// the rule that a switch to a bolt starts its run-out at normal
// ("backToNormal" 1 when it moved a short or long run-out back to normal).
std::string ChoicesJson(const ThreadChoices& choices, Language language);

// One shown case, the size and pitch given by their list texts: the members
// of ChoicesJson, and
//   {"M":"12","P":"1.5","sep":",",...,
//    "texts":["9,7 mm",...],"marks":["","","*",""],"sources":["tabela gw_zewn.dan, P = 1,5;
//    ...",...], "line":"M12×1,5 gwint zewnętrzny, podcięcie: ...","bits":["4023666666666666",...]}
// "choices" are the thread kind, the ending and the two variants after the
// rule, each by its place in the enum (External, Internal; RunOut, Undercut;
// Normal, Short, Long), as the page passes them. "marks" holds the sign the page writes after
// a value that is not settled, empty for a settled one. "bits" holds the shown fields' raw doubles
// as IEEE 754 bit patterns in hexadecimal, so that two builds that show the same text but compute a
// different double are told apart. An I/O error gives an error as above.
std::string CaseJson(std::string_view sizeText, std::string_view pitchText,
                     const ThreadChoices& choices, const TextStyle& style);

// {"M":"12","P":"1,75"}, the size and pitch list texts of the thread a
// designation such as "M12" or "m12 × 1,5" names, with "said":"klasa
// tolerancji 6g: nie wpływa na wybieg" when it carries more ("M12-6g"),
// "gwint": the kind its tolerance class names (0 a bolt, 1 a nut), or
// {"fault":"W tabeli rozmiarów nie ma gwintu M13."} when the lists hold
// none; an I/O error gives an error as above.
std::string DesignationJson(std::string_view text, const TextStyle& style);

// {"M":"12","P":"1.5"}, the size and pitch list texts of the thread a page's
// address names by its M and P (`pitchText` none when it gives no pitch, and
// then no "P"), or {"fault":"Gwint M12 nie ma w tabelach skoku 1.3."} when
// the lists hold none; an I/O error gives an error as above.
std::string AddressJson(std::string_view sizeText, std::optional<std::string_view> pitchText,
                        const TextStyle& style);

// The shown case's drawing, as the window saves it, the DXF when `dxf`, else
// the SVG: {"name":"M12x1,5-zewnetrzny-podciecie.dxf","type":"image/vnd.dxf",
// "bytes":"0\nSECTION..."}, "bytes" holding the file's bytes one character
// each (a DXF's code page is no UTF-8). A pitch without a row gives
// {"error":"Nie ma rysunku do zapisania: brak wiersza ..."}.
std::string DrawingJson(std::string_view sizeText, std::string_view pitchText,
                        const ThreadChoices& choices, const TextStyle& style, bool dxf);

}  // namespace velkaro
