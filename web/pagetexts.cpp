// Fills the page's templates with the catalogue's texts, so that the page
// and the window show the same captions, accessible names and drawing size:
//   velkaro-page-texts [--lang CODE] TEMPLATE OUTPUT
// Each {{key}} of the template is replaced by the text of that key in the
// language CODE (Polish without it): a control's caption ("GroupBox1",
// "ComboBox1.name" for its accessible name) or any text of the catalogue,
// escaped for HTML, or for JSON in a web manifest; {{key.box}} by the text
// as the error box shows it, {{drawing.width}}, {{drawing.height}} by the
// drawing's size, {{lang}} by the language's code, {{languages}} by the
// links of the switch between the page's languages, and {{version}},
// {{report.address}} and the "O programie" texts ({{About.standards}} with
// the documents of the tables in the current folder, the site's own) by
// those of this build. A key the core does not know is an error, so a
// renamed control cannot leave a hole.
//   velkaro-page-texts --texts TEMPLATE OUTPUT
// writes the script module the page takes its words from: the texts of the
// template's keys and of the page's own section, in every language, so that
// a page in any language needs no text from elsewhere.
//   velkaro-page-texts --catalogue
// prints every text of the catalogue as JSON, for the tests that look for a
// word of one language left in another.
//   velkaro-page-texts --set-marker
// prints the name of the file the table tool keeps beside a set while it
// replaces it, by which the site's build refuses such a set.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shown/captions.h"
#include "tables/tableset.h"
#include "tables/tablesources.h"
#include "text/catalogue.h"
#include "text/jsontext.h"
#include "text/xmltext.h"

namespace {

using velkaro::Language;

// The keys of the catalogue the page's scripts take whole.
constexpr std::string_view kPageSection = "page.";

// Where a user writes of a wrong value: the package's upstream contact.
constexpr std::string_view kReportAddress = "developers@velkaro.org";

// The documents of every table, each once, in the order the sources list
// them: "ISO 261:1998, ISO 3508:1976, …", each kept on one line, its name
// with its edition, by no-break spaces.
std::string Standards() {
  std::vector<std::string> seen;
  std::string joined;
  for (const auto& table : velkaro::DocumentsOfTables())
    for (const auto& document : table.documents) {
      if (std::find(seen.begin(), seen.end(), document) != seen.end()) continue;
      seen.push_back(document);
      std::string unbroken;
      for (const char c : document)
        unbroken += c == ' ' ? std::string("\u00a0") : std::string(1, c);
      joined += (joined.empty() ? "" : ", ") + unbroken;
    }
  return joined;
}

// A text of the page's own: this build's, or "O programie"'s in `language`.
std::optional<std::string> PageText(std::string_view key, Language language) {
  if (key == "version") return VELKARO_VERSION;
  if (key == "report.address") return std::string(kReportAddress);
  if (key == "About.standards") {
    const auto standards = Standards();
    if (standards.empty()) return std::string();
    return velkaro::Filled("About.standards", language, {{"standards", standards}});
  }
  return std::nullopt;
}

std::optional<std::string> TextOfKey(std::string_view key, Language language) {
  if (key == "drawing.width") return std::to_string(velkaro::kDrawingWidth);
  if (key == "drawing.height") return std::to_string(velkaro::kDrawingHeight);
  if (key == "lang") return std::string(velkaro::LanguageCode(language));
  if (auto own = PageText(key, language)) return own;
  const bool box = key.ends_with(".box");
  const auto name = box ? key.substr(0, key.size() - 4) : key;
  auto text = velkaro::ControlTextOf(name, language);
  if (text.empty()) text = velkaro::TextOf(name, language).value_or(std::string_view());
  if (text.empty()) return std::nullopt;
  return box ? velkaro::ErrorBoxText(text) : std::string(text);
}

// The key of the switch between the page's languages: markup, not a text.
constexpr std::string_view kLanguageLinks = "languages";

// The switch between the page's languages, `language` the current one: a
// link to each, which the page points at the case it shows.
std::string LanguageLinks(Language language) {
  std::string links;
  for (const auto each : velkaro::kLanguages) {
    const std::string code(velkaro::LanguageCode(each));
    std::string upper = code;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    links += "<a lang=\"" + code + "\" hreflang=\"" + code + "\" data-language=\"" + code +
             "\" href=\"?lang=" + code + "\"" + (each == language ? " aria-current=\"true\"" : "") +
             ">" + upper + "</a>";
  }
  return links;
}

// A JSON string's content, without its quotes.
std::string JsonEscaped(std::string_view text) {
  const auto quoted = velkaro::JsonWriter().String(text).Text();
  return quoted.substr(1, quoted.size() - 2);
}

// The keys a template names between double braces, in their order; nothing
// for a template whose braces do not close.
std::optional<std::vector<std::string_view>> KeysOf(std::string_view page) {
  std::vector<std::string_view> keys;
  for (std::size_t at = 0;;) {
    const auto open = page.find("{{", at);
    if (open == std::string_view::npos) return keys;
    const auto close = page.find("}}", open);
    if (close == std::string_view::npos) return std::nullopt;
    keys.push_back(page.substr(open + 2, close - open - 2));
    at = close + 2;
  }
}

std::optional<std::string> Read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) return std::nullopt;
  return text;
}

// `text` written whole beside `path`, then put in its place: a failed write
// leaves the file as it was.
bool Write(const char* path, const std::string& text) {
  const std::string fresh = std::string(path) + ".new";
  std::ofstream out(fresh, std::ios::binary);
  out << text;
  out.flush();
  out.close();
  std::error_code error;
  if (out) std::filesystem::rename(fresh, path, error);
  if (out && !error) return true;
  std::filesystem::remove(fresh, error);
  std::fprintf(stderr, "velkaro-page-texts: cannot write %s\n", path);
  return false;
}

int NoText(const char* templatePath, std::string_view key) {
  std::fprintf(stderr, "velkaro-page-texts: %s: no text for {{%.*s}}\n", templatePath,
               static_cast<int>(key.size()), key.data());
  return 1;
}

int FillTemplate(const char* templatePath, const char* outputPath, Language language) {
  const auto page = Read(templatePath);
  if (!page) {
    std::fprintf(stderr, "velkaro-page-texts: cannot read %s\n", templatePath);
    return 1;
  }
  const bool json = std::string_view(outputPath).ends_with(".webmanifest");
  std::string out;
  for (std::size_t at = 0;;) {
    const auto open = page->find("{{", at);
    if (open == std::string::npos) {
      out.append(*page, at);
      break;
    }
    const auto close = page->find("}}", open);
    const auto key = std::string_view(*page).substr(open + 2, close - open - 2);
    out.append(*page, at, open - at);
    if (close != std::string::npos && key == kLanguageLinks) {
      out += LanguageLinks(language);
      at = close + 2;
      continue;
    }
    const auto text = close == std::string::npos ? std::nullopt : TextOfKey(key, language);
    if (!text) return NoText(templatePath, key);
    out += json ? JsonEscaped(*text) : velkaro::XmlEscaped(*text);
    at = close + 2;
  }
  return Write(outputPath, out) ? 0 : 1;
}

int WriteTexts(const char* templatePath, const char* outputPath) {
  const auto page = Read(templatePath);
  const auto keys = page ? KeysOf(*page) : std::nullopt;
  if (!keys) {
    std::fprintf(stderr, "velkaro-page-texts: cannot read the keys of %s\n", templatePath);
    return 1;
  }
  std::vector<std::string_view> all;
  const auto add = [&](std::string_view key) {
    if (std::find(all.begin(), all.end(), key) == all.end()) all.push_back(key);
  };
  for (const auto key : *keys)
    if (key != kLanguageLinks) add(key);
  for (const auto& phrase : velkaro::kCatalogue)
    if (phrase.key.starts_with(kPageSection)) add(phrase.key);
  velkaro::JsonWriter languages, texts;
  languages.BeginArray();
  texts.BeginObject();
  for (const auto language : velkaro::kLanguages) {
    languages.String(velkaro::LanguageCode(language));
    texts.Key(velkaro::LanguageCode(language)).BeginObject();
    for (const auto key : all) {
      const auto text = TextOfKey(key, language);
      if (!text) return NoText(templatePath, key);
      texts.Member(key, *text);
    }
    texts.EndObject();
  }
  const std::string module =
      "// Written by the build from the program's catalogue of texts: the page's\n"
      "// languages, the first its own, and its words in each of them.\n"
      "export const LANGUAGES = " +
      languages.EndArray().Text() + ";\nexport const TEXTS = " + texts.EndObject().Text() + ";\n";
  return Write(outputPath, module) ? 0 : 1;
}

int PrintCatalogue() {
  velkaro::JsonWriter json;
  json.BeginArray();
  for (const auto& phrase : velkaro::kCatalogue)
    json.BeginObject()
        .Member("key", phrase.key)
        .Member("pl", phrase.pl)
        .Member("en", phrase.en)
        .Member("de", phrase.de)
        .EndObject();
  const auto text = json.EndArray().Text();
  std::printf("%s\n", text.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--set-marker") {
    std::printf("%.*s\n", static_cast<int>(velkaro::kSetBeingReplacedName.size()),
                velkaro::kSetBeingReplacedName.data());
    return 0;
  }
  if (args.size() == 1 && args[0] == "--catalogue") return PrintCatalogue();
  if (args.size() == 3 && args[0] == "--texts") return WriteTexts(argv[2], argv[3]);
  if (args.size() == 2) return FillTemplate(argv[1], argv[2], Language::Polish);
  if (args.size() == 4 && args[0] == "--lang")
    if (const auto language = velkaro::LanguageOfTag(args[1]); language && args[1].size() == 2)
      return FillTemplate(argv[3], argv[4], *language);
  std::fprintf(stderr,
               "usage: velkaro-page-texts [--lang pl|en|de] TEMPLATE OUTPUT\n"
               "       velkaro-page-texts --texts TEMPLATE OUTPUT\n"
               "       velkaro-page-texts --catalogue\n"
               "       velkaro-page-texts --set-marker\n");
  return 2;
}
