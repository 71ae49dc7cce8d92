// The module-wide state every window and shared routine reads: the host's ten service objects, the
// window collection and the approval-report handle. The facade owns one Module; windows keep a reference.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "host/ServiceList.h"
#include "host/Types.h"

namespace facade {
class _ProjectClass;
}

namespace common {

struct Module {
  // The ten references (host/ServiceList.h): set once by the host before it calls anything else; nothing
  // checks for a missing one.
  KP_HOST_SERVICES(KP_HOST_SERVICE_FIELD)

  // The module's own ProjectClass: a window opens another window through its member, as the host would, so
  // the member's own checks apply. Set by ProjectClass for its lifetime; not owned.
  facade::_ProjectClass* Self = nullptr;

  // Open report windows keyed by their window handle as decimal text (MenuClick finds them here).
  std::map<std::string, ui::Form*> Windows;
  // Handle of the open kind-1 budget-approval report, 0 = none.
  host::WindowHandle ApprovalReportHandle = 0;
  // The application's help file, set by SetHelpFile on every activation.
  std::string HelpFile;

  // Releases the host references in the order the host expects on termination.
  void ReleaseServices() {
    clsBase.reset();
    clsBaseClass.reset();
    clsEniv.reset();
    clsRight.reset();
    clsSys.reset();
    clsReportBook.reset();
    clsCard.reset();
    clsBusinessPub.reset();
    clsFilter.reset();
    MainForm.reset();
  }
  // The references, then the window collection and the approval-report handle.
  void Clear() {
    ReleaseServices();
    Windows.clear();
    ApprovalReportHandle = 0;
  }
};

}  // namespace common
