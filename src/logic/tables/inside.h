#pragma once

#include "tables/threadtypes.h"
#include "text/textstyle.h"

namespace velkaro {

// The ending of a nut thread of nominal diameter `diameter` and pitch
// `pitch`: y and e of the run-out, Df, f1, f2 and R of the undercut. Pitches
// in (0, 6] come from "gw_wewn.dan", a pitch of 0 or less or above 6 from the
// formulas (y = 2 P, e = round(4.66 P), Df = D + 7 sqrt(3) P / 8, ...). e, f1
// and f2 follow the a/e/f variant; the Long variant has no undercut of its
// own and takes the normal f1 and f2.
//
// Writes and answers as OutsideDimensions does.
EndingAnswer InsideDimensions(double diameter, double pitch, const ThreadChoices& choices,
                              ThreadResults& results, const TextStyle& style);

// The form of DIN 76-1 a table row's undercut takes in the a/e/f variant
// `aef`, as its f2 column holds it: 'C' for the normal widths and the long
// variant, which reads them, 'D' for the short.
char InsideUndercutForm(VariantLength aef);

}  // namespace velkaro
