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

VariantLength Variant(const std::string& text, const char* option) {
  if (text == "normal") return VariantLength::Normal;
  if (text == "short") return VariantLength::Short;
  if (text == "long") return VariantLength::Long;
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

struct Named {
  const char* name;
  double value;
};

std::string Shown(double v) { return std::isnan(v) ? "-" : FormatValue(v, "."); }

std::string JsonValue(double v) { return std::isnan(v) ? "null" : FormatValue(v, "."); }

const char* VariantName(VariantLength v) {
  return v == VariantLength::Normal ? "normal" : v == VariantLength::Short ? "short" : "long";
}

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

  // Unwritten values (a bolt's long run-out, a pitch with no row) stay NaN.
  const double none = std::numeric_limits<double>::quiet_NaN();
  ThreadResults v{none, none, none, none, none, none};
  ResultSource source;
  const bool external = r.choices.kind == ThreadKind::External;
  if (external)
    OutsideDimensions(r.size, r.pitch, r.choices, v, &source);
  else
    InsideDimensions(r.size, r.pitch, r.choices, v, &source);

  const Named values[] = {{external ? "x" : "y", v.runOutLength},
                          {external ? "a" : "e", v.runOutDistance},
                          {external ? "df" : "Df", v.undercutDiameter},
                          {"f1", v.f1},
                          {"f2", v.f2},
                          {"R", v.r}};
  if (!r.json) {
    for (const auto& n : values)
      out << n.name << " = " << Shown(n.value) << (std::isnan(n.value) ? "" : " mm") << '\n';
    return 0;
  }
  out << "{\"size\": " << JsonValue(r.size) << ", \"pitch\": " << JsonValue(r.pitch)
      << ", \"thread\": \"" << (external ? "external" : "internal") << "\", \"run_out\": \""
      << VariantName(r.choices.runOut) << "\", \"aef\": \"" << VariantName(r.choices.aef)
      << "\", \"source\": ";
  if (source.origin == ResultSource::Origin::Formula)
    out << "\"formula\"";
  else
    out << '"' << source.table << '"';
  for (const auto& n : values) out << ", \"" << n.name << "\": " << JsonValue(n.value);
  out << "}\n";
  return 0;
}

}  // namespace velkaro::tables
