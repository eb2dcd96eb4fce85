// velkaro-tables: the maintainers' tool that turns the tables' CSV sources
// into the binary files the program reads, and back.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "csvtable.h"
#include "lookup.h"

namespace fs = std::filesystem;
using velkaro::tables::Records;
using velkaro::tables::TableError;

namespace {

constexpr int kDataError = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "Usage: velkaro-tables COMMAND ...\n"
    "\n"
    "Commands:\n"
    "  build CSV_DIR OUT_DIR   read metryczne.csv, gw_zewn.csv and gw_wewn.csv from\n"
    "                          CSV_DIR, check them together and write the three\n"
    "                          .dan files into OUT_DIR\n"
    "  encode FILE.csv FILE.dan  turn one table into its binary file\n"
    "  dump FILE.dan           write one binary table back as CSV to standard output\n"
    "  lookup M12 1.5 [...]    the run-out and undercut of one thread, from the\n"
    "                          tables in the current folder (lookup --help)\n"
    "  --help                  show this text\n"
    "\n"
    "The table is known by its file name: metryczne, gw_zewn or gw_wewn.\n"
    "Exit status: 0 done, 1 a table was refused, 2 wrong arguments.\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TableError(path.string() + ": cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Written beside the target and renamed over it, so that a build stopped
// half-way never leaves a cut table that the program would read.
void WriteFile(const fs::path& path, const Records& records) {
  const fs::path temp = path.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(records.data()),
              static_cast<std::streamsize>(records.size()));
    if (!out) throw TableError(temp.string() + ": cannot be written");
  }
  fs::rename(temp, path);
}

const velkaro::layout::Table& TableOf(const fs::path& path) {
  const auto* table = velkaro::tables::TableFor(path.string());
  if (!table) throw TableError(path.string() + ": not one of metryczne, gw_zewn, gw_wewn");
  return *table;
}

Records Parse(const fs::path& csv) {
  return velkaro::tables::ParseCsv(TableOf(csv), ReadFile(csv), csv.string());
}

int Build(const fs::path& csvDir, const fs::path& outDir) {
  namespace layout = velkaro::layout;
  const Records sizes = Parse(csvDir / "metryczne.csv");
  const Records external = Parse(csvDir / "gw_zewn.csv");
  const Records internal = Parse(csvDir / "gw_wewn.csv");
  // Every pitch a user can pick up to 6 mm must have its row, or the window
  // could only show "-" for a thread the size table offers.
  bool complete = true;
  for (const auto& [table, records, name] :
       {std::tuple{&layout::ExternalTable(), &external, "gw_zewn.csv"},
        std::tuple{&layout::InternalTable(), &internal, "gw_wewn.csv"}}) {
    const auto missing = velkaro::tables::MissingPitches(sizes, *table, *records);
    if (missing.empty()) continue;
    complete = false;
    std::cerr << (csvDir / name).string() << ": no row for the pitch";
    if (missing.size() > 1) std::cerr << "es";
    for (std::size_t i = 0; i < missing.size(); ++i) std::cerr << (i ? ", " : " ") << missing[i];
    std::cerr << " that metryczne.csv lists\n";
  }
  if (!complete) return kDataError;
  fs::create_directories(outDir);
  WriteFile(outDir / layout::SizeTable().fileName, sizes);
  WriteFile(outDir / layout::ExternalTable().fileName, external);
  WriteFile(outDir / layout::InternalTable().fileName, internal);
  return 0;
}

int Dump(const fs::path& dan) {
  const std::string bytes = ReadFile(dan);
  const auto* data = reinterpret_cast<const std::byte*>(bytes.data());
  std::cout << velkaro::tables::DumpCsv(TableOf(dan), Records(data, data + bytes.size()),
                                        dan.string());
  return 0;
}

int Run(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
  if (args.size() == 3 && args[0] == "encode") {
    WriteFile(args[2], Parse(args[1]));
    return 0;
  }
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  if (!args.empty() && args[0] == "lookup") {
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (rest.size() == 1 && (rest[0] == "--help" || rest[0] == "-h")) {
      std::cout << velkaro::tables::kLookupUsage;
      return 0;
    }
    return velkaro::tables::Lookup(rest, std::cout, std::cerr);
  }
  std::cerr << kUsage;
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "velkaro-tables: " << e.what() << '\n';
    return kDataError;
  }
}
