// Fills the page's template with the window's texts, so that the page and
// the window show the same captions, accessible names and drawing size:
//   velkaro-page-texts TEMPLATE OUTPUT
// Each {{key}} of the template is replaced by the core's text of that key
// (a control's name, "ComboBox1.name" for its accessible name), escaped for
// HTML, or by the catalogue's Polish text of a key of the page's own
// ("page.shareLink"); {{key.box}} by the text as the error box shows it, and
// {{drawing.width}}, {{drawing.height}} by the drawing's size. A key the
// core does not know is an error, so a renamed control cannot leave a hole.
//   velkaro-page-texts --set-marker
// prints the name of the file the table tool keeps beside a set while it
// replaces it, by which the site's build refuses such a set.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "shown/captions.h"
#include "tables/tableset.h"
#include "text/catalogue.h"
#include "text/xmltext.h"

namespace {

bool Fill(std::string_view key, std::string& out) {
  if (key == "drawing.width") return (out += std::to_string(velkaro::kDrawingWidth)), true;
  if (key == "drawing.height") return (out += std::to_string(velkaro::kDrawingHeight)), true;
  const bool box = key.ends_with(".box");
  auto text = velkaro::ControlTextOf(box ? key.substr(0, key.size() - 4) : key);
  if (text.empty() && key.starts_with("page."))
    text = velkaro::TextOf(key, velkaro::Language::Polish).value_or(std::string_view());
  if (text.empty()) return false;
  out += velkaro::XmlEscaped(box ? velkaro::ErrorBoxText(text) : std::string(text));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--set-marker") {
    std::printf("%.*s\n", static_cast<int>(velkaro::kSetBeingReplacedName.size()),
                velkaro::kSetBeingReplacedName.data());
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: velkaro-page-texts TEMPLATE OUTPUT\n"
                 "       velkaro-page-texts --set-marker\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    std::fprintf(stderr, "velkaro-page-texts: cannot read %s\n", argv[1]);
    return 1;
  }
  std::string out;
  for (std::size_t at = 0;;) {
    const auto open = page.find("{{", at);
    if (open == std::string::npos) {
      out.append(page, at);
      break;
    }
    const auto close = page.find("}}", open);
    const std::string_view key = std::string_view(page).substr(open + 2, close - open - 2);
    out.append(page, at, open - at);
    if (close == std::string::npos || !Fill(key, out)) {
      std::fprintf(stderr, "velkaro-page-texts: %s: no text for {{%.*s}}\n", argv[1],
                   static_cast<int>(key.size()), key.data());
      return 1;
    }
    at = close + 2;
  }
  std::ofstream(argv[2], std::ios::binary) << out;
  return 0;
}
