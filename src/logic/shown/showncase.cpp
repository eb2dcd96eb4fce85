/*
 * Builds what is shown of one case: its names, its values with their doubts, its tooltips and its
 * one-line summary. ShownFieldOf does the central work, filling a ShownField from the answer, its
 * provenance and its tolerance; the tooltips and ResultsLine then read that struct instead of
 * working the notes out again. Values come from `answer` while names, tolerance and formula follow
 * `choices`, so the two passed together must belong to the same case. The tables here are
 * constant, and nothing is remembered between calls.
 */
#include "shown/showncase.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "shown/provenance.h"
#include "shown/tolerance.h"
#include "text/CommaToDot.h"
#include "text/catalogue.h"
#include "text/nobreak.h"

namespace velkaro {
namespace {

using F = ResultField;

// The order of these lists is the order of the values in ShownFieldsOf and so in the results line.
// ChoiceMatters searches them too, so a field added here can also change a case's title.
constexpr ResultField kRunOutFields[] = {F::RunOutLength, F::RunOutDistance};
constexpr ResultField kUndercutFields[] = {F::UndercutDiameter, F::F1, F::F2, F::R};

struct FieldNames {
  std::string_view bolt;
  std::string_view nut;
};
// In the order of ResultField. Besides the window's value labels, these
// names are the keys of `velkaro-tables lookup --json`, which scripts read:
// they are an interface and stay as they are.
constexpr FieldNames kFieldNames[kResultFieldCount] = {{"x", "y"},   {"a", "e"},   {"df", "Df"},
                                                       {"f1", "f1"}, {"f2", "f2"}, {"R", "R"}};

}  // namespace

// The span points at constants of static lifetime, so it may be kept. An ending other than RunOut
// gets the undercut's fields.
std::span<const ResultField> ShownFields(EndingKind ending) {
  if (ending == EndingKind::RunOut) return kRunOutFields;
  return kUndercutFields;
}

// The enumerator's number is the index, unchecked, so a reordered ResultField would silently give
// values the wrong names. UndercutDiameter gives "df" for a bolt and "Df" for a nut.
std::string_view FieldName(ThreadKind kind, ResultField field) {
  const auto& names = kFieldNames[static_cast<std::size_t>(field)];
  return kind == ThreadKind::External ? names.bolt : names.nut;
}

std::string_view ThreadKindName(ThreadKind kind, Language language) {
  return kind == ThreadKind::External ? Text("kind.external", language)
                                      : Text("kind.internal", language);
}

// The digit tells the ending, 1 for a run-out and 2 for an undercut. No language is taken:
// DrawingShown pairs this fixed name with a translated text.
std::string_view DrawingName(ThreadKind kind, EndingKind ending) {
  const bool runOut = ending == EndingKind::RunOut;
  return kind == ThreadKind::External ? (runOut ? "zewn1" : "zewn2") : (runOut ? "wewn1" : "wewn2");
}

ShownDrawing DrawingShown(ThreadKind kind, EndingKind ending, Language language) {
  const bool runOut = ending == EndingKind::RunOut;
  const auto text = kind == ThreadKind::External
                        ? (runOut ? Text("drawing.external.runout", language)
                                  : Text("drawing.external.undercut", language))
                        : (runOut ? Text("drawing.internal.runout", language)
                                  : Text("drawing.internal.undercut", language));
  return {DrawingName(kind, ending), text};
}

std::string_view VariantName(VariantLength variant, Language language) {
  switch (variant) {
    case VariantLength::Normal: return Text("variant.normal", language);
    case VariantLength::Short: return Text("variant.short", language);
    case VariantLength::Long: return Text("variant.long", language);
  }
  // Reached just for a value outside the enumerators above; with no default case, a compiler can
  // warn when a new variant is not handled.
  return {};
}

// The formulas and the tables follow the same variants, so the formula
// terms tell which choice a shown value depends on.
bool ChoiceMatters(ThreadKind kind, EndingKind ending, VariantChoice choice) {
  // Both tests must hold for the same term: a choice that moves undercut values alone does not
  // matter to a run-out case.
  const auto shown = ShownFields(ending);
  const auto terms = FormulaTerms(kind);
  return std::any_of(terms.begin(), terms.end(), [&](const FormulaTerm& term) {
    return term.by == choice && std::find(shown.begin(), shown.end(), term.field) != shown.end();
  });
}

std::string ShownText(const EndingAnswer& answer, ResultField field, const TextStyle& style) {
  const auto value = answer.Shown(field);
  return value ? FormatValue(*value, style) + " mm" : "-";
}

// Sets the field and its name and leaves the rest at its defaults, which for a caller means a
// field with no value yet.
ShownField NamedField(ThreadKind kind, ResultField field) {
  ShownField shown;
  shown.field = field;
  shown.name = FieldName(kind, field);
  return shown;
}

ShownField ShownFieldOf(const EndingAnswer& answer, const ThreadChoices& choices, ResultField field,
                        const TextStyle& style) {
  ShownField shown = NamedField(choices.kind, field);
  shown.value = answer.Shown(field);
  shown.text = ShownText(answer, field, style);
  // The text must be set before this call, since the disputed note quotes it beside the other
  // reading.
  auto sources = ProvenanceOf(answer, field, shown.text, style);
  shown.standard = std::move(sources.standard);
  shown.document = std::move(sources.document);
  shown.otherReading = sources.otherReading;
  shown.disputed = std::move(sources.disputed);
  shown.unverified = std::move(sources.unverified);
  // Of the shown values only the undercut's diameter carries a tolerance.
  if (const auto zone = field == F::UndercutDiameter
                            ? UndercutTolerance(answer, choices.kind, field)
                            : std::nullopt) {
    shown.tolerance.toleranceClass = zone->tolerance;
    shown.tolerance.min = zone->lower;
    shown.tolerance.max = zone->upper;
    shown.tolerance.carriedOver = zone->carriedOver;
    shown.tolerance.text = ToleranceNote(zone, style);
  }
  // The run-out's variant and the distance's are chosen apart: a normal
  // run-out with a short distance may not fit in it. The values stay as
  // the tables give them; the case says so.
  const auto distance = answer.Shown(F::RunOutDistance);
  // A run-out equal to the distance still fits, so 4 against 4 gets no note while 4.3 against 4
  // does. The note goes on the run-out's field alone, so the results line gives it once.
  if (field == F::RunOutLength && shown.value && distance && *shown.value > *distance)
    shown.doesNotFit =
        Filled("shown.runOutTooLong", style.language,
               {{"length", shown.name}, {"distance", FieldName(choices.kind, F::RunOutDistance)}});
  // Collects short words for the doubts set above, so it must follow the provenance and tolerance
  // steps. A value both disputed and carried over gets the two words parted by a comma. The mark
  // is set exactly when there is a caveat; a run-out that does not fit earns none.
  std::string caveat;
  const auto add = [&](bool applies, TextKey key) {
    if (applies) caveat.append(caveat.empty() ? "" : ", ").append(Text(key, style.language));
  };
  add(!shown.disputed.empty(), "caveat.disputed");
  add(!shown.unverified.empty(), "caveat.unverified");
  add(shown.tolerance.carriedOver, "caveat.carriedOver");
  if (!caveat.empty()) shown.mark = kUnsettledMark;
  shown.caveat = std::move(caveat);
  return shown;
}

std::vector<ShownField> ShownFieldsOf(const EndingAnswer& answer, const ThreadChoices& choices,
                                      EndingKind ending, const TextStyle& style) {
  std::vector<ShownField> fields;
  for (const auto field : ShownFields(ending))
    fields.push_back(ShownFieldOf(answer, choices, field, style));
  return fields;
}

std::string PitchText(const EndingAnswer& answer, const TextStyle& style) {
  return FormatValue(answer.pitch, style);
}

std::string FieldToolTip(const ShownField& shown, const EndingAnswer& answer,
                         const ThreadChoices& choices, std::string_view pitchText,
                         const TextStyle& style) {
  return WithNotes(SourceOf(answer, choices, shown.field, pitchText, style),
                   {shown.tolerance.text, shown.disputed, shown.unverified, shown.doesNotFit});
}

std::string MarkedToolTip(const ShownField& shown, const EndingAnswer& answer,
                          const ThreadChoices& choices, std::string_view pitchText,
                          const TextStyle& style) {
  // The notes that earned the value its mark begin with it.
  const auto marked = [&](bool earned, const std::string& note) {
    // An empty note stays empty so that WithNotes drops it; a mark put before it would show up
    // alone in the tooltip.
    return earned && !note.empty() ? std::string(kUnsettledMark) + " " + note : note;
  };
  // The marked notes are temporary strings that live until this whole expression ends. Naming the
  // list in a statement of its own first would leave its views dangling.
  return KeptTogether(
      WithNotes(SourceOf(answer, choices, shown.field, pitchText, style),
                {marked(shown.tolerance.carriedOver, shown.tolerance.text),
                 marked(true, shown.disputed), marked(true, shown.unverified), shown.doesNotFit}));
}

// For callers holding no ShownField: it builds the field and the pitch text from the answer, so
// their wording agrees with FieldToolTip.
std::string DescribeSource(const EndingAnswer& answer, const ThreadChoices& choices,
                           ResultField field, const TextStyle& style) {
  return FieldToolTip(ShownFieldOf(answer, choices, field, style), answer, choices,
                      PitchText(answer, style), style);
}

std::string StandardsOf(std::span<const ShownField* const> fields) {
  std::vector<std::string> documents;
  for (const auto* shown : fields)
    if (!shown->document.empty()) documents.push_back(shown->document);
  // Sorting brings equal names together, as std::unique removes just adjacent repeats. Documents
  // B, A, B thus give "A, B", in alphabetical order and not in that of the fields. Because
  // `document` is compared and not `standard`, two forms of one standard are named once.
  std::sort(documents.begin(), documents.end());
  documents.erase(std::unique(documents.begin(), documents.end()), documents.end());
  std::string list;
  for (const auto& d : documents) list += (list.empty() ? "" : ", ") + d;
  return list;
}

std::string ResultsLine(std::string_view sizeText, const ThreadChoices& choices,
                        const EndingAnswer& answer, const TextStyle& style) {
  const auto fields = ShownFieldsOf(answer, choices, choices.ending, style);
  std::vector<const ShownField*> shown;
  // The pointers lead into `fields`, so it must be complete before they are taken and must outlive
  // the call below.
  for (const auto& f : fields) shown.push_back(&f);
  return ResultsLine(sizeText, choices, shown, PitchText(answer, style), style.language);
}

std::string ResultsLine(std::string_view sizeText, const ThreadChoices& choices,
                        std::span<const ShownField* const> values, std::string_view pitchText,
                        Language language) {
  // An empty list, or one without a single value, gives an empty line, not a title with dashes.
  // When at least one value exists, the others still appear as "-". The pointers are not checked
  // for null.
  if (std::none_of(values.begin(), values.end(),
                   [](const ShownField* shown) { return shown->value.has_value(); }))
    return {};
  std::string line = CaseTitle(sizeText, pitchText, choices, language) + ": ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto& shown = *values[i];
    if (i > 0) line += "; ";
    line.append(shown.name).append(" = ").append(shown.text);
    if (!shown.tolerance.toleranceClass.empty())
      line.append(" ").append(shown.tolerance.toleranceClass);
    if (!shown.caveat.empty()) line.append(" (").append(shown.caveat).append(")");
  }
  // A drawing note carries the standards it rests on, once, when they are known.
  if (const auto standards = StandardsOf(values); !standards.empty())
    line += " (" + standards + ")";
  // These are whole sentences about the case, so they follow the standards instead of standing
  // among the values.
  for (const auto* shown : values)
    if (!shown->doesNotFit.empty()) line += "; " + shown->doesNotFit;
  return line;
}

std::string CaseTitle(std::string_view sizeText, std::string_view pitchText,
                      const ThreadChoices& choices, Language language) {
  const std::string ending =
      choices.ending == EndingKind::RunOut
          ? Filled("line.runout", language, {{"variant", VariantName(choices.runOut, language)}})
          : std::string(Text("line.undercut", language));
  const auto thread = choices.kind == ThreadKind::External ? Text("thread.external", language)
                                                           : Text("thread.internal", language);
  std::string title =
      Filled("line.thread", language,
             {{"size", sizeText}, {"pitch", pitchText}, {"thread", thread}, {"ending", ending}});
  // The a/e/f variant is named just when it affects a shown value, so cases that differ in an idle
  // choice keep the same title. The run-out variant is already part of `ending`.
  if (ChoiceMatters(choices.kind, choices.ending, VariantChoice::Aef))
    title += ", a/e/f " + std::string(VariantName(choices.aef, language));
  return title;
}

}  // namespace velkaro
