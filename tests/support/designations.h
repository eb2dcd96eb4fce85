#pragma once

// The table of designations a designer may type, shared with the page's
// tests (tests/designations.tsv): each text with the size and pitch list
// texts it selects, what is said of the rest it carries and the kind of
// thread its tolerance class names, or the message that refuses it.

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace velkaro {

struct DesignationCase {
  std::string text;
  // The size, the pitch and perhaps what is said and the kind, or the message.
  std::vector<std::string> expected;
  bool Accepted() const { return expected.size() >= 2; }
  std::string Said() const { return expected.size() > 2 ? expected[2] : ""; }
  // "internal", "external", or empty when the designation names no kind.
  std::string Kind() const { return expected.size() > 3 ? expected[3] : ""; }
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
