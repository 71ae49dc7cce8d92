/*
 * Builds the project asset-investment balance check window by handing CheckBalanceWindow one fixed
 * Kind description: name, caption, help topic, size, grid margins, column set, the columns treated
 * as numbers and AssetCheckRows as the source of the rows. All behaviour comes from the base
 * class.
 */
#include "apportion/frmProjFixedCheckBalance.h"

namespace items {
namespace {

constexpr int kHelpContext = 94010;

}  // namespace

// Every field is a constant, so each window built here looks the same; only the module differs.
frmProjFixedCheckBalance::frmProjFixedCheckBalance(common::Module& module)
    : CheckBalanceWindow(module, Kind{
                                     .name = "frmProjFixedCheckBalance",
                                     .caption = "工程决算项目资产投资平衡检查",
                                     .helpContext = kHelpContext,
                                     .width = 10400,
                                     .height = 6000,
                                     .columns = &kAssetCheckColumns,
                                     .numberColumns = {5, 6, 7},
                                     .gridLeft = 60,
                                     .gridTop = 60,
                                     .gridWidthLess = 250,
                                     .gridHeightLess = 600,
                                     .rows = AssetCheckRows,
                                 }) {}

}  // namespace items
