// The column settings a Grid keeps: the host's list-settings object itself (per list field its type
// name, decimals, data kind, sortable flag, stored sort order and width, and the frozen-field count).
#pragma once
#include "host/ListSet.h"

namespace grid {

using ListSet = host::ListSet;

}  // namespace grid
