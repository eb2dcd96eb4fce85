// What the browser page calls in the core. Each answer is a JSON text in
// memory the caller frees; the core reads the tables from the files the
// page has put into the module, what it fetched beside itself.

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <emscripten/emscripten.h>

#include "casejson.h"
#include "pagefiles.h"
#include "text/CommaToDot.h"
#include "text/language.h"

namespace {

char* Handed(const std::string& text) {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

template <typename Enum>
Enum Pick(int index, Enum first, Enum second, Enum third) {
  return index == 0 ? first : index == 1 ? second : third;
}

velkaro::ThreadChoices Choices(int kind, int ending, int runOut, int aef) {
  using velkaro::VariantLength;
  return {kind == 0 ? velkaro::ThreadKind::External : velkaro::ThreadKind::Internal,
          ending == 0 ? velkaro::EndingKind::RunOut : velkaro::EndingKind::Undercut,
          Pick(runOut, VariantLength::Normal, VariantLength::Short, VariantLength::Long),
          Pick(aef, VariantLength::Normal, VariantLength::Short, VariantLength::Long)};
}

// The page's decimal separator and language ("pl", "en", "de"), given with
// each call; no separator means ".", a language the core does not speak
// Polish.
velkaro::TextStyle Style(const char* separator, const char* language) {
  return {.separator = *separator ? separator : ".",
          .language = velkaro::LanguageOfTag(language).value_or(velkaro::Language::Polish)};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* velkaro_tables() { return Handed(velkaro::TablesJson()); }

// Where the page writes the `size` bytes of the file `name`, before the
// core's next call.
EMSCRIPTEN_KEEPALIVE std::byte* velkaro_put_file(const char* name, std::size_t size) {
  return velkaro::PageFileRoom(name, size);
}

EMSCRIPTEN_KEEPALIVE char* velkaro_sizes(const char* separator, const char* language) {
  return Handed(velkaro::SizesJson(Style(separator, language)));
}

EMSCRIPTEN_KEEPALIVE char* velkaro_pitches(const char* size, const char* separator,
                                           const char* language) {
  return Handed(velkaro::PitchesJson(size, Style(separator, language)));
}

// `kind`: 0 a bolt, 1 a nut; `ending`: 0 the run-out, 1 the undercut;
// `runOut`, `aef`: 0 normal, 1 short, 2 long.
EMSCRIPTEN_KEEPALIVE char* velkaro_choices(int kind, int ending, int runOut, int aef,
                                           const char* language) {
  return Handed(
      velkaro::ChoicesJson(Choices(kind, ending, runOut, aef), Style("", language).language));
}

EMSCRIPTEN_KEEPALIVE char* velkaro_case(const char* size, const char* pitch, int kind, int ending,
                                        int runOut, int aef, const char* separator,
                                        const char* language) {
  return Handed(velkaro::CaseJson(size, pitch, Choices(kind, ending, runOut, aef),
                                  Style(separator, language)));
}

EMSCRIPTEN_KEEPALIVE char* velkaro_designation(const char* text, const char* separator,
                                               const char* language) {
  return Handed(velkaro::DesignationJson(text, Style(separator, language)));
}

// `hasPitch`: 0 for an address without P, when `pitch` is not read.
EMSCRIPTEN_KEEPALIVE char* velkaro_address(const char* size, const char* pitch, int hasPitch,
                                           const char* separator, const char* language) {
  return Handed(velkaro::AddressJson(
      size, hasPitch != 0 ? std::optional<std::string_view>(pitch) : std::nullopt,
      Style(separator, language)));
}

// `dxf`: 1 the DXF, 0 the SVG.
EMSCRIPTEN_KEEPALIVE char* velkaro_drawing(const char* size, const char* pitch, int kind,
                                           int ending, int runOut, int aef, int dxf,
                                           const char* separator, const char* language) {
  return Handed(velkaro::DrawingJson(size, pitch, Choices(kind, ending, runOut, aef),
                                     Style(separator, language), dxf != 0));
}

}  // extern "C"
