#include "suite/ReportBookService.h"

#include "base/Text.h"
#include "sql/Connection.h"
#include "suite/BaseService.h"
#include "suite/MainForm.h"

namespace suite {

ReportBookService::~ReportBookService() {
  for (auto& b : books_) {
    if (b->IsLoaded()) b->UnloadForm();
  }
}

bool ReportBookService::OpenAccountBook(std::int32_t reportID, int kind, std::int32_t itemID) {
  if (itemID <= 0) return false;
  sql::Connection& conn = base_.Connection();
  sql::Resultset rs = conn.OpenResultset("SELECT strClassCode, strClassName FROM Class2 WHERE lngClassID = " +
                                         std::to_string(itemID));
  if (rs.Eof()) return false;
  std::string itemText = base::TrimSpace(rs.Get(0).AsText()) + " " + base::TrimSpace(rs.Get(1).AsText());
  // Books closed since the last call are let go.
  std::erase_if(books_, [](const std::unique_ptr<frmAccountBook>& b) { return !b->IsLoaded(); });
  Organization& org = base_.Org();
  std::string condition = org.IsLeafOrganization() ? "= " + std::to_string(org.OrganizationID())
                                                   : "In " + org.OrganizationIDList(org.OrganizationID());
  auto book = std::make_unique<frmAccountBook>();
  book->LoadBook(conn, itemID, itemText, org.OrganizationID(), condition, base_.AmountDecimals());
  book->Show(ui::vbModeless, &main_.Form());
  books_.push_back(std::move(book));
  return true;
}

std::vector<frmAccountBook*> ReportBookService::OpenBooks() const {
  std::vector<frmAccountBook*> out;
  for (const auto& b : books_) {
    if (b->IsLoaded()) out.push_back(b.get());
  }
  return out;
}

}  // namespace suite
