// ProjectClass's late binding: a call by dispatch identifier or name, its arguments converted by the
// member table, the member called early bound, by-reference arguments written back.
#include "facade/Arguments.h"
#include "facade/Members.h"
#include "facade/ProjectClass.h"

namespace facade {

DispId ProjectClass::GetIDOfName(std::string_view name) {
  const MemberInfo* m = FindMember(name);
  if (!m)
    throw DispatchError(DispatchError::Kind::UnknownName, "ProjectClass has no member " + std::string(name));
  return m->Id;
}

Variant ProjectClass::Invoke(std::string_view name, std::span<Variant> args) {
  return Invoke(GetIDOfName(name), args);
}

Variant ProjectClass::Invoke(DispId dispid, std::span<Variant> args) {
  const MemberInfo* m = FindMember(dispid);
  if (!m)
    throw DispatchError(DispatchError::Kind::MemberNotFound,
                        "ProjectClass has no member with dispatch identifier " + std::to_string(dispid));
  // Arguments are converted left to right, so the first bad one is the one reported.
  Arguments a(*m, args);
  switch (m->Index) {
    case 0:
      MainForm(a.Object<host::MainWindow>(0));
      return {};
    case 1:
      clsBase(a.Object<host::BaseService>(0));
      return {};
    case 2:
      clsBaseClass(a.Object<host::BaseClassService>(0));
      return {};
    case 3:
      clsEniv(a.Object<host::EnvironmentService>(0));
      return {};
    case 4:
      clsFilter(a.Object<host::FilterService>(0));
      return {};
    case 5:
      clsRight(a.Object<host::RightService>(0));
      return {};
    case 6:
      clsSys(a.Object<host::SysService>(0));
      return {};
    case 7:
      clsReportBook(a.Object<host::ReportBookService>(0));
      return {};
    case 8:
      clsCard(a.Object<host::CardService>(0));
      return {};
    case 9:
      clsBusinessPub(a.Object<host::BusinessPubService>(0));
      return {};
    case 10:
      frmBalCKCard_Project(a.String(0));
      return {};
    case 11: {
      const std::int16_t modal = a.Integer(0);
      frmBalCKCard_Show(modal, a.OwnerForm(1));
      return {};
    }
    case 12: {
      const std::int32_t customerID = a.Long(0), jobID = a.Long(1), orderID = a.Long(2);
      FrmBargainCard_ShowMe(customerID, jobID, orderID);
      return {};
    }
    case 13: {
      const std::int32_t jobID = a.Long(0);
      std::int32_t payID = a.Long(1), rt = a.Long(2), orderID = a.Long(3), customerID = a.Long(4);
      Variant result = frmContractPayment_ShowReport(jobID, payID, rt, orderID, customerID);
      a.WriteBack(1, payID);
      a.WriteBack(2, rt);
      a.WriteBack(3, orderID);
      a.WriteBack(4, customerID);
      return result;
    }
    case 14:
      frmContractPayment_ZOrder(a.Integer(0));
      return {};
    case 15: {
      const std::string endDate = a.String(0), useDate = a.String(1);
      const std::int32_t jobID = a.Long(2), orderID = a.Long(3);
      std::int32_t payID = a.Long(4), rt = a.Long(5);
      Variant result = frmContractReport_ShowReport(endDate, useDate, jobID, orderID, payID, rt);
      a.WriteBack(4, payID);
      a.WriteBack(5, rt);
      return result;
    }
    case 16: {
      const std::int32_t projID = a.Long(0);
      frmEnterPriceCard_ShowCard(projID, a.String(1));
      return {};
    }
    case 17:
      frmFinal_Final();
      return {};
    case 18:
      frmFinalCancel_FinalCancel();
      return {};
    case 19: {
      const std::int32_t classID = a.Long(0);
      frmFinalCancel_CancelFinal(classID, a.String(1));
      return {};
    }
    case 20: {
      const std::int16_t modal = a.Integer(0);
      frmListJobItem_Show(modal, a.OwnerForm(1));
      return {};
    }
    case 21:
      frmListJobItem_ZOrder(a.Integer(0));
      return {};
    case 22:
      return Variant(frmListJobItem_ListID());
    case 23:
      frmListJobItem_intcboFindKind();
      return {};
    case 24:
      return Variant(frmListJobItem_ToolRefresh());
    case 25:
      return Variant(frmListJobItem_GetNewProjectName());
    case 26: {
      const std::int32_t projID = a.Long(0);
      frmProDataCard_ShowCard(projID, a.String(1));
      return {};
    }
    case 27:
      frmProjectCheckBalance_ShowMe();
      return {};
    case 28:
      return Variant(frmProjectIn_ShowMe());
    case 29:
      frmProjectItemList_mclsMainControl_ToolRefresh();
      return {};
    case 30:
      frmProjectItemList_sstPagesTab(a.Integer(0));
      return {};
    case 31: {
      const std::int16_t modal = a.Integer(0);
      frmProjectItemList_Show(modal, a.OwnerForm(1));
      return {};
    }
    case 32:
      frmProjectItemList_ShowMe();
      return {};
    case 33:
      return frmProjectItemList_FinishToFixed();
    case 34:
      frmProjectItemPropertiy_ShowMe(a.Long(0));
      return {};
    case 35:
      return Variant(frmProjectStandard_ShowMe());
    case 36:
      frmProjExpenseApportion_ShowMe(a.Long(0));
      return {};
    case 37:
      frmProjFixedCheckBalance_ShowMe();
      return {};
    case 38:
      frmProjFixedDetail_ShowMe(a.Long(0));
      return {};
    case 39:
      frmProjItemApportion_ShowMe(a.Long(0));
      return {};
    case 40:
      MenuClick();
      return {};
  }
  throw DispatchError(DispatchError::Kind::MemberNotFound,
                      "member " + std::string(m->Name) + " has no dispatch");
}

}  // namespace facade
