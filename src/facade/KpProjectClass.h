// The construction-project module as its host sees it: the interface _ProjectClass of the class
// ProjectClass, and the entry point of the plug-in library libKpProjectClass.so. This is the only
// header a host includes (LoadProjectClass.h loads the library by path).
//
// A host creates one object, sets its ten service properties before anything else, and then calls the
// members, early bound (the virtual functions below) or late bound by dispatch identifier or name
// (Invoke). The members are declared in slot order.
//
// Types: Integer = std::int16_t, Long = std::int32_t, String = UTF-8 std::string, Boolean = bool (in the
// dispatch a 16-bit -1 / 0), Variant = facade::Variant. By-reference parameters are ByRef<T>.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "facade/ByRef.h"
#include "facade/DispatchError.h"
#include "facade/Variant.h"

namespace facade {

class _ProjectClass {
 public:
  // 0-9: the host's service objects, held module-wide; write-only.
  virtual void MainForm(std::shared_ptr<host::MainWindow> value) = 0;
  virtual void clsBase(std::shared_ptr<host::BaseService> value) = 0;
  virtual void clsBaseClass(std::shared_ptr<host::BaseClassService> value) = 0;
  virtual void clsEniv(std::shared_ptr<host::EnvironmentService> value) = 0;
  virtual void clsFilter(std::shared_ptr<host::FilterService> value) = 0;
  virtual void clsRight(std::shared_ptr<host::RightService> value) = 0;
  virtual void clsSys(std::shared_ptr<host::SysService> value) = 0;
  virtual void clsReportBook(std::shared_ptr<host::ReportBookService> value) = 0;
  virtual void clsCard(std::shared_ptr<host::CardService> value) = 0;
  virtual void clsBusinessPub(std::shared_ptr<host::BusinessPubService> value) = 0;

  // 10-40.
  virtual void frmBalCKCard_Project(const std::string& value) = 0;
  virtual void frmBalCKCard_Show(std::int16_t Modal = 0, ui::Form* OwnerForm = nullptr) = 0;
  virtual void FrmBargainCard_ShowMe(std::int32_t lngCustomerID, std::int32_t lngJobID = 0,
                                     std::int32_t lngOrderID = 0) = 0;
  virtual Variant frmContractPayment_ShowReport(std::int32_t lngJobID = 0, ByRef<std::int32_t> lngPayID = 0,
                                                ByRef<ReportKind> rt = 2, ByRef<std::int32_t> lngOrderID = 0,
                                                ByRef<std::int32_t> lngCustomerID = 0) = 0;
  virtual void frmContractPayment_ZOrder(std::int16_t Position = 0) = 0;
  virtual Variant frmContractReport_ShowReport(const std::string& EndDate = "",
                                               const std::string& UseDate = "", std::int32_t lngJobID = 0,
                                               std::int32_t lngOrderID = 0, ByRef<std::int32_t> lngPayID = 0,
                                               ByRef<ReportKind> rt = 2) = 0;
  virtual void frmEnterPriceCard_ShowCard(std::int32_t lngProjID, const std::string& strProj) = 0;
  virtual void frmFinal_Final() = 0;
  virtual void frmFinalCancel_FinalCancel() = 0;
  virtual void frmFinalCancel_CancelFinal(std::int32_t lngClassID2, const std::string& strClassCode) = 0;
  virtual void frmListJobItem_Show(std::int16_t Modal = 0, ui::Form* OwnerForm = nullptr) = 0;
  virtual void frmListJobItem_ZOrder(std::int16_t Position = 0) = 0;
  virtual std::int32_t frmListJobItem_ListID() = 0;
  virtual void frmListJobItem_intcboFindKind() = 0;
  virtual bool frmListJobItem_ToolRefresh() = 0;
  virtual std::string frmListJobItem_GetNewProjectName() = 0;  // property get
  virtual void frmProDataCard_ShowCard(std::int32_t lngProjID, const std::string& strProj) = 0;
  virtual void frmProjectCheckBalance_ShowMe() = 0;
  virtual std::int32_t frmProjectIn_ShowMe() = 0;
  virtual void frmProjectItemList_mclsMainControl_ToolRefresh() = 0;
  virtual void frmProjectItemList_sstPagesTab(std::int16_t value) = 0;  // property put
  virtual void frmProjectItemList_Show(std::int16_t Modal = 0, ui::Form* OwnerForm = nullptr) = 0;
  virtual void frmProjectItemList_ShowMe() = 0;
  virtual Variant frmProjectItemList_FinishToFixed() = 0;
  virtual void frmProjectItemPropertiy_ShowMe(std::int32_t lngClassID) = 0;
  virtual bool frmProjectStandard_ShowMe() = 0;
  virtual void frmProjExpenseApportion_ShowMe(std::int32_t lngID = 0) = 0;
  virtual void frmProjFixedCheckBalance_ShowMe() = 0;
  virtual void frmProjFixedDetail_ShowMe(std::int32_t lngID = 0) = 0;
  virtual void frmProjItemApportion_ShowMe(std::int32_t lngID = 0) = 0;
  virtual void MenuClick() = 0;

  // Late binding. Arguments are positional; an omitted optional argument is Variant::Missing() or left off
  // the end; defaults are filled in; by-reference arguments are written back into their slots (as the
  // parameter's type) unless they were omitted. Names are matched without regard to case. Errors:
  // DispatchError.
  virtual Variant Invoke(DispId dispid, std::span<Variant> args) = 0;
  virtual Variant Invoke(std::string_view name, std::span<Variant> args) = 0;
  Variant Invoke(DispId dispid, std::initializer_list<Variant> args) {
    std::vector<Variant> v(args);
    return Invoke(dispid, std::span<Variant>(v));
  }
  Variant Invoke(std::string_view name, std::initializer_list<Variant> args) {
    std::vector<Variant> v(args);
    return Invoke(name, std::span<Variant>(v));
  }
  // The dispatch identifier of a member (case-insensitive); DispatchError UnknownName when there is none.
  virtual DispId GetIDOfName(std::string_view name) = 0;

  // Gives the object up: the module state is released (termination) and the object destroyed.
  virtual void Release() = 0;

 protected:
  virtual ~_ProjectClass() = default;
};

// The one function libKpProjectClass.so exports: a new ProjectClass, to be given up with Release();
// nullptr when it cannot be created.
using ProjectClassFactory = _ProjectClass* (*)();
inline constexpr const char* kProjectClassFactory = "KpProjectClass_Create";

}  // namespace facade
