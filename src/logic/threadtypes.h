#pragma once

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

}  // namespace velkaro
