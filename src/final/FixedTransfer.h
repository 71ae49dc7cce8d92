// FixedTransfer: the transfer of completed works to fixed assets ("完工转固"). Every untransferred fixed
// asset of a finalised project without transferred records becomes one ProjFinalFixed record per unit,
// marked transferred, with its share of the value after apportionment and a card code from its type's
// coding rule. The whole transfer is one transaction, and the card codes are drawn inside it, so that a
// second transfer waits for the first and numbers after it.
#pragma once
#include <cstdint>
#include <string>

namespace common {
struct Module;
}

namespace items {

// What a transfer did, for the batch command and the audit trail.
struct FixedTransferResult {
  int details = 0;       // asset details transferred
  int records = 0;       // records written
  double amount = 0;     // their value
  bool written = false;  // the records were committed
  std::string message;   // the last message shown
};

// The operation behind frmProjectItemList_FinishToFixed: the question about finalised projects without
// asset details, the wait note, the messages (caption "完工转固"). A database error rolls everything
// back and shows "写数据库发生错误。". The audit trail gets one row unless the user said No.
FixedTransferResult FinishToFixed(common::Module& module);

// The next card code of a fixed-asset type by its coding rule; empty when the type gives none (manner
// "0", or a manner-"2" type under a manner-"0" one, or no such type).
std::string NextFixedCode(common::Module& module, std::int32_t fixedTypeID);

}  // namespace items
