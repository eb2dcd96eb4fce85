#include "drawing/casedrawing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "shown/showncase.h"
#include "tables/formulas.h"
#include "tables/inside.h"
#include "text/CommaToDot.h"
#include "text/catalogue.h"
#include "text/utf8.h"

namespace velkaro {
namespace {

constexpr std::string_view kUnit = " mm";

const DrawnField* Find(const DrawingCase& drawn, ResultField field) {
  for (const auto& f : drawn.fields)
    if (f.field == field) return &f;
  return nullptr;
}

// The ASCII spelling of the Polish words a file name takes.
std::string Ascii(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kLetters[] = {
      {"ą", 'a'}, {"ć", 'c'}, {"ę", 'e'}, {"ł", 'l'}, {"ń", 'n'},
      {"ó", 'o'}, {"ś", 's'}, {"ź", 'z'}, {"ż", 'z'}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [letter, plain] : kLetters)
      if (text.substr(i, letter.size()) == letter) {
        out += plain;
        i += letter.size();
        replaced = true;
        break;
      }
    if (!replaced) out += text[i++];
  }
  return out;
}

}  // namespace

std::string NumberText(const DrawingCase& drawn, ResultField field) {
  const auto* f = Find(drawn, field);
  if (!f || f->text.size() <= kUnit.size() ||
      f->text.compare(f->text.size() - kUnit.size(), kUnit.size(), kUnit) != 0)
    return {};
  return f->text.substr(0, f->text.size() - kUnit.size());
}

std::optional<double> DrawnValue(const DrawingCase& drawn, ResultField field) {
  const auto* f = Find(drawn, field);
  if (!f || !f->value || !std::isfinite(*f->value)) return std::nullopt;
  return f->value;
}

std::string NoDrawingReason(const EndingAnswer& answer, const ThreadChoices& choices,
                            const TextStyle& style) {
  using O = EndingAnswer::Origin;
  if (answer.origin != O::NoRow && answer.origin != O::NoPitch) return {};
  return Filled(
      "drawing.none", style.language,
      {{"reason", DescribeSource(answer, choices, ShownFields(choices.ending).front(), style)}});
}

// The name keeps its Polish words in every language, in ASCII, the ending
// as the window's ending buttons name it: a drawing saved from one face is
// found under the same name from another.
std::string DrawingFileName(const DrawingCase& drawn, std::string_view extension) {
  constexpr auto kNamed = Language::Polish;
  std::string name = "M" + drawn.sizeText + "x" + drawn.pitchText + "-" +
                     std::string(ThreadKindName(drawn.kind, kNamed)) + "-" +
                     std::string(drawn.ending == EndingKind::RunOut ? Text("RadioButton3", kNamed)
                                                                    : Text("RadioButton4", kNamed));
  const ThreadChoices choices{drawn.kind, drawn.ending, drawn.runOut, drawn.aef};
  for (const auto choice : {VariantChoice::RunOut, VariantChoice::Aef}) {
    const auto variant = Picked(choice, choices);
    if (variant != VariantLength::Normal && ChoiceMatters(drawn.kind, drawn.ending, choice))
      name += "-" + std::string(VariantName(variant, kNamed));
  }
  // A separator beyond ASCII ("٫") is written as a comma.
  const std::string& separator = drawn.style.separator;
  if (separator.size() > 1)
    for (auto at = name.find(separator); at != std::string::npos; at = name.find(separator, at))
      name.replace(at, separator.size(), ",");
  // A file name keeps no character a file system might refuse.
  std::string safe;
  for (const char c : Ascii(name))
    safe += (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
  return safe + "." + std::string(extension);
}

std::string DrawingNote(const DrawingCase& drawn) {
  const auto language = drawn.style.language;
  // A nut's undercut of a table row names its form of DIN 76-1; a bolt's
  // values are ISO 4755's, which names none.
  std::string form;
  if (drawn.kind == ThreadKind::Internal && drawn.ending == EndingKind::Undercut &&
      !drawn.formula && !drawn.note.empty())
    form = " " + Filled("drawing.undercutForm", language,
                        {{"form", std::string(1, InsideUndercutForm(drawn.aef))}});
  std::string formula;
  if (drawn.formula) {
    std::string carried;
    for (const auto& f : drawn.fields)
      if (!f.toleranceClass.empty() && DrawnValue(drawn, f.field))
        carried = Filled("drawing.carriedOver", language, {{"class", f.toleranceClass}});
    formula =
        " " +
        Filled("drawing.formula", language, {{"limit", FormatValue(kTableMaxPitch, drawn.style)}}) +
        (carried.empty() ? "." : "; " + carried + ".");
  }
  std::string missing;
  for (const auto& f : drawn.fields)
    if (!DrawnValue(drawn, f.field)) missing += (missing.empty() ? "" : ", ") + f.name;
  // The copy line ends without a stop; a sentence after it needs one.
  std::string sentences = form + formula;
  if (!sentences.empty() && !drawn.note.empty()) sentences = "." + sentences;
  if (missing.empty()) return drawn.note + sentences;
  const std::string note =
      drawn.note.empty()
          ? CaseTitle(drawn.sizeText, drawn.pitchText,
                      {drawn.kind, drawn.ending, drawn.runOut, drawn.aef}, language) +
                "."
          : drawn.note;
  return note + sentences + " " + Filled("drawing.lacking", language, {{"fields", missing}});
}

std::vector<std::string> WrapNote(std::string_view note, std::size_t columns) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < note.size();) {
    const auto space = std::min(note.find(' ', at), note.size());
    words.emplace_back(note.substr(at, space - at));
    at = space + 1;
  }
  // A line breaks after a clause ("mm;", "krótkie:", "a,"), so that a
  // value ("f1 = 11 mm", "df = 9,7 mm h13") and "x > a" stay whole;
  // between other words only where a clause is longer than a line.
  const auto clauseEnds = [](std::string_view word) {
    return !word.empty() && std::string_view(";:,.").find(word.back()) != std::string_view::npos;
  };
  std::vector<std::string> lines;
  std::vector<std::string> line;
  std::size_t length = 0;
  const auto flush = [&](std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += (i ? " " : "") + line[i];
    lines.push_back(text);
    line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(count));
    length = 0;
    for (std::size_t i = 0; i < line.size(); ++i) length += (i ? 1 : 0) + Utf8Length(line[i]);
  };
  for (const auto& word : words) {
    while (!line.empty() && length + 1 + Utf8Length(word) > columns) {
      // After the line's last clause; in a clause longer than a line,
      // before the word that does not fit.
      std::size_t count = line.size();
      if (!clauseEnds(line.back()))
        for (std::size_t i = line.size() - 1; i > 0; --i)
          if (clauseEnds(line[i - 1])) {
            count = i;
            break;
          }
      flush(count);
    }
    length += (line.empty() ? 0 : 1) + Utf8Length(word);
    line.push_back(word);
  }
  if (!line.empty()) flush(line.size());
  return lines;
}

}  // namespace velkaro
