#pragma once

// The files of the browser's module, which has no file system: the tables
// and their sources the page has fetched beside itself and checked, put in
// by their bare names. The core reads them through ReadWholeFile and
// KindOfPath as the desktop reads the files of its folder, which these
// stand for: the current folder holds them and nothing else.

#include <cstddef>
#include <string>

#include "tables/wholefile.h"

namespace velkaro {

// The bytes of the file `name`, `size` of them, for the caller to fill; a
// file of that name put before is replaced. Valid until the next call.
std::byte* PageFileRoom(const std::string& name, std::size_t size);

}  // namespace velkaro
