#pragma once

#include <string_view>

namespace velkaro {

// The six dimensions of one thread ending, in millimetres. For a bolt the
// run-out is x and a, for a nut y and e; the undercut diameter is df or Df.
struct ThreadResults {
  double runOutLength = 0;
  double runOutDistance = 0;
  double undercutDiameter = 0;
  double f1 = 0;
  double f2 = 0;
  double r = 0;
};

enum class ThreadKind { External, Internal };
enum class EndingKind { RunOut, Undercut };
enum class VariantLength { Normal, Short, Long };

// What the user has picked in the window's radio buttons.
struct ThreadChoices {
  ThreadKind kind = ThreadKind::External;
  EndingKind ending = EndingKind::RunOut;
  VariantLength runOut = VariantLength::Normal;  // selects x or y
  VariantLength aef = VariantLength::Normal;     // selects a or e, and a nut's f1, f2
};

// Where the values of one computation came from, reported by the routine
// that made them, so that a designer can see which row of which table or
// which formula a number on the drawing rests on.
struct ResultSource {
  enum class Origin {
    Table,    // a row of the table: `table`, whose pitch is `pitch`
    NoRow,    // the table has no row for `pitch`: nothing was written
    Formula,  // the formulas, for `pitch` outside (0, 6]
  };
  Origin origin = Origin::Formula;
  std::string_view table;  // the file name, for Table and NoRow
  double pitch = 0;
};

// The six values of ThreadResults, by name.
enum class ResultField { RunOutLength, RunOutDistance, UndercutDiameter, F1, F2, R };

}  // namespace velkaro
