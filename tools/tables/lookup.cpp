#include "lookup.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string_view>

#include "CommaToDot.h"
#include "gwinty.h"
#include "inside.h"
#include "outside.h"
#include "recordfile.h"
#include "showncase.h"

namespace velkaro::tables {

const char* const kLookupUsage =
    "Usage: velkaro-tables lookup SIZE PITCH [options]\n"
    "       velkaro-tables lookup SIZExPITCH [options]\n"
    "  SIZE is M12 or 12, PITCH 1.5; together M12x1.5\n"
    "  --internal            a nut (internal) thread; --external, the default, a bolt\n"
    "  --run-out normal|short|long   the run-out variant (x or y), default normal\n"
    "  --aef normal|short|long       the a/e/f variant, default normal\n"
    "  --dir DIR             the folder with the tables, default the current one\n"
    "  --json                print one JSON object instead of one value a line\n";

namespace {

struct Request {
  double size = 0;
  double pitch = 0;
  std::string sizeText, pitchText;
  ThreadChoices choices;
  std::string dir;
  bool json = false;
};

class BadArguments : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A whole number text, with a point or a comma: nothing else may follow.
double StrictNumber(std::string_view text, std::string_view what) {
  std::string s(text);
  std::replace(s.begin(), s.end(), ',', '.');
  double v = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v))
    throw BadArguments("not a " + std::string(what) + ": \"" + std::string(text) + "\"");
  return v;
}

// The option words for the variants, as --run-out and --aef take them and
// --json prints them, in the order of VariantLength.
constexpr const char* kVariantWords[] = {"normal", "short", "long"};

VariantLength Variant(const std::string& text, const char* option) {
  for (std::size_t i = 0; i < std::size(kVariantWords); ++i)
    if (text == kVariantWords[i]) return static_cast<VariantLength>(i);
  throw BadArguments(std::string(option) + " takes normal, short or long, not \"" + text + "\"");
}

Request Parse(const std::vector<std::string>& args) {
  Request r;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw BadArguments(a + " needs a value");
      return args[++i];
    };
    if (a == "--internal")
      r.choices.kind = ThreadKind::Internal;
    else if (a == "--external")
      r.choices.kind = ThreadKind::External;
    else if (a == "--run-out")
      r.choices.runOut = Variant(value(), "--run-out");
    else if (a == "--aef")
      r.choices.aef = Variant(value(), "--aef");
    else if (a == "--dir")
      r.dir = value();
    else if (a == "--json")
      r.json = true;
    else if (a.starts_with("--"))
      throw BadArguments("unknown option " + a);
    else
      positional.push_back(a);
  }
  if (positional.size() == 1) {
    // M12x1.5, M12X1.5 or M12×1.5
    const std::string& t = positional[0];
    std::size_t at = t.find("\xc3\x97");
    std::size_t width = 2;
    if (at == std::string::npos) {
      at = t.find_first_of("xX");
      width = 1;
    }
    if (at == std::string::npos)
      throw BadArguments("give a size and a pitch, as M12 1.5 or M12x1.5");
    positional = {t.substr(0, at), t.substr(at + width)};
  }
  if (positional.size() != 2) throw BadArguments("give a size and a pitch, as M12 1.5 or M12x1.5");
  r.sizeText = positional[0];
  if (!r.sizeText.empty() && (r.sizeText[0] == 'M' || r.sizeText[0] == 'm')) r.sizeText.erase(0, 1);
  r.pitchText = positional[1];
  r.size = StrictNumber(r.sizeText, "size");
  r.pitch = StrictNumber(r.pitchText, "pitch");
  return r;
}

const char* VariantWord(VariantLength v) { return kVariantWords[static_cast<std::size_t>(v)]; }

}  // namespace

int Lookup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Request r;
  try {
    r = Parse(args);
    if (!r.dir.empty() && ::chdir(r.dir.c_str()) != 0) throw BadArguments("no folder " + r.dir);
  } catch (const BadArguments& e) {
    err << "velkaro-tables lookup: " << e.what() << "\n" << kLookupUsage;
    return 2;
  }
  SetDecimalSeparator(".");
  // The size and the pitch must be ones the window offers.
  const auto sizes = LoadDiameters();
  if (std::none_of(sizes.begin(), sizes.end(),
                   [&](const auto& s) { return TextToReal(s) == r.size; })) {
    err << "velkaro-tables lookup: M" << r.sizeText << " is not in metryczne.dan\n";
    return 1;
  }
  const auto pitches = LoadPitches(r.size);
  if (std::none_of(pitches.begin(), pitches.end(),
                   [&](const auto& p) { return TextToReal(p) == r.pitch; })) {
    err << "velkaro-tables lookup: M" << r.sizeText << " has no pitch " << r.pitchText
        << " in metryczne.dan; it has";
    for (const auto& p : pitches) err << ' ' << p;
    err << '\n';
    return 1;
  }

  ThreadResults written;
  const bool external = r.choices.kind == ThreadKind::External;
  const EndingAnswer answer = external ? OutsideDimensions(r.size, r.pitch, r.choices, written)
                                       : InsideDimensions(r.size, r.pitch, r.choices, written);
  // Every value of both endings, in the window's order.
  std::vector<ResultField> fields;
  for (const auto ending : {EndingKind::RunOut, EndingKind::Undercut})
    for (const auto field : ShownFields(ending)) fields.push_back(field);

  if (!r.json) {
    for (const auto field : fields)
      out << FieldName(r.choices.kind, field) << " = " << ShownText(answer, field) << '\n';
    return 0;
  }
  out << "{\"size\": " << FormatValue(r.size, ".") << ", \"pitch\": " << FormatValue(r.pitch, ".")
      << ", \"thread\": \"" << (external ? "external" : "internal") << "\", \"run_out\": \""
      << VariantWord(r.choices.runOut) << "\", \"aef\": \"" << VariantWord(r.choices.aef)
      << "\", \"source\": ";
  if (answer.origin == EndingAnswer::Origin::Formula)
    out << "\"formula\"";
  else
    out << '"' << answer.table << '"';
  for (const auto field : fields) {
    const auto value = answer.Shown(field);
    out << ", \"" << FieldName(r.choices.kind, field)
        << "\": " << (value ? FormatValue(*value, ".") : "null");
  }
  out << "}\n";
  return 0;
}

}  // namespace velkaro::tables
