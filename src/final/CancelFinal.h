// CancelFinal: returns one finalised project to the open state ("取消决算"): clears its final date and those
// of its asset and expense items, the bases and apportioned amounts below it, deletes the records
// transferred to fixed assets and turns details deferred by the standard back into fixed assets. One
// transaction; the audit trail gets one row.
#pragma once
#include <cstdint>
#include <string_view>

namespace common {
struct Module;
}

namespace items {

// Rolls back and rethrows a database error (after the audit row of the failure).
void CancelFinal(common::Module& module, std::int32_t lngClassID2, std::string_view strClassCode);

}  // namespace items
