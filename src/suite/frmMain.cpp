#include "suite/frmMain.h"

namespace suite {

frmMain::frmMain() : ui::Form("frmMain") {
  SetCaption("财务管理系统");
  Move(0, 0, 15360, 11520);
  mnuFile.SetCaption("文件(&F)");
  mnuFilePrint.SetCaption("打印(&P)");
  mnuFilePrintSetup.SetCaption("打印设置(&U)");
  mnuFileBar1.SetCaption("-");
  mnuFileExit.SetCaption("退出(&X)");

  mnuEdit.SetCaption("编辑(&E)");
  mnuEditNew.SetCaption("新增(&N)");
  mnuEditEdit.SetCaption("修改(&E)");
  mnuEditDel.SetCaption("删除(&D)");
  mnuEditBar1.SetCaption("-");
  mnuEditInActive.SetCaption("停用(&H)");
  mnuEditShowAll.SetCaption("全部显示(&W)");
  mnuEditUse.SetCaption("启用(&U)");
  mnuEditBar2.SetCaption("-");
  mnuEditFilter.SetCaption("筛选(&F)");
  mnuEditColumn.SetCaption("栏目设置(&S)");

  mnuTool.SetCaption("工具(&T)");
  mnuToolRefresh.SetCaption("刷新(&R)");

  mnuModule.SetCaption("在建工程(&J)");

  mnuListEdit.SetCaption("列表编辑");
  mnuListEdit.SetVisible(false);
  mnuListEditMenu[0].SetCaption("修改(&E)");
  mnuListReport.SetCaption("报表");
  mnuListReport.SetVisible(false);
  mnuListReportMenu[0].SetCaption("筛选(&F)");
}

}  // namespace suite
