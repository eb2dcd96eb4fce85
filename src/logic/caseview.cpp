#include "caseview.h"

#include <utility>

#include "tables/inside.h"
#include "tables/outside.h"
#include "tables/tablesources.h"
#include "text/CommaToDot.h"

namespace velkaro {
namespace {

// A bolt has no long run-out: the standards give none, and the table has
// no column for it.
bool VariantExists(ThreadKind kind, VariantChoice choice, VariantLength variant) {
  return !(kind == ThreadKind::External && choice == VariantChoice::RunOut &&
           variant == VariantLength::Long);
}

VariantsEnabled Enabled(ThreadKind kind, VariantChoice choice) {
  return {VariantExists(kind, choice, VariantLength::Normal),
          VariantExists(kind, choice, VariantLength::Short),
          VariantExists(kind, choice, VariantLength::Long)};
}

// The fields of the view's ending, in the ending's order, whichever fields
// the view holds.
std::vector<const ShownField*> EndingFields(const CaseView& view) {
  std::vector<const ShownField*> found;
  for (const auto field : ShownFields(view.choices.ending))
    for (const auto& shown : view.fields)
      if (shown.field == field) found.push_back(&shown);
  return found;
}

// The drawing and the variants of `choices`, as they are, without fields.
CaseView Outline(const ThreadChoices& choices, Language language) {
  CaseView view;
  view.choices = choices;
  const auto kind = choices.kind;
  view.runOutEnabled = Enabled(kind, VariantChoice::RunOut);
  view.aefEnabled = Enabled(kind, VariantChoice::Aef);
  const auto drawing = DrawingShown(kind, choices.ending, language);
  view.drawing = drawing.name;
  view.drawingText = drawing.text;
  return view;
}

}  // namespace

// A switch of kind that ends at a bolt checks its normal run-out, last,
// whatever was checked before: the bolt's long one does not exist, and its
// short one is a choice made for the case before the switch.
CaseView ViewChoices(const ThreadChoices& wanted, Language language) {
  CaseView view = Outline(wanted, language);
  for (const auto field : ShownFields(wanted.ending))
    view.fields.push_back(NamedField(wanted.kind, field));
  if (wanted.kind == ThreadKind::External && wanted.runOut != VariantLength::Normal) {
    view.choices.runOut = VariantLength::Normal;
    view.backToNormal = true;
  }
  return view;
}

std::string ToolTipOf(const CaseView& view, const ShownField& shown) {
  if (!view.computed) return {};
  return MarkedToolTip(shown, view.answer, view.choices, view.pitchText, view.style);
}

std::string SourceTextOf(const CaseView& view, const ShownField& shown) {
  if (!view.computed) return {};
  return FieldToolTip(shown, view.answer, view.choices, view.pitchText, view.style);
}

DrawingCase DrawingOf(const CaseView& view) {
  const auto& choices = view.choices;
  DrawingCase drawn;
  drawn.kind = choices.kind;
  drawn.ending = choices.ending;
  drawn.runOut = choices.runOut;
  drawn.aef = choices.aef;
  drawn.size = view.answer.diameter;
  drawn.pitch = view.answer.pitch;
  drawn.sizeText = view.sizeText;
  drawn.pitchText = view.pitchText;
  for (const auto* shown : EndingFields(view))
    drawn.fields.push_back({shown->field, shown->name, shown->text,
                            shown->value ? std::optional(ShownValue(*shown->value)) : std::nullopt,
                            shown->tolerance.toleranceClass});
  drawn.note = view.line;
  drawn.formula = view.answer.origin == EndingAnswer::Origin::Formula;
  drawn.style = view.style;
  return drawn;
}

CaseView ViewCase(std::string_view sizeText, std::string_view pitchText,
                  const ThreadChoices& choices, ThreadResults& results, const TextStyle& style,
                  FieldsOf which) {
  CaseView view = Outline(choices, style.language);
  const double diameter = TextToReal(sizeText, style);
  const double pitch = TextToReal(pitchText, style);
  // A pitch of 0 or less has no thread to speak of, and a pitch the table
  // lacks (NaN among them) has no values: the answer then shows "-", never
  // another thread's values.
  view.answer = choices.kind == ThreadKind::External
                    ? OutsideDimensions(diameter, pitch, choices, results, style)
                    : InsideDimensions(diameter, pitch, choices, results, style);
  NameStandards(view.answer);
  // The table's bytes served the check that the sources describe it: no face
  // shows them, so they do not travel on with every view.
  view.answer.tableBytes = std::vector<std::byte>();
  // Each field built once from the answer, with every fact it shows.
  if (which == FieldsOf::Both)
    for (const auto ending : {EndingKind::RunOut, EndingKind::Undercut})
      for (auto& shown : ShownFieldsOf(view.answer, choices, ending, style))
        view.fields.push_back(std::move(shown));
  else
    view.fields = ShownFieldsOf(view.answer, choices, choices.ending, style);
  // The pitch is written once, for the copy line, the drawing and the
  // tooltips; the copy line is made from the fields' own texts and
  // tolerance classes.
  view.pitchText = PitchText(view.answer, style);
  view.line = ResultsLine(sizeText, choices, EndingFields(view), view.pitchText, style.language);
  view.noDrawing = NoDrawingReason(view.answer, choices, style);
  view.sizeText = sizeText;
  view.style = style;
  view.computed = true;
  return view;
}

}  // namespace velkaro
