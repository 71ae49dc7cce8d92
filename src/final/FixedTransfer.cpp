#include "final/FixedTransfer.h"

namespace items {

FixedTransferResult FinishToFixed(common::Module&) { return {}; }
std::string NextFixedCode(common::Module&, std::int32_t) { return {}; }

}  // namespace items
