// clsReportBook of the reference host: the linked account book of an item (frmAccountBook) and the
// report engine's code helper.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "host/ReportBookService.h"
#include "suite/SmallServices.h"
#include "suite/frmAccountBook.h"

namespace suite {

class BaseService;
class MainForm;

class ReportBookService : public host::ReportBookService {
 public:
  ReportBookService(BaseService& base, MainForm& mainForm) : base_(base), main_(mainForm) {}
  ~ReportBookService() override;

  // Shows the account book of the final-account item itemID (a Class2 row) for the organization and
  // those under it, modeless, owned by the main window; false when there is no such item.
  bool OpenAccountBook(std::int32_t reportID, int kind, std::int32_t itemID) override;
  host::ReportEngine& ReportEngine() override { return engine_; }

  // The books that are open.
  std::vector<frmAccountBook*> OpenBooks() const;

 private:
  BaseService& base_;
  MainForm& main_;
  suite::ReportEngine engine_;
  std::vector<std::unique_ptr<frmAccountBook>> books_;
};

}  // namespace suite
