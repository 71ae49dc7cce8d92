// The module-wide state every window and shared routine reads: the host's ten service objects, the
// window collection and the approval-report handle. The facade owns one Module; windows keep a reference.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "host/Types.h"

namespace host {
class BaseService;
class BaseClassService;
class EnvironmentService;
class FilterService;
class RightService;
class SysService;
class ReportBookService;
class CardService;
class BusinessPubService;
class MainWindow;
}  // namespace host

namespace common {

struct Module {
  // Set once by the host before it calls anything else; nothing checks for a missing one.
  std::shared_ptr<host::BaseService> clsBase;
  std::shared_ptr<host::BaseClassService> clsBaseClass;
  std::shared_ptr<host::EnvironmentService> clsEniv;
  std::shared_ptr<host::FilterService> clsFilter;
  std::shared_ptr<host::RightService> clsRight;
  std::shared_ptr<host::SysService> clsSys;
  std::shared_ptr<host::ReportBookService> clsReportBook;
  std::shared_ptr<host::CardService> clsCard;
  std::shared_ptr<host::BusinessPubService> clsBusinessPub;
  std::shared_ptr<host::MainWindow> MainForm;

  // Open report windows keyed by their window handle as decimal text (MenuClick finds them here).
  std::map<std::string, ui::Form*> Windows;
  // Handle of the open kind-1 budget-approval report, 0 = none.
  host::WindowHandle ApprovalReportHandle = 0;
  // The application's help file, set by SetHelpFile on every activation.
  std::string HelpFile;

  // Releases the host references in the order the host expects on termination.
  void Clear() {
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
    Windows.clear();
    ApprovalReportHandle = 0;
  }
};

}  // namespace common
