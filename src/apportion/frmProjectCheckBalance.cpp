/*
 * Sets up the account check on CheckBalanceWindow, passing size, grid layout, columns and row
 * source in the Kind; the class adds only the note label and keeps it placed.
 */
#include "apportion/frmProjectCheckBalance.h"

#include <algorithm>

namespace items {
namespace {

constexpr int kHelpContext = 710006;

}  // namespace

frmProjectCheckBalance::frmProjectCheckBalance(common::Module& module)
    : CheckBalanceWindow(module, Kind{
                                     .name = "frmProjectCheckBalance",
                                     .caption = "平衡检查",
                                     .helpContext = kHelpContext,
                                     .width = 7800,
                                     .height = 5400,
                                     .columns = &kAccountCheckColumns,
                                     .numberColumns = {},
                                     .gridLeft = 90,
                                     .gridTop = 300,
                                     .gridWidthLess = 270,
                                     .gridHeightLess = 850,
                                     .rows = AccountCheckRows,
                                 }) {
  lblNote.SetCaption("以下会计科目有工程决算项目，但是在建设成本项目中没有指定该科目，请仔细检查！");
  PlaceNote();
  // Placing the note now and again on every Resize keeps it lined up with msgAccount as the window
  // changes size.
  Resize.Connect([this] { PlaceNote(); });
}

// The note stands above the grid, as wide as it.
void frmProjectCheckBalance::PlaceNote() {
  // Top 60 plus height 240 ends at 300, the gridTop passed to the base above, so the note ends
  // where the grid begins.
  lblNote.Move(msgAccount.Left(), 60, std::max(0, msgAccount.Width()), 240);
}

}  // namespace items
