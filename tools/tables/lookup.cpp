#include "lookup.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include <langinfo.h>
#include <locale.h>

#include "caseview.h"
#include "drawing/casedrawing.h"
#include "options.h"
#include "shown/designation.h"
#include "shown/showncase.h"
#include "tablefiles.h"
#include "tables/gwinty.h"
#include "tables/recordfile.h"
#include "tables/tablelayout.h"
#include "text/CommaToDot.h"
#include "text/catalogue.h"
#include "text/jsontext.h"
#include "text/language.h"

namespace velkaro {

const char* const kLookupUsage =
    "Usage: velkaro-tables lookup SIZE PITCH [options]\n"
    "       velkaro-tables lookup DESIGNATION [options]\n"
    "The run-out and undercut of one thread, through the routines and tables\n"
    "the window uses. SIZE is M12 or 12, PITCH 1.5 or 1,5; a DESIGNATION is\n"
    "M12x1,5, M12 x 1.5 or M12×1,5, or M12 for the size's coarse pitch, perhaps\n"
    "with a tolerance class, LH or a length (M12x1,5-6g, M12x1.5LH, M8x1x20),\n"
    "which are said before the values and change none of them.\n"
    "  --internal            a nut (internal) thread; --external a bolt; without\n"
    "                        either, a bolt unless the designation's tolerance\n"
    "                        class is a nut's (M12-6H)\n"
    "  --run-out=normal|short|long   the run-out variant (x or y), default normal\n"
    "  --aef=normal|short|long       the a/e/f variant, default normal\n"
    "  --dir=DIR             the folder with the tables; default the current one\n"
    "                        when it holds them, else " VELKARO_INSTALLED_DATA_DIR
    "\n"
    "  --json                print one JSON object instead of one value a line\n"
    "  --svg=FILE            write the case's drawing with its values as SVG\n"
    "  --dxf=FILE            write the ending's profile 1:1 with its dimensions as\n"
    "                        DXF (2007); FILE - for standard output, in place of the\n"
    "                        values. Numbers as the locale writes them (LC_NUMERIC)\n"
    "  --ending=undercut|run-out     the ending a drawing shows, default undercut\n"
    "  --lang=pl|en|de       the language of the words (sources, notes, drawings),\n"
    "                        default pl; symbols, numbers and --json keys are the\n"
    "                        same in every language\n"
    "  --help                show this text\n"
    "With the tables' sources beside them (zrodla.txt, as build writes it), each\n"
    "value's standard follows it, and --json adds \"sources\", \"disputed\" and\n"
    "\"unverified\". --json gives the undercut diameter's \"tolerances\" always.\n"
    "Exit status: 0 found, 1 a size, pitch or table the folder does not hold,\n"
    "2 wrong arguments.\n";

namespace {

struct Request {
  Designation thread;
  // The values of both endings are printed; a drawing shows one, the
  // undercut unless --ending says otherwise.
  ThreadChoices choices{ThreadKind::External, EndingKind::Undercut};
  std::optional<ThreadKind> kind;  // as --internal or --external gave it
  std::string dir;
  bool json = false;
  bool help = false;
  Language language = Language::Polish;
  std::string svg, dxf;  // where to write the drawings; "-" standard output
  bool Drawing() const { return !svg.empty() || !dxf.empty(); }
};

// No thread has a size or a pitch of 0, in two words or in a designation.
double Positive(double value, std::string_view text, std::string_view what) {
  if (!(value > 0))
    throw UsageError(std::string(what) + " must be positive, not \"" + std::string(text) + "\"");
  return value;
}

// A whole number text, with a point or a comma: nothing else may follow.
double StrictNumber(std::string_view text, std::string_view what) {
  std::string s(text);
  std::replace(s.begin(), s.end(), ',', '.');
  double v = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v))
    throw UsageError("not a " + std::string(what) + ": \"" + std::string(text) + "\"");
  return Positive(v, text, what);
}

bool NegativeNumber(const std::string& word) {
  return word.size() > 1 && word[0] == '-' &&
         (std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.');
}

// The option words for the variants, as --run-out and --aef take them and
// --json prints them, in the order of VariantLength.
constexpr const char* kVariantWords[] = {"normal", "short", "long"};

const char* VariantWord(VariantLength v) { return kVariantWords[static_cast<std::size_t>(v)]; }

VariantLength Variant(const std::string& text, const char* option) {
  for (std::size_t i = 0; i < std::size(kVariantWords); ++i)
    if (text == kVariantWords[i]) return static_cast<VariantLength>(i);
  throw UsageError(std::string(option) + " takes normal, short or long, not \"" + text + "\"");
}

enum Code {
  kHelp = 'h',
  kInternal = 256,
  kExternal,
  kRunOut,
  kAef,
  kDir,
  kJson,
  kSvg,
  kDxf,
  kEnding,
  kLang
};
constexpr option kOptions[] = {
    {"help", no_argument, nullptr, kHelp},         {"internal", no_argument, nullptr, kInternal},
    {"external", no_argument, nullptr, kExternal}, {"run-out", required_argument, nullptr, kRunOut},
    {"aef", required_argument, nullptr, kAef},     {"dir", required_argument, nullptr, kDir},
    {"json", no_argument, nullptr, kJson},         {"svg", required_argument, nullptr, kSvg},
    {"dxf", required_argument, nullptr, kDxf},     {"ending", required_argument, nullptr, kEnding},
    {"lang", required_argument, nullptr, kLang},
};

EndingKind Ending(const std::string& text) {
  if (text == "undercut") return EndingKind::Undercut;
  if (text == "run-out") return EndingKind::RunOut;
  throw UsageError("--ending takes undercut or run-out, not \"" + text + "\"");
}

Language LanguageOption(const std::string& text) {
  for (const auto language : kLanguages)
    if (text == LanguageCode(language)) return language;
  throw UsageError("--lang takes pl, en or de, not \"" + text + "\"");
}

// A file named before the tool enters the tables' folder stays where the
// user meant it.
std::string OutputPath(const std::string& path) {
  if (path == "-" || path.empty()) return path;
  return std::filesystem::absolute(path).string();
}

// getopt would read "-1.5" as options: a negative number where a size or a
// pitch belongs is a size or a pitch that cannot be, and said so.
void RefuseNegativeOperand(const std::vector<std::string>& args) {
  const auto takesAValue = [](const std::string& word) {
    for (const option& o : kOptions)
      if (o.has_arg == required_argument && word == std::string("--") + o.name) return true;
    return false;
  };
  std::size_t operands = 0;
  for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    const std::string& word = args[i];
    if (NegativeNumber(word)) StrictNumber(word, operands == 0 ? "size" : "pitch");
    if (word.empty() || word[0] != '-') {
      const auto read = ReadDesignation(word);
      operands += read && read->pitch ? 2 : 1;
    } else if (takesAValue(word)) {
      ++i;
    }
  }
}

Request ParseRequest(const std::vector<std::string>& args) {
  RefuseNegativeOperand(args);
  Request r;
  auto operands = ParseOptions(args, kOptions, false, [&](int code, const char* value) {
    switch (code) {
      case kHelp: r.help = true; break;
      case kInternal: r.kind = ThreadKind::Internal; break;
      case kExternal: r.kind = ThreadKind::External; break;
      case kRunOut: r.choices.runOut = Variant(value, "--run-out"); break;
      case kAef: r.choices.aef = Variant(value, "--aef"); break;
      case kDir: r.dir = value; break;
      case kJson: r.json = true; break;
      case kSvg: r.svg = OutputPath(value); break;
      case kDxf: r.dxf = OutputPath(value); break;
      case kEnding: r.choices.ending = Ending(value); break;
      case kLang: r.language = LanguageOption(value); break;
    }
  });
  if (r.kind) r.choices.kind = *r.kind;
  if (r.help) return r;
  if (r.svg == "-" && r.dxf == "-") throw UsageError("only one of --svg and --dxf can go to -");
  const char* const kGive = "give a size and a pitch, as M12 1.5 or M12x1.5";
  if (operands.empty()) throw UsageError(kGive);
  if (operands.size() > 2) throw UsageError("unexpected argument \"" + operands[2] + "\"");
  // One designation, as the page's field takes it: M12x1,5, or M12 for
  // the coarse pitch.
  const auto read = ReadDesignation(operands[0]);
  if (operands.size() == 1) {
    if (!read) {
      if (const auto multiStart = MultiStartPart(operands[0]); !multiStart.empty())
        throw UsageError(Filled("designation.multiStart", r.language,
                                {{"text", WithoutSpaces(operands[0])}, {"part", multiStart}}));
      // The part not understood named, unless it is the whole text.
      const auto unread = UnreadPart(operands[0]);
      const bool whole = unread.data() == WithoutSpaces(operands[0]).data();
      throw UsageError("not a thread designation: \"" + operands[0] + "\"" +
                       (whole ? "" : ", \"" + std::string(unread) + "\" not understood"));
    }
    Positive(read->size, read->sizeText, "size");
    if (read->pitch) Positive(*read->pitch, read->pitchText, "pitch");
    r.thread = *read;
    // A class names the kind a designer means, unless told otherwise.
    if (!r.kind && read->classKind) r.choices.kind = *read->classKind;
    return r;
  }
  if (read && read->pitch) throw UsageError("unexpected argument \"" + operands[1] + "\"");
  std::string sizeText = operands[0];
  if (!sizeText.empty() && (sizeText[0] == 'M' || sizeText[0] == 'm')) sizeText.erase(0, 1);
  r.thread.sizeText = sizeText;
  r.thread.pitchText = operands[1];
  r.thread.size = StrictNumber(sizeText, "size");
  r.thread.pitch = StrictNumber(operands[1], "pitch");
  return r;
}

bool HoldsATable(const std::filesystem::path& folder) {
  std::error_code ignored;
  for (const auto* t : {&SizeTable(), &ExternalTable(), &InternalTable()})
    if (std::filesystem::exists(std::filesystem::symlink_status(folder / t->fileName, ignored)))
      return true;
  return false;
}

// Makes the folder with the tables the current one, as the window has it,
// and returns it for messages.
std::filesystem::path EnterTableFolder(const std::string& dir) {
  std::filesystem::path folder = dir;
  if (dir.empty()) folder = HoldsATable(".") ? "." : VELKARO_INSTALLED_DATA_DIR;
  if (::chdir(folder.c_str()) != 0) {
    if (!dir.empty()) throw UsageError("no folder " + dir);
    return folder;  // the tables are then reported missing from it
  }
  std::error_code failed;
  const auto absolute = std::filesystem::current_path(failed);
  return failed ? folder : absolute;
}

// The "tolerances" object: the class and limits of the undercut diameter.
void JsonTolerances(JsonWriter& json, const CaseView& view) {
  json.Key("tolerances").BeginObject();
  for (const auto& field : view.fields)
    if (const auto& t = field.tolerance; !t.toleranceClass.empty())
      json.Key(field.name)
          .BeginObject()
          .Member("class", t.toleranceClass)
          .Key("min")
          .Micrometres(t.min)
          .Key("max")
          .Micrometres(t.max)
          .EndObject();
  json.EndObject();
}

// The "sources", "disputed" and "unverified" objects: the standard of each
// value, the other reading of each disputed one, and why a value is
// unverified.
void JsonSources(JsonWriter& json, const CaseView& view) {
  json.Key("sources").BeginObject();
  for (const auto& field : view.fields)
    if (!field.standard.empty()) json.Member(field.name, field.standard);
  json.EndObject().Key("disputed").BeginObject();
  for (const auto& field : view.fields)
    if (!field.disputed.empty())
      json.Key(field.name)
          .BeginObject()
          .Member("other", field.otherReading)
          .Member("text", field.disputed)
          .EndObject();
  json.EndObject().Key("unverified").BeginObject();
  for (const auto& field : view.fields)
    if (!field.unverified.empty())
      json.Key(field.name).BeginObject().Member("text", field.unverified).EndObject();
  json.EndObject();
}

// How the user's texts are written, as the window would take it from the
// locale: its decimal separator, and the words in `language`.
TextStyle LocaleStyle(Language language) {
  const locale_t locale = ::newlocale(LC_NUMERIC_MASK, "", locale_t{});
  if (!locale) return {.language = language};
  TextStyle style{.separator = ::nl_langinfo_l(RADIXCHAR, locale), .language = language};
  ::freelocale(locale);
  return style;
}

// The drawings of the case, written whole or not at all; a drawing sent to
// standard output takes the place of the values.
int WriteDrawings(const Request& r, const CaseView& view, std::ostream& out) {
  const auto drawn = DrawingOf(view);
  const std::string svg = r.svg.empty() ? "" : CaseSvg(drawn);
  const std::string dxf = r.dxf.empty() ? "" : CaseDxf(drawn);
  std::vector<NewFile> files;
  for (const auto& [path, text] : {std::pair{&r.svg, &svg}, std::pair{&r.dxf, &dxf}}) {
    if (*path == "-")
      out << *text;
    else if (!path->empty())
      files.push_back({*path, *text});
  }
  // A drawing is no part of the table set: it never marks the folder it
  // goes to, and exports into one folder run side by side.
  ReplaceEachFile(files);
  return 0;
}

}  // namespace

int Lookup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Request r;
  std::filesystem::path folder;
  try {
    r = ParseRequest(args);
    if (r.help) {
      out << kLookupUsage;
      return 0;
    }
    folder = EnterTableFolder(r.dir);
  } catch (const UsageError& e) {
    err << "velkaro-tables lookup: " << e.what() << "\n" << kTryHelp;
    return kUsageStatus;
  }
  // The values and their messages are written with a point, a file format
  // whatever the locale; the drawings as the window writes them, in the
  // user's style.
  const TextStyle pointed{.language = r.language};
  const TextStyle style = r.Drawing() ? LocaleStyle(r.language) : pointed;
  const bool external = r.choices.kind == ThreadKind::External;
  const std::string_view endings = (external ? ExternalTable() : InternalTable()).fileName;
  std::string_view reading = SizeTable().fileName;
  ThreadResults written;
  CaseView view;
  double size = 0, pitch = 0;
  try {
    // The size and the pitch must be ones the window offers.
    const auto listed = FindListed(r.thread, pointed);
    if (!listed.size) {
      err << "velkaro-tables lookup: "
          << Filled("lookup.no_size", r.language, {{"size", r.thread.sizeText}, {"table", reading}})
          << "\n";
      return 1;
    }
    if (!listed.pitch) {
      std::string pitches;
      for (const auto& p : listed.pitches) pitches += " " + p;
      err << "velkaro-tables lookup: "
          << Filled("lookup.no_pitch", r.language,
                    {{"size", r.thread.sizeText},
                     {"pitch", r.thread.pitchText},
                     {"table", reading},
                     {"pitches", pitches}})
          << '\n';
      return 1;
    }
    size = r.thread.size;
    pitch = TextToReal(*listed.pitch, pointed);
    reading = endings;
    // Every value of both endings, in the window's order; a drawing names
    // the size as the window's list writes it, whatever the user typed.
    view = ViewCase(r.Drawing() ? FormatValue(size, style) : *listed.size, *listed.pitch, r.choices,
                    written, style, FieldsOf::Both);
    if (view.answer.origin == EndingAnswer::Origin::NoRow) {
      err << "velkaro-tables lookup: "
          << Filled("lookup.no_row", r.language,
                    {{"table", endings}, {"pitch", FormatValue(pitch, ".")}})
          << '\n';
      return 1;
    }
  } catch (const IoError& e) {
    err << "velkaro-tables lookup: " << (folder / reading).string() << ": "
        << e.Message(r.language);
    if (e.code() == 2 && r.dir.empty()) err << "; " << Text("lookup.give_dir", r.language);
    err << '\n';
    return 1;
  }

  const auto& answer = view.answer;
  if (r.Drawing()) return WriteDrawings(r, view, out);

  // What the designation carries beside its thread, said before the values.
  const auto said = DesignationExtras(r.thread, pointed, r.choices.kind);
  if (!r.json) {
    if (!said.empty()) out << said << '\n';
    for (const auto& field : view.fields) {
      out << field.name << " = " << field.text << '\n';
      // Where each value comes from, as its tooltip says, when the
      // standards of these tables are known; a run-out that does not fit
      // its distance is said either way, as the tooltip says it.
      if (answer.sources)
        out << "  " << SourceTextOf(view, field) << '\n';
      else if (!field.doesNotFit.empty())
        out << "  " << field.doesNotFit << '\n';
    }
    return 0;
  }
  // The keys are an interface that scripts read: the value names are the
  // window's (FieldName), the others are written here, and neither changes.
  JsonWriter json(JsonWriter::Spacing::Spaced);
  json.BeginObject()
      .Member("size", size)
      .Member("pitch", pitch)
      .Member("thread", external ? "external" : "internal")
      .Member("run_out", VariantWord(r.choices.runOut))
      .Member("aef", VariantWord(r.choices.aef))
      .Member("source", answer.origin == EndingAnswer::Origin::Formula ? std::string_view("formula")
                                                                       : answer.table);
  if (!said.empty()) json.Member("said", said);
  for (const auto& field : view.fields) json.Member(field.name, field.value);
  JsonTolerances(json, view);
  if (answer.sources) JsonSources(json, view);
  out << json.EndObject().Text() << '\n';
  return 0;
}

}  // namespace velkaro
