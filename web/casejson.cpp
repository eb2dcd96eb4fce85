#include "casejson.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <vector>

#include "caseview.h"
#include "drawing/casedrawing.h"
#include "shown/captions.h"
#include "shown/designation.h"
#include "tables/gwinty.h"
#include "tables/recordfile.h"
#include "tables/tablelayout.h"
#include "tables/tablesources.h"
#include "text/CommaToDot.h"
#include "text/jsontext.h"

namespace velkaro {
namespace {

template <typename Each>
void Array(JsonWriter& json, std::string_view name, std::size_t count, Each each) {
  json.Key(name).BeginArray();
  for (std::size_t i = 0; i < count; ++i) json.String(each(i));
  json.EndArray();
}

std::string Bits(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  char hex[24];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(bits));
  return hex;
}

// An error's message, a table's in the page's language.
std::string ErrorJson(const std::exception& error, Language language) {
  const auto* io = dynamic_cast<const IoError*>(&error);
  const std::string message = io ? io->Message(language) : std::string(error.what());
  JsonWriter json;
  json.BeginObject().Member("error", message).Member("box", ErrorBoxText(message));
  if (io) json.Member("code", io->code());
  return json.EndObject().Text();
}

// Runs `answer`, turning an error of the core into its JSON message, as the
// window shows it in the error box.
template <typename Answer>
std::string Guarded(Language language, Answer answer) {
  try {
    return answer();
  } catch (const std::exception& e) {
    return ErrorJson(e, language);
  }
}

std::string ListJson(const std::vector<std::string>& list) {
  JsonWriter json;
  json.BeginObject();
  Array(json, "list", list.size(), [&](std::size_t i) { return list[i]; });
  return json.EndObject().Text();
}

// What ViewChoices says of the choices, as members of an open object.
void ChoicesMembers(JsonWriter& json, const CaseView& view) {
  const auto& fields = view.fields;
  Array(json, "names", fields.size(), [&](std::size_t i) { return fields[i].name; });
  json.Member("drawing", view.drawing).Member("drawingText", view.drawingText);
  const auto flags = [&](std::string_view name, const VariantsEnabled& enabled) {
    json.Key(name).BeginArray();
    for (const bool on : enabled) json.Integer(on ? 1 : 0);
    json.EndArray();
  };
  flags("runOutEnabled", view.runOutEnabled);
  flags("aefEnabled", view.aefEnabled);
  const auto& c = view.choices;
  json.Key("choices").BeginArray();
  for (const int place : {static_cast<int>(c.kind), static_cast<int>(c.ending),
                          static_cast<int>(c.runOut), static_cast<int>(c.aef)})
    json.Integer(place);
  json.EndArray().Member("backToNormal", view.backToNormal ? 1 : 0);
}

}  // namespace

std::string TablesJson() {
  const std::string_view files[] = {SizeTable().fileName, ExternalTable().fileName,
                                    InternalTable().fileName, kSourcesFileName};
  JsonWriter json;
  json.BeginObject();
  Array(json, "list", std::size(files), [&](std::size_t i) { return files[i]; });
  return json.EndObject().Text();
}

std::string SizesJson(const TextStyle& style) {
  return Guarded(style.language, [&] { return ListJson(LoadDiameters(style)); });
}

std::string PitchesJson(std::string_view sizeText, const TextStyle& style) {
  return Guarded(style.language,
                 [&] { return ListJson(LoadPitches(TextToReal(sizeText, style), style)); });
}

std::string ChoicesJson(const ThreadChoices& choices, Language language) {
  JsonWriter json;
  json.BeginObject();
  ChoicesMembers(json, ViewChoices(choices, language));
  return json.EndObject().Text();
}

std::string CaseJson(std::string_view sizeText, std::string_view pitchText,
                     const ThreadChoices& choices, const TextStyle& style) {
  return Guarded(style.language, [&] {
    ThreadResults results;
    const auto view = ViewCase(sizeText, pitchText, choices, results, style);
    const auto& fields = view.fields;
    JsonWriter json;
    json.BeginObject().Member("M", sizeText).Member("P", pitchText).Member("sep", style.separator);
    ChoicesMembers(json, view);
    Array(json, "texts", fields.size(), [&](std::size_t i) { return fields[i].text; });
    Array(json, "marks", fields.size(), [&](std::size_t i) { return fields[i].mark; });
    Array(json, "sources", fields.size(),
          [&](std::size_t i) { return ToolTipOf(view, fields[i]); });
    json.Member("line", view.line);
    Array(json, "bits", fields.size(),
          [&](std::size_t i) { return Bits(ValueOf(view.answer.values, fields[i].field)); });
    return json.EndObject().Text();
  });
}

std::string DesignationJson(std::string_view text, const TextStyle& style) {
  return Guarded(style.language, [&] {
    const auto wanted = ReadDesignation(text);
    const auto found = wanted ? FindListed(*wanted, style) : ListedThread{};
    JsonWriter json;
    json.BeginObject();
    if (const auto fault = DesignationFault(text, wanted, found, style.language); !fault.empty()) {
      json.Member("fault", fault);
    } else {
      json.Member("M", *found.size).Member("P", *found.pitch);
      if (const auto said = DesignationExtras(*wanted, style); !said.empty())
        json.Member("said", said);
      if (wanted->classKind) json.Member("gwint", static_cast<int>(*wanted->classKind));
    }
    return json.EndObject().Text();
  });
}

std::string AddressJson(std::string_view sizeText, std::optional<std::string_view> pitchText,
                        const TextStyle& style) {
  return Guarded(style.language, [&] {
    const auto found = FindAddressed(sizeText, pitchText, style);
    JsonWriter json;
    json.BeginObject();
    if (const auto fault = AddressFault(sizeText, pitchText, found, style.language);
        !fault.empty()) {
      json.Member("fault", fault);
    } else {
      json.Member("M", *found.size);
      if (found.pitch) json.Member("P", *found.pitch);
    }
    return json.EndObject().Text();
  });
}

std::string DrawingJson(std::string_view sizeText, std::string_view pitchText,
                        const ThreadChoices& choices, const TextStyle& style, bool dxf) {
  return Guarded(style.language, [&] {
    ThreadResults results;
    const auto view = ViewCase(sizeText, pitchText, choices, results, style);
    if (!view.noDrawing.empty()) throw std::runtime_error(view.noDrawing);
    const auto drawn = DrawingOf(view);
    JsonWriter json;
    json.BeginObject()
        .Member("name", DrawingFileName(drawn, dxf ? "dxf" : "svg"))
        .Member("type", dxf ? "image/vnd.dxf" : "image/svg+xml")
        .Key("bytes")
        .Bytes(dxf ? CaseDxf(drawn) : CaseSvg(drawn));
    return json.EndObject().Text();
  });
}

}  // namespace velkaro
