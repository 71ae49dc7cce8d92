#include "final/CancelFinal.h"

namespace items {

void CancelFinal(common::Module&, std::int32_t, std::string_view) {}

}  // namespace items
