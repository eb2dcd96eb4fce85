/*
 * Puts into words where a looked-up or computed value comes from. SourceOf writes the one-line
 * source and ProvenanceOf gathers the standard, the document and the doubts about a value. Both
 * ask KnownSource first: on its null, SourceOf falls back to wording without a standard and
 * ProvenanceOf returns an empty result. SourceOf settles answers without a row or pitch first,
 * then values not shown, then formulas, and table values last. No state is kept between calls.
 */
#include "shown/provenance.h"

#include <algorithm>
#include <vector>

#include "tables/formulas.h"
#include "text/CommaToDot.h"
#include "text/catalogue.h"

namespace velkaro {
namespace {

// The standard of a table value, when the sources file gave one.
const ValueSource* KnownSource(const EndingAnswer& answer, ResultField field) {
  // An entry with an empty standard counts as no entry, so callers need a single null test. The
  // pointer leads into the answer's sources and must not outlive them.
  if (answer.origin != EndingAnswer::Origin::Table || !answer.sources) return nullptr;
  const auto& source = (*answer.sources)[static_cast<std::size_t>(field)];
  return source.standard.empty() ? nullptr : &source;
}

}  // namespace

std::string StandardName(const ValueSource& source, Language language) {
  if (source.detail.empty()) return source.standard;
  return source.document + ", " + std::string(SourceNote(source.detail, language));
}

std::string SourceOf(const EndingAnswer& answer, const ThreadChoices& choices, ResultField field,
                     std::string_view pitchText, const TextStyle& style) {
  using Origin = EndingAnswer::Origin;
  const auto language = style.language;
  const std::string_view table = answer.table;
  const std::string pitch = "P = " + std::string(pitchText);
  if (answer.origin == Origin::NoRow)
    return Filled("source.no_row", language, {{"pitch", pitch}, {"table", table}});
  if (answer.origin == Origin::NoPitch) return std::string(Text("source.no_pitch", language));
  const auto* source = KnownSource(answer, field);
  if (!answer.Shown(field)) {
    // KnownSource gives null for a formula, so without this test the value would fall through to
    // the empty-cell text and be blamed on a table.
    if (answer.origin == Origin::Formula) return std::string(Text("source.no_formula", language));
    if (source && !source->missing.empty())
      return Filled(
          source->missingNotFound ? TextKey("source.not_found") : TextKey("source.left_out"),
          language,
          {{"what", SourceNote(source->missing, language)},
           {"standard", source->missingFrom},
           {"pitch", pitch}});
    return Filled("source.empty_cell", language, {{"table", table}, {"pitch", pitch}});
  }
  // The dereference relies on FindFormula finding a formula for this field, so `choices` must be
  // those the answer was computed with.
  if (answer.origin == Origin::Formula)
    return Filled("source.formula", language,
                  {{"formula", DescribeFormula(*FindFormula(choices.kind, field, choices), style)},
                   {"max", FormatValue(kTableMaxPitch, style)}});
  if (source)
    return StandardName(*source, language) +
           (source->note.empty() ? ""
                                 : " (" + std::string(SourceNote(source->note, language)) + ")") +
           "; " + pitch + " (" + std::string(table) + ")";
  return Filled("source.table", language, {{"table", table}, {"pitch", pitch}});
}

// The notes are views, so their strings must live until the call returns. Empty notes leave no
// separator: "A" with "" and "B" gives "A; B".
std::string WithNotes(std::string text, std::initializer_list<std::string_view> notes) {
  for (const auto note : notes)
    if (!note.empty()) text.append("; ").append(note);
  return text;
}

ValueProvenance ProvenanceOf(const EndingAnswer& answer, ResultField field,
                             std::string_view shownText, const TextStyle& style) {
  ValueProvenance found;
  const auto* source = KnownSource(answer, field);
  if (!source) return found;
  const auto shown = answer.Shown(field);
  found.standard = shown || source->missingFrom.empty() ? StandardName(*source, style.language)
                                                        : source->missingFrom;
  if (!shown) return found;
  found.document = source->document;
  // A cell counted from the nominal diameter becomes a full diameter, as the shown value is: 12
  // with a cell of -2.3 gives 9.7. Other cells are taken as they are.
  if (source->otherReading) {
    // Added as the computation adds the kept cell, so that the two readings
    // differ by just the cells' difference.
    found.otherReading =
        answer.plusDiameter[static_cast<std::size_t>(field)]
            ? static_cast<double>(static_cast<long double>(answer.diameter) + *source->otherReading)
            : *source->otherReading;
    found.disputed = Filled("note.disputed", style.language,
                            {{"shown", shownText},
                             {"other_says", SourceNote(source->otherSays, style.language)},
                             {"other", FormatValue(*found.otherReading, style)}});
  }
  if (!source->unverified.empty())
    found.unverified = Filled("note.unverified", style.language,
                              {{"why", SourceNote(source->unverified, style.language)}});
  return found;
}

}  // namespace velkaro
