// What a drawn list or report grid hands to ListPrinter: the host's own description of its columns and
// headers. The module only passes it on.
#pragma once

namespace host {

class PrintLayout {
 public:
  virtual ~PrintLayout() = default;
};

}  // namespace host
