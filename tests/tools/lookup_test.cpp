// `velkaro-tables lookup` called in this process as the tool calls it, on
// the built tables; the expected values are typed from ISO 3508, ISO 4755
// and DIN 76-1, their standards from the tables' sources in the reference
// data. Each --json text below was checked by hand to parse as JSON.

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "designations.h"
#include "lookup.h"
#include "polish.h"
#include "scratch.h"
#include "tables/tablelayout.h"

namespace velkaro {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

const fs::path kRuntime = VELKARO_RUNTIME_DIR;
const std::string kTry = "Try 'velkaro-tables --help'.\n";

struct Outcome {
  int status;
  std::string out, err;
};

// The command run from `folder`, which it leaves for the tables' folder as
// the window does. The folder comes back after it, so that no case leaves it
// to the next.
Outcome LookUp(const Args& args, const fs::path& folder = kRuntime) {
  const InFolder in(folder);
  std::ostringstream out, err;
  const int status = Lookup(args, out, err);
  return {status, out.str(), err.str()};
}

// Copies of the built files `names` in `folder`.
void CopyBuilt(const fs::path& folder, const std::vector<std::string>& names) {
  for (const auto& name : names) fs::copy_file(kRuntime / name, folder / name);
}

// The line after "name = value" in the text output: where the value comes from.
std::string SourceLine(const std::string& out, const std::string& name) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(name + " = ")) return std::getline(lines, line) ? line : "";
  return "";
}

// `folder` with the built size table and a bolt table changed by `edit`,
// which gets the table's bytes and where the record of the pitch 1.5 starts.
void WriteEditedTables(const fs::path& folder,
                       const std::function<void(std::string&, std::size_t)>& edit) {
  CopyBuilt(folder, {"metryczne.dan"});
  std::string bytes = ReadFile(kRuntime / "gw_zewn.dan");
  for (std::size_t at = 0; at + kExternalRecordSize <= bytes.size(); at += kExternalRecordSize) {
    const auto record = std::as_bytes(std::span(bytes)).subspan(at, kExternalRecordSize);
    if (RealAt(record, Offset(ExternalColumn::P)) == 1.5) {
      edit(bytes, at);
      break;
    }
  }
  std::ofstream(folder / "gw_zewn.dan", std::ios::binary) << bytes;
}

// Without the sources file the output is only the values.
TEST(TablesLookup, PrintsEveryValueWithItsName) {
  const struct {
    const char* name;
    Args args;
    std::string out;
  } cases[] = {
      {"M12 1.5 bolt",
       {"M12", "1.5"},
       "x = 3.8 mm\na = 4.5 mm\ndf = 9.7 mm\nf1 = 2.5 mm\nf2 = 4.5 mm\nR = 0.8 mm\n"},
      {"M12x1.75 bolt, short run-out, long a",
       {"M12x1.75", "--run-out", "short", "--aef", "long"},
       "x = 2.2 mm\na = 7 mm\ndf = 9.4 mm\nf1 = 3 mm\nf2 = 5.25 mm\nR = 1 mm\n"},
      {"M64×6 nut",
       {"M64×6", "--internal"},
       "y = 24 mm\ne = 24 mm\nDf = 64.5 mm\nf1 = 24 mm\nf2 = 30 mm\nR = 3.2 mm\n"},
      {"M42×4,5 nut, short: f1 without a form D f2",
       {"M42x4.5", "--internal", "--aef", "short"},
       "y = 18 mm\n  y > e: wybieg gwintu nie mieści się w odległości e\ne = 11.5 mm\n"
       "Df = 42.5 mm\nf1 = 9 mm\nf2 = -\nR = 2 mm\n"},
      {"M1 0,2 nut, long run-out",
       {"1", "0,2", "--internal", "--run-out", "long"},
       "y = -\ne = 1.3 mm\nDf = 1.1 mm\nf1 = -\nf2 = 1.2 mm\nR = 0.1 mm\n"},
      {"M125x8 bolt by the formulas",
       {"M125x8"},
       "x = 20 mm\na = 24 mm\ndf = 112.9 mm\nf1 = 11 mm\nf2 = 24 mm\nR = 3.2 mm\n"},
      {"M12x1.5 bolt, short a: the run-out does not fit",
       {"M12x1.5", "--aef", "short"},
       "x = 3.8 mm\n  x > a: wybieg gwintu nie mieści się w odległości a\na = 3 mm\n"
       "df = 9.7 mm\nf1 = 2.5 mm\nf2 = 4.5 mm\nR = 0.8 mm\n"},
      {"a bolt's long run-out has no x",
       {"M12", "1.5", "--run-out", "long"},
       "x = -\na = 4.5 mm\ndf = 9.7 mm\nf1 = 2.5 mm\nf2 = 4.5 mm\nR = 0.8 mm\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir;
    CopyBuilt(dir.path(), {"metryczne.dan", "gw_zewn.dan", "gw_wewn.dan"});
    const Outcome run = LookUp(c.args, dir.path());
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.out);
  }
}

// One object a line: the values (null where none is published), the table
// they come from, the undercut diameter's tolerance, and beside the built
// tables each value's standard and the other reading of a disputed one. The
// formulas rest on no table.
TEST(TablesLookup, PrintsOneJsonObject) {
  const struct {
    const char* name;
    Args args;
    std::string json;
  } cases[] = {
      {"M12x1.75 nut, short e and undercut, f2 disputed",
       {"M12x1.75", "--internal", "--aef", "short", "--json"},
       R"({"size": 12, "pitch": 1.75, "thread": "internal", "run_out": "normal", "aef": "short", )"
       R"("source": "gw_wewn.dan", "y": 7, "e": 5.2, "Df": 12.5, "f1": 3.5, "f2": 6.1, "R": 1, )"
       R"("tolerances": {"Df": {"class": "H13", "min": 12.5, "max": 12.77}}, )"
       R"("sources": {"y": "GB/T 3-1997", "e": "DIN 76-1:2016-08, e2", )"
       R"("Df": "DIN 76-1:2016-08, forma C", "f1": "GB/T 3-1997, G1 = 2·P", )"
       R"("f2": "DIN 76-1:2016-08, forma D", "R": "DIN 76-1:2016-08, forma C"}, )"
       R"("disputed": {"f2": {"other": 6.4, "text": "wartość sporna: 6.1 mm; transkrypcja )"
       R"(źródła sprzed jego sprawdzenia z DIN 76-1:2016-08 podawała 6.4 mm"}}, )"
       R"("unverified": {}})"
       "\n"},
      {"M1x0.2 bolt, no undercut published",
       {"M1x0.2", "--json"},
       R"({"size": 1, "pitch": 0.2, "thread": "external", "run_out": "normal", "aef": "normal", )"
       R"("source": "gw_zewn.dan", "x": 0.5, "a": 0.6, "df": null, "f1": null, "f2": null, )"
       R"("R": null, "tolerances": {}, "sources": {"x": "ISO 3508:1976", "a": "ISO 3508:1976", )"
       R"("df": "ISO 4755:1983", "f1": "ISO 4755:1983", "f2": "ISO 4755:1983", )"
       R"("R": "ISO 4755:1983"}, "disputed": {}, "unverified": {}})"
       "\n"},
      {"M300x8 bolt by the formulas",
       {"M300x8", "--json"},
       R"({"size": 300, "pitch": 8, "thread": "external", "run_out": "normal", )"
       R"("aef": "normal", "source": "formula", "x": 20, "a": 24, "df": 287.9, "f1": 11, )"
       R"("f2": 24, "R": 3.2, "tolerances": {"df": {"class": "h13", "min": 287.09, "max": 287.9}}})"
       "\n"},
      {"M12x1.5 bolt, nothing disputed",
       {"M12x1.5", "--json"},
       R"({"size": 12, "pitch": 1.5, "thread": "external", "run_out": "normal", "aef": "normal", )"
       R"("source": "gw_zewn.dan", "x": 3.8, "a": 4.5, "df": 9.7, "f1": 2.5, "f2": 4.5, )"
       R"("R": 0.8, "tolerances": {"df": {"class": "h13", "min": 9.48, "max": 9.7}}, )"
       R"("sources": {"x": "ISO 3508:1976", "a": "ISO 3508:1976", "df": "ISO 4755:1983", )"
       R"("f1": "ISO 4755:1983", "f2": "ISO 4755:1983", "R": "ISO 4755:1983"}, "disputed": {}, )"
       R"("unverified": {}})"
       "\n"},
      {"M2x0.4 bolt, the finer grade up to 3 mm",
       {"M2x0.4", "--json"},
       R"({"size": 2, "pitch": 0.4, "thread": "external", "run_out": "normal", "aef": "normal", )"
       R"("source": "gw_zewn.dan", "x": 1, "a": 1.2, "df": 1.3, "f1": 0.6, "f2": 1.2, )"
       R"("R": 0.2, "tolerances": {"df": {"class": "h12", "min": 1.2, "max": 1.3}}, )"
       R"("sources": {"x": "ISO 3508:1976", "a": "ISO 3508:1976", "df": "ISO 4755:1983", )"
       R"("f1": "ISO 4755:1983", "f2": "ISO 4755:1983", "R": "ISO 4755:1983"}, "disputed": {}, )"
       R"("unverified": {}})"
       "\n"},
      {"M56x5.5 bolt, f2 disputed, f1 not",
       {"M56x5.5", "--json"},
       R"({"size": 56, "pitch": 5.5, "thread": "external", "run_out": "normal", "aef": "normal", )"
       R"("source": "gw_zewn.dan", "x": 14, "a": 16.5, "df": 48.3, "f1": 11, "f2": 17.5, )"
       R"("R": 3.2, "tolerances": {"df": {"class": "h13", "min": 47.91, "max": 48.3}}, )"
       R"("sources": {"x": "ISO 3508:1976", "a": "ISO 3508:1976", "df": "ISO 4755:1983", )"
       R"("f1": "ISO 4755:1983", "f2": "ISO 4755:1983", "R": "ISO 4755:1983"}, )"
       R"("disputed": {"f2": {"other": 16.5, "text": "wartość sporna: 17.5 mm; reguła g2 = 3·P normy )"
       R"(ISO 4755 daje 16.5 mm"}}, "unverified": {}})"
       "\n"},
      {"M2.5x0.45 nut, Df disputed: the other difference added to D",
       {"M2.5x0.45", "--internal", "--json"},
       R"({"size": 2.5, "pitch": 0.45, "thread": "internal", "run_out": "normal", )"
       R"("aef": "normal", "source": "gw_wewn.dan", "y": 1.8, "e": 2.6, "Df": 2.7, "f1": null, )"
       R"("f2": 2.4, "R": 0.2, "tolerances": {"Df": {"class": "H13", "min": 2.7, "max": 2.84}}, )"
       R"("sources": {"y": "GB/T 3-1997", "e": "DIN 76-1:2016-08, e1", )"
       R"("Df": "DIN 76-1:2016-08, forma C", "f1": "GB/T 3-1997", )"
       R"("f2": "DIN 76-1:2016-08, forma C", "R": "DIN 76-1:2016-08, forma C"}, )"
       R"("disputed": {"Df": {"other": 2.8, "text": "wartość sporna: 2.7 mm; jedna z czterech )"
       R"(instrukcji sterowań tokarek, wbrew pozostałym i źródłu tabeli, podaje 2.8 mm"}}, )"
       R"("unverified": {}})"
       "\n"},
      {"M12x1.5 nut, form C",
       {"M12x1.5", "--internal", "--json"},
       R"({"size": 12, "pitch": 1.5, "thread": "internal", "run_out": "normal", "aef": "normal", )"
       R"("source": "gw_wewn.dan", "y": 6, "e": 7.3, "Df": 12.5, "f1": 6, "f2": 7.8, "R": 0.8, )"
       R"("tolerances": {"Df": {"class": "H13", "min": 12.5, "max": 12.77}}, )"
       R"("sources": {"y": "GB/T 3-1997", "e": "DIN 76-1:2016-08, e1", )"
       R"("Df": "DIN 76-1:2016-08, forma C", "f1": "GB/T 3-1997, G1 = 4·P", )"
       R"("f2": "DIN 76-1:2016-08, forma C", "R": "DIN 76-1:2016-08, forma C"}, )"
       R"("disputed": {}, "unverified": {}})"
       "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = LookUp(c.args);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, c.json);
  }
}

TEST(TablesLookup, NamesTheStandardBehindEveryValue) {
  const Args bolt{"M12x1.5"}, nut{"M12x1.5", "--internal"};
  const struct {
    const char* name;
    Args args;
    std::string field, source;
  } cases[] = {
      {"bolt x", bolt, "x", "  ISO 3508:1976; P = 1.5 (gw_zewn.dan)"},
      {"bolt df", bolt, "df",
       "  ISO 4755:1983; P = 1.5 (gw_zewn.dan); tolerancja h13: 9.48 … 9.7 mm"},
      {"bolt df up to 3 mm",
       {"M2x0.4"},
       "df",
       "  ISO 4755:1983; P = 0.4 (gw_zewn.dan); tolerancja h12: 1.2 … 1.3 mm"},
      {"bolt f1", bolt, "f1", "  ISO 4755:1983 (g1 min); P = 1.5 (gw_zewn.dan)"},
      {"nut y", nut, "y",
       "  GB/T 3-1997 (wartości DIN 76-1 nie znaleziono w publicznym źródle); P = 1.5 "
       "(gw_wewn.dan)"},
      {"nut e normal", nut, "e", "  DIN 76-1:2016-08, e1; P = 1.5 (gw_wewn.dan)"},
      {"nut e long",
       {"M12x1.5", "--internal", "--aef", "long"},
       "e",
       "  DIN 76-1:2016-08, e3 (jedno źródło opisuje tę tabelę jako DIN 76-2:1984); P = 1.5 "
       "(gw_wewn.dan)"},
      {"nut Df", nut, "Df",
       "  DIN 76-1:2016-08, forma C; P = 1.5 (gw_wewn.dan); tolerancja H13: 12.5 … 12.77 mm"},
      {"nut f1 form C, GB/T 3-1997's G1", nut, "f1",
       "  GB/T 3-1997, G1 = 4·P (wartości DIN 76-1 nie znaleziono w publicznym źródle); "
       "P = 1.5 (gw_wewn.dan)"},
      {"nut f1 form D, GB/T 3-1997's short G1",
       {"M12x1.5", "--internal", "--aef", "short"},
       "f1",
       "  GB/T 3-1997, G1 = 2·P (wartości DIN 76-1 nie znaleziono w publicznym źródle); "
       "P = 1.5 (gw_wewn.dan)"},
      {"nut f2 form D that no public source gave, beside its f1",
       {"M42x4.5", "--internal", "--aef", "short"},
       "f2",
       "  nie znaleziono w publicznym źródle podcięcia formy D według DIN 76-1:2016-08 "
       "dla P = 4.5"},
      {"nut f2 form D, disputed",
       {"M12x1.75", "--internal", "--aef", "short"},
       "f2",
       "  DIN 76-1:2016-08, forma D; P = 1.75 (gw_wewn.dan); wartość sporna: 6.1 mm; "
       "transkrypcja źródła sprzed jego sprawdzenia z DIN 76-1:2016-08 podawała 6.4 mm"},
      {"nut f2 form D from the 1983 edition",
       {"M3.5x0.6", "--internal", "--aef", "short"},
       "f2",
       "  DIN 76-1:1983, forma D (tylko w tym wydaniu); P = 0.6 (gw_wewn.dan)"},
      {"bolt f2 at P 5.5, disputed",
       {"M56x5.5"},
       "f2",
       "  ISO 4755:1983 (g2 max); P = 5.5 (gw_zewn.dan); wartość sporna: 17.5 mm; reguła "
       "g2 = 3·P normy ISO 4755 daje 16.5 mm"},
      {"bolt undercut at P 0.2",
       {"M1x0.2"},
       "df",
       "  ISO 4755:1983 nie podaje podcięcia dla P = 0.2"},
      {"nut long run-out",
       {"M12x1.5", "--internal", "--run-out", "long"},
       "y",
       "  GB/T 3-1997 nie podaje długiego wybiegu y dla P = 1.5"},
      {"nut f1 below P 0,5, which GB/T 3-1997 leaves out",
       {"M2x0.4", "--internal", "--aef", "short"},
       "f1",
       "  GB/T 3-1997 nie podaje szerokości G1 podcięcia dla P = 0.4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = LookUp(c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(SourceLine(run.out, c.field), c.source);
  }
}

// A table that is not the one the sources file describes, or a sources
// file that is not whole, gives the values alone, and no word of it.
TEST(TablesLookup, FallsBackWhenTheSourcesDoNotDescribeTheTables) {
  enum class Change { FlipAByte, AddAByte, CutShort, Empty, Remove };
  const struct {
    const char* name;
    const char* file;
    Change change;
    bool boltKnown;  // the bolt table still the one described
  } cases[] = {
      {"one byte of the nut table", "gw_wewn.dan", Change::FlipAByte, true},
      {"the nut table one byte longer", "gw_wewn.dan", Change::AddAByte, true},
      {"the sources file cut short", "zrodla.txt", Change::CutShort, false},
      {"the sources file's first line", "zrodla.txt", Change::FlipAByte, false},
      {"the sources file empty", "zrodla.txt", Change::Empty, false},
      {"no sources file", "zrodla.txt", Change::Remove, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir;
    CopyBuilt(dir.path(), {"metryczne.dan", "gw_zewn.dan", "gw_wewn.dan", "zrodla.txt"});
    const fs::path file = dir.path() / c.file;
    std::string bytes = ReadFile(file);
    switch (c.change) {
      case Change::FlipAByte: bytes[5] = static_cast<char>(bytes[5] ^ 1); break;
      case Change::AddAByte: bytes += '\0'; break;
      case Change::CutShort: bytes.resize(bytes.size() - 40); break;
      case Change::Empty: bytes.clear(); break;
      case Change::Remove: break;
    }
    if (c.change == Change::Remove)
      fs::remove(file);
    else
      dir.Write(c.file, bytes);

    const Outcome nut = LookUp({"M12x1.75", "--internal", "--aef", "short"}, dir.path());
    EXPECT_EQ(nut.err, "");
    EXPECT_EQ(nut.status, 0);
    EXPECT_EQ(nut.out,
              "y = 7 mm\n  y > e: wybieg gwintu nie mieści się w odległości e\ne = 5.2 mm\n"
              "Df = 12.5 mm\nf1 = 3.5 mm\nf2 = 6.1 mm\nR = 1 mm\n");
    EXPECT_EQ(LookUp({"M12x1.75", "--internal", "--json"}, dir.path()).out,
              R"({"size": 12, "pitch": 1.75, "thread": "internal", "run_out": "normal", )"
              R"("aef": "normal", "source": "gw_wewn.dan", "y": 7, "e": 8.3, "Df": 12.5, )"
              R"("f1": 7, "f2": 9.1, "R": 1, )"
              R"("tolerances": {"Df": {"class": "H13", "min": 12.5, "max": 12.77}}})"
              "\n");
    const Outcome bolt = LookUp({"M12x1.5"}, dir.path());
    EXPECT_EQ(bolt.status, 0);
    EXPECT_EQ(SourceLine(bolt.out, "x") == "  ISO 3508:1976; P = 1.5 (gw_zewn.dan)", c.boltKnown);
  }
}

TEST(TablesLookup, FindsTheTablesInAGivenFolder) {
  const Outcome run = LookUp({"M12", "1.5", "--dir", kRuntime.string()}, fs::temp_directory_path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.substr(0, 11), "x = 3.8 mm\n");
}

TEST(TablesLookup, RefusesAListedPitchTheTableHasNoRowFor) {
  const ScratchDir dir;
  WriteEditedTables(
      dir.path(), [](std::string& bytes, std::size_t at) { bytes.erase(at, kExternalRecordSize); });
  const Outcome run = LookUp({"M12x1.5"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "velkaro-tables lookup: gw_zewn.dan has no row for the pitch 1.5\n");
}

TEST(TablesLookup, WritesTheDrawingInPlaceOfTheValues) {
  const Outcome run = LookUp({"M12x1.5", "--dxf", "-"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.substr(0, 19), "0\nSECTION\n2\nHEADER\n");
  EXPECT_NE(run.out.find("\nØ<> h13\n"), std::string::npos);  // the undercut's diameter
  EXPECT_EQ(run.out.find("x = "), std::string::npos);
  const Outcome runOut = LookUp({"M12x1.5", "--internal", "--ending=run-out", "--svg=-"});
  EXPECT_EQ(runOut.status, 0);
  EXPECT_NE(runOut.out.find(">e = 7.3</text>"), std::string::npos);
}

// The tool enters the tables' folder; a file named by the user is still
// written where the user stood.
TEST(TablesLookup, WritesTheDrawingsWhereTheUserNamedThem) {
  const ScratchDir dir;
  const Outcome run =
      LookUp({"M12x1.5", "--dir", kRuntime.string(), "--svg", "case.svg", "--dxf", "case.dxf"},
             dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFile(dir.path() / "case.svg").substr(0, 5), "<?xml");
  EXPECT_EQ(ReadFile(dir.path() / "case.dxf").substr(0, 9), "0\nSECTION");
  EXPECT_FALSE(fs::exists(kRuntime / "case.svg"));
}

TEST(TablesLookup, DrawsNothingForAPitchWithoutARow) {
  const ScratchDir dir;
  WriteEditedTables(
      dir.path(), [](std::string& bytes, std::size_t at) { bytes.erase(at, kExternalRecordSize); });
  const Outcome run = LookUp({"M12x1.5", "--dxf", "case.dxf"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "velkaro-tables lookup: gw_zewn.dan has no row for the pitch 1.5\n");
  EXPECT_FALSE(fs::exists(dir.path() / "case.dxf"));
}

// A value no build writes, typed into a table by hand, is refused as the
// window refuses it, naming the file and the record, in text, JSON and
// drawings alike: no face shows a value of that row.
TEST(TablesLookup, RefusesAValueNoBuildWritesAsTheWindowDoes) {
  const ScratchDir dir;
  std::size_t record = 0;
  WriteEditedTables(dir.path(), [&](std::string& bytes, std::size_t at) {
    PutReal(std::as_writable_bytes(std::span(bytes)), at + Offset(ExternalColumn::XNormal),
            std::numeric_limits<double>::infinity());
    record = at / kExternalRecordSize + 1;
  });
  const std::string err = "velkaro-tables lookup: " + (dir.path() / "gw_zewn.dan").string() +
                          ": Tabela gw_zewn.dan, rekord " + std::to_string(record) +
                          ": x_normal = INF to wartość, jakiej velkaro-tables build nie "
                          "zapisuje; zbuduj tabele ponownie\n";
  for (const Args& args : {Args{"M12x1.5"}, Args{"M12x1.5", "--json"},
                           Args{"M12x1.5", "--dxf", "-", "--ending=run-out"}}) {
    SCOPED_TRACE(args.back());
    const Outcome run = LookUp(args, dir.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, err);
  }
}

// Without --dir the tables come from the current folder when it holds
// any, else from the installed folder; the hint is for that case.
TEST(TablesLookup, NamesTheMissingTableAndTheWayToFindIt) {
  const std::string installed = VELKARO_INSTALLED_DATA_DIR;
  if (fs::exists(installed)) GTEST_SKIP() << "the tables are installed here";
  const std::string hint = ": File not found; give the folder with the tables with --dir\n";
  const struct {
    const char* name;
    std::vector<std::string> present;
    Args options;
    std::string message;  // after the folder the tables were looked for in
  } cases[] = {
      {"no table here", {}, {}, "/metryczne.dan" + hint},
      {"only the sizes here", {"metryczne.dan"}, {}, "/gw_zewn.dan" + hint},
      {"a folder given", {}, {"--dir", "."}, "/metryczne.dan: File not found\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchDir dir;
    CopyBuilt(dir.path(), c.present);
    Args args{"M12x1.5"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Outcome run = LookUp(args, dir.path());
    const std::string folder =
        c.present.empty() && c.options.empty() ? installed : fs::canonical(dir.path()).string();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "velkaro-tables lookup: " + folder + c.message);
  }
}

// `folder` with the built tables and their sources, one more entry added to
// the bolt table's: a value no public source confirms.
void WriteUnverifiedSources(const fs::path& folder) {
  CopyBuilt(folder, {"metryczne.dan", "gw_zewn.dan", "gw_wewn.dan"});
  std::string sources = ReadFile(kRuntime / "zrodla.txt");
  const auto table = sources.find("table gw_zewn.dan");
  sources.insert(sources.find('\n', table) + 1, "unverified * f1 | tylko w tym wydaniu\n");
  std::ofstream(folder / "zrodla.txt", std::ios::binary) << sources;
}

// In English and German no Polish word is left where a translated text
// belongs, across every kind of note a value carries, the drawings' texts
// and the messages of a case that cannot be looked up.
TEST(TablesLookup, LeavesNoPolishInEnglishOrGerman) {
  const ScratchDir unverified, replaced, refused;
  WriteUnverifiedSources(unverified.path());
  CopyBuilt(replaced.path(), {"metryczne.dan", "gw_zewn.dan"});
  replaced.Write("tabele-w-wymianie", "");
  WriteEditedTables(refused.path(), [&](std::string& bytes, std::size_t at) {
    PutReal(std::as_writable_bytes(std::span(bytes)), at + Offset(ExternalColumn::XNormal),
            std::numeric_limits<double>::infinity());
  });
  const struct {
    const char* name;
    Args args;
    fs::path folder = kRuntime;
    int status = 0;
  } cases[] = {
      {"a nut's disputed f2, the table's sources", {"M12x1.75", "--internal", "--aef=short"}},
      {"a bolt's f2 the rule disputes", {"M56x5.5"}},
      {"a nut's disputed Df", {"M2.5x0.45", "--internal"}},
      {"formulas, tolerance carried over", {"M125x8"}},
      {"a nut's formulas", {"M125x8", "--internal", "--run-out=long", "--aef=long"}},
      {"what ISO 4755 leaves out", {"M1x0.2"}},
      {"a nut's long run-out left out", {"M1x0.2", "--internal", "--run-out=long"}},
      {"form D not found", {"M80x6", "--internal", "--aef=short"}},
      {"unconfirmed", {"M12x1.5"}, unverified.path()},
      {"a drawing", {"M12x1.5", "--svg=-"}},
      {"a drawing of a nut's run-out", {"M12x1.75", "--internal", "--ending=run-out", "--svg=-"}},
      {"a DXF with what the tables lack", {"M1x0.2", "--dxf=-"}},
      {"a DXF of formulas", {"M125x8", "--internal", "--dxf=-"}},
      {"no such size", {"M13x1.5"}, kRuntime, 1},
      {"no such pitch", {"M12x1.3"}, kRuntime, 1},
      {"a set being replaced", {"M12x1.5"}, replaced.path(), 1},
      {"a value no build writes", {"M12x1.5"}, refused.path(), 1},
  };
  for (const auto& c : cases)
    for (const auto* language : {"en", "de"}) {
      SCOPED_TRACE(std::string(c.name) + ", " + language);
      Args args = c.args;
      args.push_back(std::string("--lang=") + language);
      const Outcome run = LookUp(args, c.folder);
      EXPECT_EQ(run.status, c.status) << run.err;
      EXPECT_FALSE(run.out.empty() && run.err.empty());
      EXPECT_FALSE(HasPolish(run.out)) << run.out;
      EXPECT_FALSE(HasPolish(run.err)) << run.err;
    }
  // The same cases in Polish do hold Polish words: the test sees them.
  EXPECT_TRUE(HasPolish(LookUp({"M12x1.75", "--internal", "--aef=short"}).out));
  EXPECT_TRUE(HasPolish(LookUp({"M12x1.5"}, replaced.path()).err));
}

TEST(TablesLookup, TakesTheLanguageAndRefusesAnotherCode) {
  EXPECT_EQ(SourceLine(LookUp({"M12x1.5", "--lang=de"}).out, "df"),
            "  ISO 4755:1983; P = 1.5 (gw_zewn.dan); Toleranz h13: 9.48 … 9.7 mm");
  EXPECT_EQ(LookUp({"M12x1.5", "--lang=pl"}).out, LookUp({"M12x1.5"}).out);
  // The keys and numbers of --json are the same in every language; only
  // the texts differ (none of which holds a quotation mark).
  const auto unworded = [](std::string json) {
    for (auto at = json.find(": \""); at != std::string::npos; at = json.find(": \"", at + 1)) {
      const auto from = at + 3;
      json.erase(from, json.find('"', from) - from);
    }
    return json;
  };
  const Args disputed{"M12x1.75", "--internal", "--aef=short", "--json"};
  const std::string polish = LookUp(disputed).out;
  ASSERT_NE(polish.find("\"disputed\": {\"f2\""), std::string::npos);
  for (const auto* language : {"--lang=en", "--lang=de"}) {
    Args args = disputed;
    args.push_back(language);
    const std::string json = LookUp(args).out;
    EXPECT_NE(json, polish);
    EXPECT_EQ(unworded(json), unworded(polish)) << language;
  }
  const Outcome run = LookUp({"M12x1.5", "--lang=fr"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "velkaro-tables lookup: --lang takes pl, en or de, not \"fr\"\n" + kTry);
}

// The designations of the table the page's field is tested with: the
// tool looks up the same size and pitch, and refuses the same texts.
TEST(TablesLookup, ReadsADesignationAsThePageDoes) {
  const auto cases = ReadDesignationCases();
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    const Outcome run = LookUp({c.text, "--json"});
    if (!c.Accepted()) {
      EXPECT_NE(run.status, 0);
      continue;
    }
    ASSERT_EQ(run.status, 0) << run.err;
    const auto pointed = [](std::string text) {
      std::replace(text.begin(), text.end(), ',', '.');
      return text;
    };
    EXPECT_TRUE(run.out.starts_with("{\"size\": " + pointed(c.expected[0]) +
                                    ", \"pitch\": " + pointed(c.expected[1]) + ","))
        << run.out;
    const auto said = "\"said\": \"" + c.Said() + "\"";
    EXPECT_EQ(run.out.find(said) != std::string::npos, !c.Said().empty()) << run.out;
    // The kind its class names, a bolt without one.
    const auto kind = "\"thread\": \"" + (c.Kind().empty() ? "external" : c.Kind()) + "\"";
    EXPECT_NE(run.out.find(kind), std::string::npos) << run.out;
  }
}

// A kind given says which thread is meant, whatever the class names; the
// line before the values then says that the class is the other kind's.
TEST(TablesLookup, TakesTheKindGivenOverTheClass) {
  const Outcome bolt = LookUp({"M12-6H", "--external"});
  ASSERT_EQ(bolt.status, 0) << bolt.err;
  EXPECT_TRUE(bolt.out.starts_with(
      "klasa tolerancji 6H: nie wpływa na wybieg; 6H to klasa gwintu wewnętrznego, a pokazano "
      "gwint zewnętrzny\nx = "))
      << bolt.out;
  EXPECT_EQ(LookUp({"M12-6H"}).out, LookUp({"M12-6H", "--internal"}).out);
  const Outcome nut = LookUp({"M12x1.5-6g", "--internal", "--json", "--lang=en"});
  ASSERT_EQ(nut.status, 0) << nut.err;
  EXPECT_NE(nut.out.find("\"thread\": \"internal\""), std::string::npos) << nut.out;
  EXPECT_NE(nut.out.find("\"said\": \"tolerance class 6g: does not change the thread run-out "
                         "or undercut; 6g is a class of an external thread, but the internal "
                         "thread is shown\""),
            std::string::npos)
      << nut.out;
}

TEST(TablesLookup, RefusesWhatItCannotLookUp) {
  const struct {
    const char* name;
    Args args;
    int status;
    std::string err;
  } cases[] = {
      {"size not listed", {"M13", "1"}, 1, "velkaro-tables lookup: M13 is not in metryczne.dan\n"},
      {"pitch not listed",
       {"M12x1.4"},
       1,
       "velkaro-tables lookup: M12 has no pitch 1.4 in metryczne.dan; it has 1.75 1.5 1.25 1\n"},
      {"no thread",
       {},
       2,
       "velkaro-tables lookup: give a size and a pitch, as M12 1.5 or M12x1.5\n" + kTry},
      {"not a number", {"M1a", "1"}, 2, "velkaro-tables lookup: not a size: \"1a\"\n" + kTry},
      {"not a designation",
       {"M12x"},
       2,
       "velkaro-tables lookup: not a thread designation: \"M12x\", \"x\" not understood\n" + kTry},
      {"no size at all",
       {"Tr12x3"},
       2,
       "velkaro-tables lookup: not a thread designation: \"Tr12x3\"\n" + kTry},
      {"a part not understood",
       {"M12x1.5-6q"},
       2,
       "velkaro-tables lookup: not a thread designation: \"M12x1.5-6q\", \"-6q\" not understood\n" +
           kTry},
      {"multi-start",
       {"M16xPh3P1.5-6H"},
       2,
       "velkaro-tables lookup: „M16xPh3P1.5-6H” to gwint wielozwojny (Ph3P1.5): tabele wybiegów i "
       "podcięć są tylko dla gwintów jednozwojnych.\n" +
           kTry},
      {"bad variant",
       {"M12", "1.5", "--aef", "tiny"},
       2,
       "velkaro-tables lookup: --aef takes normal, short or long, not \"tiny\"\n" + kTry},
      {"option without value",
       {"M12", "1.5", "--run-out"},
       2,
       "velkaro-tables lookup: --run-out needs a value\n" + kTry},
      {"unknown option",
       {"M12", "1.5", "--metric"},
       2,
       "velkaro-tables lookup: unknown option --metric\n" + kTry},
      {"no such folder",
       {"M12", "1.5", "--dir", "/no/such/folder"},
       2,
       "velkaro-tables lookup: no folder /no/such/folder\n" + kTry},
      // A negative number where a pitch or a size belongs is no option.
      {"negative pitch",
       {"M12", "-1.5"},
       2,
       "velkaro-tables lookup: pitch must be positive, not \"-1.5\"\n" + kTry},
      {"negative pitch after an option",
       {"--aef", "long", "M12", "-.5", "--json"},
       2,
       "velkaro-tables lookup: pitch must be positive, not \"-.5\"\n" + kTry},
      {"negative pitch in one word",
       {"M12x-1.5"},
       2,
       "velkaro-tables lookup: not a thread designation: \"M12x-1.5\", \"x-1.5\" not understood\n" +
           kTry},
      {"pitch 0",
       {"M12", "0"},
       2,
       "velkaro-tables lookup: pitch must be positive, not \"0\"\n" + kTry},
      {"pitch 0 in one word",
       {"M12x0"},
       2,
       "velkaro-tables lookup: pitch must be positive, not \"0\"\n" + kTry},
      {"pitch 0,0 in one word",
       {"M12x0,0"},
       2,
       "velkaro-tables lookup: pitch must be positive, not \"0,0\"\n" + kTry},
      {"size 0 in one word",
       {"M0x1"},
       2,
       "velkaro-tables lookup: size must be positive, not \"0\"\n" + kTry},
      {"size 0 alone",
       {"M0"},
       2,
       "velkaro-tables lookup: size must be positive, not \"0\"\n" + kTry},
      {"negative size",
       {"-12", "1.5"},
       2,
       "velkaro-tables lookup: size must be positive, not \"-12\"\n" + kTry},
      {"two drawings to one output",
       {"M12x1.5", "--svg", "-", "--dxf", "-"},
       2,
       "velkaro-tables lookup: only one of --svg and --dxf can go to -\n" + kTry},
      {"bad ending",
       {"M12x1.5", "--ending", "thread"},
       2,
       "velkaro-tables lookup: --ending takes undercut or run-out, not \"thread\"\n" + kTry},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome run = LookUp(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
}

}  // namespace
}  // namespace velkaro
