#include <gtest/gtest.h>

#include <algorithm>

#include "TestForm.h"
#include "ui/Driver.h"
#include "ui/Input.h"
#include "ui/Scripted.h"

using uitest::Log;
using uitest::TestForm;

namespace {

struct LoggedForm : TestForm {
  Log log;
  bool refuseClose = false;
  LoggedForm() {
    Load.Connect([this] { log("load"); });
    Resize.Connect([this] { log("resize"); });
    Activate.Connect([this] { log("activate"); });
    Deactivate.Connect([this] { log("deactivate"); });
    QueryUnload.Connect([this](bool& cancel, int mode) {
      log("query:" + std::to_string(mode));
      cancel = refuseClose;
    });
    Unload.Connect([this](bool&) { log("unload"); });
  }
};

}  // namespace

TEST(Form, ShowLoadsResizesAndActivates) {
  LoggedForm f;
  EXPECT_FALSE(f.IsLoaded());
  f.Show();
  EXPECT_EQ(f.log.Joined(), "load resize activate");
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(ui::ActiveForm(), &f);
  f.log.Clear();
  f.Show();  // already shown: nothing new
  EXPECT_EQ(f.log.Joined(), "");
  f.UnloadForm();
}

TEST(Form, ActivationMovesBetweenForms) {
  LoggedForm a, b;
  a.Show();
  b.Show();
  a.log.Clear();
  b.log.Clear();
  a.ZOrder(0);
  EXPECT_EQ(b.log.Joined(), "deactivate");
  EXPECT_EQ(a.log.Joined(), "activate");
  EXPECT_EQ(ui::ZOrderOfForms().back(), &a);
  a.UnloadForm();
  b.UnloadForm();
}

TEST(Form, QueryUnloadCanCancelClosing) {
  LoggedForm f;
  f.Show();
  f.log.Clear();
  f.refuseClose = true;
  EXPECT_FALSE(ui::Input::CloseBox(f));
  EXPECT_EQ(f.log.Joined(), "query:0");
  EXPECT_TRUE(f.IsLoaded() && f.Visible());
  f.refuseClose = false;
  EXPECT_TRUE(f.UnloadForm());
  EXPECT_EQ(f.log.Joined(), "query:0 query:1 unload deactivate");
  EXPECT_FALSE(f.IsLoaded());
  EXPECT_EQ(ui::ActiveForm(), nullptr);
}

TEST(Form, ResizeFollowsSizeAndWindowState) {
  LoggedForm f;
  f.Move(0, 0, 5000, 4000);
  EXPECT_EQ(f.log.Joined(), "");  // not loaded yet
  f.LoadForm();
  f.log.Clear();
  f.SetWidth(6000);
  f.SetLeft(100);  // a move is no resize
  f.SetWindowState(ui::vbMinimized);
  EXPECT_EQ(f.log.Joined(), "resize resize");
  EXPECT_EQ(f.ScaleWidth(), 0);
  f.SetWindowState(ui::vbNormal);
  EXPECT_EQ(f.ScaleWidth(), 6000 - f.ChromeWidth());
  f.UnloadForm();
}

TEST(Form, FindsControlsByNameAndIndex) {
  TestForm f;
  EXPECT_EQ(f.FindControl("TXT"), &f.txt);
  EXPECT_EQ(f.FindControl("cmd", 1), &f.cmd[1]);
  EXPECT_EQ(f.FindControl("cmd"), &f.cmd[0]);
  EXPECT_EQ(f.FindControl("cmd", 2), nullptr);
  EXPECT_EQ(f.Find<ui::CommandButton>("txt"), nullptr);
  EXPECT_EQ(f.Controls().front(), &f.lbl);
  EXPECT_EQ(ui::FindHandle(f.txt.hWnd()), &f.txt);
  EXPECT_NE(f.txt.hWnd(), f.txt2.hWnd());
}

TEST(Form, HidingOrDisablingTheFocusedControlDropsTheFocus) {
  TestForm f;
  Log log;
  f.txt.LostFocus.Connect([&] { log("lost"); });
  ASSERT_TRUE(f.txt.SetFocus());
  f.txt.SetVisible(false);
  EXPECT_EQ(f.ActiveControl(), nullptr);
  EXPECT_EQ(log.Joined(), "lost");
  EXPECT_FALSE(f.txt.SetFocus());
  EXPECT_FALSE(f.lbl.SetFocus());  // labels never take it
}

// ---------------------------------------------------------------- modal forms and scripted services

namespace {

struct Dialog : TestForm {
  Dialog() {
    SetCaption("对话框");
    cmd[0].Click.Connect([this] {
      if (txt.Text().empty()) {
        ui::MsgBox("名称不能为空。", ui::vbExclamation, Caption(), hWnd());
        return;
      }
      result = txt.Text();
      UnloadForm();
    });
    cmd[1].Click.Connect([this] { UnloadForm(); });
  }
  std::string result;
};

}  // namespace

TEST(Form, ShowModalRunsTheScriptForTheForm) {
  ui::Scripted s;
  LoggedForm owner;
  owner.Show();
  owner.log.Clear();
  Dialog dlg;
  s.OnModal("frmTest", [&](ui::Driver& d) {
    EXPECT_TRUE(d.form().IsModal());
    d.Click("cmd", 0).ExpectMessage("名称不能为空。");
    d.Type("txt", "ab").Type("txt", "项目").Click("cmd", 0);
  });
  dlg.ShowModal(&owner);
  EXPECT_EQ(dlg.result, "项目");
  EXPECT_FALSE(dlg.IsLoaded());
  EXPECT_FALSE(dlg.IsModal());
  EXPECT_EQ(owner.log.Joined(), "deactivate activate");  // the owner is active again
  ASSERT_EQ(s.messages.Shown().size(), 1u);
  EXPECT_EQ(s.messages.Shown()[0].caption, "对话框");
  EXPECT_EQ(s.messages.Shown()[0].flags, ui::vbExclamation);
  EXPECT_EQ(s.messages.Shown()[0].owner, dlg.hWnd());
  EXPECT_EQ(s.modal.Shown(), std::vector<std::string>{"frmTest"});
  owner.UnloadForm();
}

TEST(Form, AModalFormLeftOpenOrWithoutScriptIsAnError) {
  ui::Scripted s;
  Dialog dlg;
  EXPECT_THROW(dlg.ShowModal(), ui::ScriptError);
  EXPECT_FALSE(dlg.IsLoaded());
  s.OnModal("frmTest", [](ui::Driver& d) { d.Type("txt", "x"); });
  EXPECT_THROW(dlg.ShowModal(), ui::ScriptError);
  EXPECT_FALSE(dlg.IsLoaded());
  EXPECT_FALSE(dlg.IsModal());
}

TEST(Form, TheDriverRefusesWhatAUserCannotDo) {
  ui::Scripted s;
  Dialog dlg;
  s.OnModal("frmTest", [&](ui::Driver& d) {
    dlg.cmd[0].SetEnabled(false);
    EXPECT_THROW(d.Click("cmd", 0), ui::ScriptError);
    EXPECT_THROW(d.Click("cmdMissing"), ui::ScriptError);
    EXPECT_THROW(d.Get<ui::ComboBox>("txt"), ui::ScriptError);
    EXPECT_THROW(d.ExpectMessage("nothing"), ui::ScriptError);
    d.Close();
  });
  dlg.ShowModal();
  EXPECT_FALSE(dlg.IsLoaded());
}

TEST(ScriptedMessages, AnswersInOrderThenTheDefaultButton) {
  ui::Scripted s;
  s.messages.Answer(ui::vbNo);
  EXPECT_EQ(ui::MsgBox("保存吗？", ui::vbYesNo + ui::vbQuestion), ui::vbNo);
  EXPECT_EQ(ui::MsgBox("保存吗？", ui::vbYesNoCancel), ui::vbYes);
  EXPECT_EQ(ui::MsgBox("删除吗？", ui::vbYesNo + ui::vbDefaultButton2), ui::vbNo);
  EXPECT_EQ(ui::MsgBox("完成。", 64 + 8192), ui::vbOK);
  s.messages.Answer(ui::vbRetry);  // not offered by an OK box
  EXPECT_THROW(ui::MsgBox("完成。"), ui::ScriptError);
  EXPECT_EQ(s.messages.Shown().size(), 5u);
  s.messages.Expect("保存吗？");
  EXPECT_EQ(s.messages.Unchecked().size(), 4u);
  EXPECT_THROW(s.messages.Expect("完成。"), ui::ScriptError);
}

TEST(ScriptedServices, ScopesRestoreThePreviousServices) {
  {
    ui::Scripted outer;
    {
      ui::Scripted inner;
      ui::MsgBox("inner");
      EXPECT_EQ(inner.messages.Shown().size(), 1u);
    }
    ui::MsgBox("outer");
    EXPECT_EQ(outer.messages.Shown().size(), 1u);
  }
  EXPECT_THROW(ui::MsgBox("none"), std::logic_error);
}

TEST(Form, UnloadingFromAnUnloadHandlerDoesNotRecurse) {
  LoggedForm f;
  f.Unload.Connect([&](bool&) { EXPECT_FALSE(f.UnloadForm()); });
  f.Show();
  EXPECT_TRUE(f.UnloadForm());
  EXPECT_FALSE(f.IsLoaded());
  f.Show();  // loads again
  EXPECT_EQ(f.log.lines.front(), "load");
  EXPECT_EQ(std::count(f.log.lines.begin(), f.log.lines.end(), "load"), 2);
  f.UnloadForm();
}

TEST(Form, ControlZOrderMovesAControlToTheFrontOrBack) {
  TestForm f;
  f.txt.ZOrder(0);
  EXPECT_EQ(f.Controls().back(), &f.txt);
  f.txt.ZOrder(1);
  EXPECT_EQ(f.Controls().front(), &f.txt);
  EXPECT_EQ(f.FindControl("txt"), &f.txt);
}
