#pragma once

// The table of designations a designer may type, shared with the page's
// tests (tests/designations.tsv): each text with the size and pitch list
// texts it selects and what is said of the rest it carries, or the message
// that refuses it.

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace velkaro {

struct DesignationCase {
  std::string text;
  std::vector<std::string>
      expected;  // the size, the pitch and perhaps what is said, or the message
  bool Accepted() const { return expected.size() >= 2; }
  std::string Said() const { return expected.size() > 2 ? expected[2] : ""; }
};

inline std::vector<DesignationCase> ReadDesignationCases() {
  std::ifstream file(VELKARO_DESIGNATIONS);
  std::vector<DesignationCase> cases;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.starts_with('#')) continue;
    std::vector<std::string> fields;
    for (std::size_t from = 0;;) {
      const auto tab = line.find('\t', from);
      fields.push_back(line.substr(from, tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    cases.push_back({fields[0], {fields.begin() + 1, fields.end()}});
  }
  return cases;
}

}  // namespace velkaro
