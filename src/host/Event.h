// The events of the host objects are ui events: handlers connect with Connect and run in connection
// order; a handler taking a reference (a cancel flag) can change it.
#pragma once
#include "ui/Event.h"

namespace host {

template <typename... Args>
using Event = ui::Event<Args...>;

}  // namespace host
