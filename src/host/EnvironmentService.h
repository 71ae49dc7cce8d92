// clsEniv: the host environment.
#pragma once

namespace host {

class EnvironmentService {
 public:
  virtual ~EnvironmentService() = default;
  virtual int ScrollBarHeight() = 0;  // twips
  virtual int ScrollBarWidth() = 0;   // twips
};

}  // namespace host
