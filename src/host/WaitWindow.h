// clsBaseClass.WaitWindow: the host's please-wait note.
#pragma once

namespace host {

class WaitWindow {
 public:
  virtual ~WaitWindow() = default;
  virtual void PleaseWait() = 0;  // shows the note
  virtual void Unload() = 0;      // removes it
};

}  // namespace host
