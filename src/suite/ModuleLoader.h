// How the host loads the module: a loader opens the module library by path and creates ProjectClass;
// the host then hands it the ten service objects before it calls anything else.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace host {
class MainWindow;
class BaseService;
class BaseClassService;
class EnvironmentService;
class FilterService;
class RightService;
class SysService;
class ReportBookService;
class CardService;
class BusinessPubService;
}  // namespace host

namespace suite {

// The ten references ProjectClass receives.
struct HostServices {
  std::shared_ptr<host::MainWindow> MainForm;
  std::shared_ptr<host::BaseService> clsBase;
  std::shared_ptr<host::BaseClassService> clsBaseClass;
  std::shared_ptr<host::EnvironmentService> clsEniv;
  std::shared_ptr<host::FilterService> clsFilter;
  std::shared_ptr<host::RightService> clsRight;
  std::shared_ptr<host::SysService> clsSys;
  std::shared_ptr<host::ReportBookService> clsReportBook;
  std::shared_ptr<host::CardService> clsCard;
  std::shared_ptr<host::BusinessPubService> clsBusinessPub;
};

// A created ProjectClass as the host holds it. Destroying it releases the class (and the library).
class ModuleInstance {
 public:
  virtual ~ModuleInstance() = default;
  // Sets the ten properties, in the member order of ProjectClass: MainForm, clsBase, clsBaseClass,
  // clsEniv, clsFilter, clsRight, clsSys, clsReportBook, clsCard, clsBusinessPub.
  virtual void SetServices(const HostServices& services) = 0;
  // Calls a member of ProjectClass that takes no arguments (or only optional ones), by name, as the
  // host's menu does ("frmProjectItemList_ShowMe").
  virtual void Invoke(std::string_view member) = 0;
};

// Opens the module library at path and creates ProjectClass; throws std::runtime_error when it cannot.
using ModuleLoader = std::function<std::unique_ptr<ModuleInstance>(const std::string& path)>;

}  // namespace suite
