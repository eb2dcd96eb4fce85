#pragma once

#include <string>

#include "threadtypes.h"

namespace velkaro {

// Tells, in Polish and with the user's decimal separator, where one shown
// value comes from:
//   a table row         "tabela gw_zewn.dan, P = 1,5"
//   an empty cell       "brak wartości w tabeli gw_zewn.dan, P = 0,2"
//   no row              "brak wiersza P = 0,9 w tabeli gw_zewn.dan"
//   a formula           "wzór 2,5·P, P > 6 mm"
//   a pitch of 0 or less "brak wartości dla P ≤ 0"
// The undercut diameter adds the tolerance class the standards give it:
// "; tolerancja h13" for a bolt's df, "; tolerancja H13" for a nut's Df.
std::string DescribeSource(const EndingAnswer& answer, const ThreadChoices& choices,
                           ResultField field);

}  // namespace velkaro
