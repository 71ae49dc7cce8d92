// The transfer of completed works to fixed assets ("完工转固") and the card codes of the fixed-asset types.
#include "final/FixedTransfer.h"

#include <cmath>
#include <exception>
#include <set>
#include <string>
#include <vector>

#include "base/Text.h"
#include "common/Format.h"
#include "common/VbText.h"
#include "final/AuditTrail.h"
#include "final/ExactAmount.h"
#include "final/FinalSql.h"
#include "host/BaseClassService.h"
#include "host/WaitWindow.h"
#include "sql/Error.h"
#include "ui/Services.h"

namespace items {

using namespace finalsql;

namespace {

// Caption of every message box the transfer shows, both here and through Msg.
constexpr std::string_view kCaption = "完工转固";

// Shows the message with no owner window and returns the button pressed, so callers can compare it
// with ui::vbYes.
int Msg(common::Module& m, std::string_view text, int flags) {
  return common::ShowMsg(m, 0, text, flags, kCaption);
}

// A value of a detail as SQL: a text between apostrophes, a number, Null for a missing one.
std::string TextValue(const sql::Value& v) {
  return "'" + Quoted(v.AsText()) + "'";
}
std::string NumberValue(const sql::Value& v) {
  // A non-null value is spliced in as its own text, so the column must already read as a number.
  return v.IsNull() ? std::string("Null") : v.AsText();
}

// The projects' codes, "," between, in code order (for the audit trail); empty for none.
std::string CodesOf(common::Module& m, const std::set<std::int32_t>& ids) {
  // Returning early keeps the statement from ever holding "IN ()", which is not valid SQL.
  if (ids.empty()) return {};
  std::string list;
  // The set yields ids in ascending order, e.g. {7,3} gives "3,7". The codes' own order comes from
  // the ORDER BY.
  for (std::int32_t id : ids) list += (list.empty() ? "" : ",") + std::to_string(id);
  std::string codes;
  sql::Resultset rs =
      Open(m, "SELECT strClassCode FROM Class2 WHERE lngClassID IN (" + list + ") ORDER BY strClassCode");
  for (; !rs.Eof(); rs.MoveNext()) codes += (codes.empty() ? "" : ",") + base::Trim(rs.Get(0).AsText());
  return codes;
}

// The largest serial after the stem among the codes of a query, 0 when none.
double LargestSerial(common::Module& m, const std::string& statement) {
  // Only column 0 of the first row is read, so each caller's statement puts the numeric serial
  // first and its second column goes unused.
  sql::Resultset rs = Open(m, statement);
  return rs.Eof() ? 0 : rs.Get(0).AsDouble();
}

}  // namespace

// The type's coding rule gives a stem. The largest numeric suffix after that stem, over both
// FixedCard and ProjFinalFixed codes, plus one, gives the serial. Example: type "01", manner "1",
// prefix "A" gives stem "01A". If the cards reach "01A0007" and the records "01A0005", the result
// is "01A0008".
std::string NextFixedCode(common::Module& module, std::int32_t fixedTypeID) {
  std::string typeCode, manner, prefix;
  std::int64_t level = 0;
  {
    sql::Resultset rs = Open(module, "SELECT * FROM FixedType WHERE lngFixedTypeID = " + Id(fixedTypeID));
    // An unknown type has no coding rule, so it gets no code.
    if (rs.Eof()) return {};
    typeCode = base::Trim(rs.Get("strFixedTypeCode").AsText());
    manner = base::Trim(rs.Get("strCodeManner").AsText());
    prefix = base::Trim(rs.Get("strPrefix").AsText());
    level = rs.Get("intLevel").AsInt();
  }
  if (manner == "0") return {};
  std::string stem = typeCode;
  // Manner "1": the type's own code followed by its own prefix.
  if (manner == "1") {
    stem = typeCode + prefix;
  } else {
    // Any other manner uses the part before the first '-', e.g. "03-02-01" gives "03". A code
    // without '-' is kept whole, because find returns npos.
    const std::string top = typeCode.substr(0, typeCode.find('-'));
    // Every type in the same top-level family with a smaller level and a manner other than "2",
    // shallowest first. MoveLast below then takes the deepest of them.
    sql::Resultset rs = Open(module, "SELECT strPrefix, strCodeManner, intOrderDec FROM FixedType WHERE (" +
                                         std::string("strFixedTypeCode LIKE '") + Quoted(top) +
                                         "-%' OR strFixedTypeCode = '" + Quoted(top) + "') AND intLevel < " +
                                         Id(level) + " AND strCodeManner <> '2' ORDER BY intLevel ASC ");
    if (!rs.Eof()) {
      rs.MoveLast();
      // That deepest type's manner "0" means no code at all.
      if (base::Trim(rs.Get(1).AsText()) == "0") return {};
      // The stem is this type's code plus the deepest type's prefix. When no such type exists, the
      // stem stays the bare type code.
      stem = typeCode + base::Trim(rs.Get(0).AsText());
    }
  }
  // SUBSTR starts at position n + 1, so only the part after the stem is read. For stem "01A" (n =
  // 3), "01A0007" yields "0007", that is 7.
  const std::string n = Id(common::Len(stem));
  const std::string like = Quoted(stem) + "%";
  const double cards = LargestSerial(
      module, "SELECT MAX(TO_NUMBER(SUBSTR(LTRIM(strFixedCode)," + n +
                  " + 1 , LENGTH(LTRIM(strFixedCode)) - " + n +
                  "))) As strCode, Max(strFixedCode) As Code1 FROM FixedCard WHERE strFixedCode LIKE '" +
                  like + "' ");
  const double records = LargestSerial(
      module, "SELECT MAX(TO_NUMBER(SUBSTR(LTRIM(ProjFinalFixed.strFixedCode)," + n +
                  " + 1 , LENGTH(LTRIM(ProjFinalFixed.strFixedCode)) - " + n +
                  "))) As strCode, Max(strFixedCode) As Code1 FROM ProjFinalFixed, FixedType WHERE "
                  "ProjFinalFixed.lngFixedTypeID = FixedType.lngFixedTypeID AND strFixedCode LIKE '" +
                  like + "' ");
  // The larger of the two serials is taken, so a new code repeats neither a card's code nor a
  // transferred record's code that has no card yet.
  const double serial = cards > records ? cards : records;
  // Serial 7 becomes stem + "0008".
  return stem + common::Format(serial + 1, "0000");
}

// Steps: warn about finalised projects that lack asset details, open one transaction, read the
// untransferred details, and write one record per unit with a fresh code. Then add the audit row,
// commit, and show the outcome.
FixedTransferResult FinishToFixed(common::Module& module) {
  const std::string org = Org(module);
  FixedTransferResult result;
  {
    // Finalised detail projects of type 2 or 3 with no ProjFinalFixed row at all: the (+) outer
    // join combined with IS NULL keeps only those.
    sql::Resultset rs =
        Open(module,
             "SELECT Class2.strClassCode || ' ' ||Class2.strClassName FROM Class2,(Select * From Projfinal a "
             "Where "
             "a.lngorganizationid = " +
                 org + ") ProjFinal, (Select * From ProjFinalFixed b Where b.lngorganizationid = " + org +
                 ") ProjFinalFixed WHERE Class2.lngClassID = ProjFinal.lngClassID2 AND ProjFinal.lngClassID2 "
                 "= ProjFinalFixed.lngClassID2(+) AND ProjFinalFixed.lngClassID2 IS NULL AND "
                 "Class2.blnIsDetail = 1 AND (ProjFinal.bytProjectType = 2 OR ProjFinal.bytProjectType "
                 "= 3) AND NOT LTRIM(ProjFinal.strFinalDate) IS NULL And ProjFinal.lngOrganizationID = " +
                 org);
    // Only the first such project's code and name shows. Any answer but Yes returns the empty
    // result before a transaction is opened and before any audit row.
    if (!rs.Eof() && Msg(module, rs.Get(0).AsText() + "等工程没有指定资产明细，继续?",
                         ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
      return result;
  }
  const int decimals = common::AmountDecimals(module);
  sql::Connection& conn = common::Conn(module);
  // Stays null until there are details to transfer, so the catch closes the wait window only if it
  // was shown.
  host::WaitWindow* wait = nullptr;
  std::set<std::int32_t> projects;  // the projects transferred
  // Lets the catch roll back only a transaction that was actually begun.
  bool began = false;
  try {
    // The transfer is one transaction from the choice of the details on: a second transfer waits for it,
    // then finds its records and card codes.
    conn.BeginTrans();
    began = true;
    // Untransferred type-1 details of finalised projects in this organisation. A project that
    // already has a transferred record linked to a BuildCost is left out whole. The rows are
    // ordered by project, then detail.
    sql::Resultset rs =
        Open(module,
             "SELECT ProjFinalFixed.lngClassID2, "
             "ProjFinalFixed.lngProjFinalFixedID,ProjFinalFixed.lngBuildCostID, "
             "ProjFinalFixed.strFixedName, ProjFinalFixed.lngFixedTypeID, ProjFinalFixed.strFixedStyle, "
             "ProjFinalFixed.strUnit, ProjFinalFixed.dblQuantity, ProjFinalFixed.dblAppoAmount, "
             "ProjFinalFixed.dblAppoBuildAmount, "
             "ProjFinalFixed.dblAmount, ProjFinalFixed.strStock, ProjFinalFixed.lngDepartmentID, "
             "ProjFinalFixed.strCustomerName, ProjFinalFixed.strDate,ProjFinalFixed.Lnglocationid FROM "
             "ProjFinalFixed, "
             "ProjFinal WHERE "
             "ProjFinalFixed.lngClassID2 = ProjFinal.lngClassID2 And ProjFinalFixed.lngOrganizationID = "
             "ProjFinal.lngOrganizationID AND NOT LTRIM(ProjFinal.strFinalDate) "
             "IS NULL AND ProjFinalFixed.blnIsFixed = 0 AND ProjFinalFixed.bytTypeID = 1 And "
             "ProjFinal.lngOrganizationID = " +
                 org +
                 " AND "
                 "ProjFinalFixed.lngClassID2 NOT IN(SELECT ProjFinalFixed.lngClassID2 FROM "
                 "ProjFinalFixed,BuildCost "
                 "WHERE ProjFinalFixed.lngBuildCostID = BuildCost.lngBuildCostID And "
                 "ProjFinalFixed.lngOrganizationID = "
                 "BuildCost.lngOrganizationID And ProjFinalFixed.blnIsFixed = 1 And "
                 "BuildCost.lngOrganizationID = " +
                 org + ") ORDER BY ProjFinalFixed.lngClassID2, ProjFinalFixed.lngProjFinalFixedID");
    // Nothing to transfer: the empty transaction is rolled back, and the audit trail still gets a
    // success row carrying the message.
    if (rs.Eof()) {
      conn.RollbackTrans();
      result.message = "没有完工工程的资产可以转换成固定资产";
      AppendAudit(module, AuditEntry{kAuditTransfer, "", true, result.message, 0, 0});
      Msg(module, result.message, ui::vbExclamation);
      return result;
    }
    wait = &module.clsBaseClass->WaitWindow();
    wait->PleaseWait();
    ExactAmount total;
    for (; !rs.Eof(); rs.MoveNext()) {
      // A unit's value includes both apportioned amounts on top of the detail's own amount.
      ExactAmount V = ExactAmount::Of(rs.Get("dblAmount").AsDouble()) +
                      ExactAmount::Of(rs.Get("dblAppoAmount").AsDouble()) +
                      ExactAmount::Of(rs.Get("dblAppoBuildAmount").AsDouble());
      const ExactAmount Q = ExactAmount::Of(rs.Get("dblQuantity").AsDouble());
      // Whole units, the last taking what the others leave.
      const std::int64_t units = Q.Sign() > 0 ? static_cast<std::int64_t>(Q.Rounded(0).ToDouble()) : 0;
      // Details that round to no whole unit are skipped: no records, and they count neither in
      // details nor in projects.
      if (units < 1) continue;
      ExactAmount U = V.Share(ExactAmount::Of(1), Q, decimals);
      projects.insert(static_cast<std::int32_t>(rs.Get("lngClassID2").AsInt()));
      ++result.details;
      for (std::int64_t i = 1; i <= units; ++i) {
        // The first units - 1 records get U, and V shrinks by U each time, so the last record
        // takes exactly what is left. If U were 33.33 for V = 100 over 3 units, the records would
        // be 33.33, 33.33 and 33.34.
        if (i == units) U = V;
        const std::int32_t id = common::NewTableID(module, "ProjFinalFixed");
        // Throwing sends control to the catch, which rolls back every record written so far.
        if (id == 0) throw sql::Error("no new ID for ProjFinalFixed");
        // The code is drawn after the previous records were inserted in this same transaction, so
        // NextFixedCode's ProjFinalFixed query already sees them and the serials keep rising
        // within one run.
        std::string code = NextFixedCode(module, static_cast<std::int32_t>(rs.Get("lngFixedTypeID").AsInt()));
        // A type that gives no code stores a single space as the card code.
        if (code.empty()) code = " ";
        // Each new record is one unit: quantity 1, apportioned amount 0, amount U, marked
        // transferred (blnIsFixed 1). The source detail row is not changed here.
        Run(module,
            "INSERT INTO ProjFinalFixed(lngProjFinalFixedID, lngClassID2, strFixedName, "
            "lngFixedTypeID, strFixedStyle, strUnit, dblQuantity,  dblAppoAmount, dblAmount, "
            "strStock, lngDepartmentID, strCustomerName, strDate, blnIsFixed, "
            "strFixedCode,lngOrganizationID,lngBuildCostID,bytTypeID,Lnglocationid) VALUES(" +
                Id(id) + "," + NumberValue(rs.Get("lngClassID2")) + ", " + TextValue(rs.Get("strFixedName")) +
                ", " + NumberValue(rs.Get("lngFixedTypeID")) + ", " + TextValue(rs.Get("strFixedStyle")) +
                ", " + TextValue(rs.Get("strUnit")) + ", 1, 0, " + U.Text() + ", " +
                TextValue(rs.Get("strStock")) + ", " + NumberValue(rs.Get("lngDepartmentID")) + ", " +
                TextValue(rs.Get("strCustomerName")) + ", " + TextValue(rs.Get("strDate")) + ", 1, '" +
                Quoted(code) + "'," + org + "," + NumberValue(rs.Get("lngBuildCostID")) + ",1," +
                NumberValue(rs.Get("Lnglocationid")) + ")");
        ++result.records;
        total += U;
        V -= U;
      }
    }
    result.amount = total.ToDouble();
    // The audit row is written before CommitTrans, so if writing it throws, the catch rolls back
    // the transfer too.
    AppendAudit(module, AuditEntry{kAuditTransfer, CodesOf(module, projects), true,
                                   "所有完工工程已经转换为固定资产", result.amount, result.records});
    conn.CommitTrans();
    result.written = true;
  } catch (const std::exception& e) {
    // A failing rollback is swallowed, so that the error message and the audit row still follow.
    if (began && conn.InTransaction()) {
      try {
        conn.RollbackTrans();
      } catch (const std::exception&) {
      }
    }
    if (wait) wait->Unload();
    // Everything was rolled back, so the counters and the amount of the partial work are cleared.
    result = FixedTransferResult{};
    result.message = "写数据库发生错误。";
    std::string codes;
    // The project codes are looked up on a best-effort basis: if that query fails too, the failure
    // row is written without codes.
    try {
      codes = CodesOf(module, projects);
    } catch (const std::exception&) {
    }
    AppendAudit(module, AuditEntry{kAuditTransfer, codes, false, result.message + " " + e.what(), 0, 0});
    Msg(module, result.message, ui::vbExclamation);
    return result;
  }
  if (wait) wait->Unload();
  result.message = "所有完工工程已经转换为固定资产";
  Msg(module, result.message, ui::vbInformation);
  return result;
}

}  // namespace items
