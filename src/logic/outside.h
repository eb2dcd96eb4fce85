#pragma once

#include "threadtypes.h"

namespace velkaro {

// The ending of a bolt thread of nominal diameter `diameter` and pitch
// `pitch`: x and a of the run-out, df, f1, f2 and R of the undercut. Pitches
// in (0, 6] come from "gw_zewn.dan", every other pitch from the formulas of
// the coarse series (x = 2.5 P, a = 3 P, df = d - 7 sqrt(3) P / 8, ...).
// Only a follows the a/e/f variant; the Long run-out variant leaves x as it
// was, since the standard gives no long run-out for a bolt.
//
// Returns false, and leaves every field as it was, when the table has no row
// for the pitch: the caller must not show the old values as this thread's.
// The table is opened first, so it must be there even for the formulas.
//
// `source`, when given, learns where the values came from.
bool OutsideDimensions(double diameter, double pitch, const ThreadChoices& choices,
                       ThreadResults& results, ResultSource* source = nullptr);

}  // namespace velkaro
