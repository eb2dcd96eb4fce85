#include "text/nobreak.h"

#include <algorithm>
#include <vector>

#include "text/textlines.h"

namespace velkaro {
namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";

// The signs a designer reads with both their sides: "P = 1,5", "P > 6 mm",
// "P ≤ 0", the range of a tolerance "9,48 … 9,7 mm".
constexpr std::string_view kRelations[] = {"=", "<", ">", "≤", "≥", "…"};

bool IsRelation(std::string_view word) {
  return std::find(std::begin(kRelations), std::end(kRelations), word) != std::end(kRelations);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The unit of a length, as the texts write it after the number, perhaps
// followed by the punctuation of the sentence: "mm", "mm;", "mm)", "mm:".
bool IsUnit(std::string_view word) {
  if (!word.starts_with("mm")) return false;
  return std::all_of(word.begin() + 2, word.end(), [](char c) {
    return c == ';' || c == ',' || c == ')' || c == '.' || c == ':';
  });
}

// A standards body as its documents are named: capitals and "/", two or
// more ("ISO", "DIN", "EN", "GB/T"), so that a value's name ("P") is none.
bool IsStandardsBody(std::string_view word) {
  return word.size() >= 2 && std::all_of(word.begin(), word.end(),
                                         [](char c) { return (c >= 'A' && c <= 'Z') || c == '/'; });
}

bool Joined(std::string_view left, std::string_view right) {
  if (left.empty() || right.empty()) return false;
  if (IsRelation(left) || IsRelation(right) || left == kNoteMark) return true;
  if (IsDigit(left.back()) && IsUnit(right)) return true;
  return IsStandardsBody(left) && (IsDigit(right.front()) || IsStandardsBody(right));
}

}  // namespace

std::string KeptTogether(std::string_view text) {
  const std::vector<std::string_view> words = Fields(text, ' ');
  std::string kept;
  kept.reserve(text.size() + words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) kept.append(Joined(words[i - 1], words[i]) ? kNoBreakSpace : " ");
    kept.append(words[i]);
  }
  return kept;
}

}  // namespace velkaro
