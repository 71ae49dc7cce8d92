#include "ui/Input.h"

#include <gtest/gtest.h>

#include "TestForm.h"

using uitest::Log;
using uitest::TestForm;
namespace Input = ui::Input;

namespace {

// Logs the key events of the form and of txt.
struct KeyLog {
  Log log;
  explicit KeyLog(TestForm& f) {
    f.KeyDown.Connect([this](int& k, int& s) { log("form.down:" + std::to_string(k)); });
    f.KeyPress.Connect([this](int& k) { log("form.press:" + std::to_string(k)); });
    f.KeyUp.Connect([this](int& k, int& s) { log("form.up:" + std::to_string(k)); });
    f.txt.KeyDown.Connect([this](int& k, int& s) { log("down:" + std::to_string(k)); });
    f.txt.KeyPress.Connect([this](int& k) { log("press:" + std::to_string(k)); });
    f.txt.KeyUp.Connect([this](int& k, int& s) { log("up:" + std::to_string(k)); });
  }
};

}  // namespace

TEST(Input, KeyGoesThroughKeyPreviewThenControlThenDefaultHandling) {
  TestForm f;
  KeyLog k(f);
  f.SetKeyPreview(true);
  Input::PressKey(f.txt, 'A', ui::vbShiftMask);
  EXPECT_EQ(k.log.Joined(), "form.down:65 down:65 form.press:65 press:65 form.up:65 up:65");
  EXPECT_EQ(f.txt.Text(), "A");
}

TEST(Input, WithoutKeyPreviewTheFormSeesNothing) {
  TestForm f;
  KeyLog k(f);
  Input::PressKey(f.txt, 'A');
  EXPECT_EQ(k.log.Joined(), "down:65 press:97 up:65");
  EXPECT_EQ(f.txt.Text(), "a");
}

TEST(Input, TheFormCancellingKeyDownStopsTheControlAndTheCharacter) {
  TestForm f;
  KeyLog k(f);
  f.SetKeyPreview(true);
  f.KeyDown.Connect([](int& key, int& shift) {
    if (key == 'X') key = 0;
  });
  Input::PressKey(f.txt, 'X');
  EXPECT_EQ(k.log.Joined(), "form.down:88 form.up:88 up:88");
  EXPECT_EQ(f.txt.Text(), "");
}

TEST(Input, KeyPressCanChangeOrCancelTheCharacter) {
  TestForm f;
  f.txt.KeyPress.Connect([](int& ch) {
    if (ch >= 'a' && ch <= 'z') ch -= 32;  // upper case
    if (ch == '\'') ch = 0;                // quotes refused
  });
  Input::TypeText(f.txt, "it's");
  EXPECT_EQ(f.txt.Text(), "ITS");
}

TEST(Input, TheFormsKeyPressRunsBeforeTheControlsAndCanCancel) {
  TestForm f;
  f.SetKeyPreview(true);
  Log log;
  f.KeyPress.Connect([&](int& ch) {
    log("form");
    if (ch == '1') ch = 0;
  });
  f.txt.KeyPress.Connect([&](int& ch) { log("txt"); });
  Input::TypeText(f.txt, "a1");
  EXPECT_EQ(log.Joined(), "form txt form");
  EXPECT_EQ(f.txt.Text(), "a");
}

TEST(Input, AFilterSeesRawInputFirstAndCanCancelIt) {
  TestForm f;
  f.SetKeyPreview(true);
  KeyLog k(f);
  std::vector<int> messages;
  f.txt.AddInputFilter([&](ui::InputMessage& m) {
    messages.push_back(m.Message());
    return !(m.kind == ui::InputKind::KeyDown && m.keyCode == ui::vbKeyTab);  // swallow Tab
  });
  f.txt.SetFocus();
  Input::PressKey(f.txt, ui::vbKeyTab);
  EXPECT_EQ(messages, (std::vector<int>{256, 257}));
  EXPECT_EQ(k.log.Joined(), "form.up:9 up:9");
  EXPECT_TRUE(f.txt.HasFocus());  // the swallowed Tab moved nothing
}

TEST(Input, AFilterCanChangeTheKeyAndFiltersChainNewestFirst) {
  TestForm f;
  std::string order;
  int first = f.txt.AddInputFilter([&](ui::InputMessage& m) {
    order += "1";
    return true;
  });
  f.txt.AddInputFilter([&](ui::InputMessage& m) {
    order += "2";
    if (m.kind == ui::InputKind::KeyPress && m.keyCode == 'a') m.keyCode = 'b';
    return true;
  });
  Input::TypeChar(f.txt, 'a');
  EXPECT_EQ(f.txt.Text(), "b");
  EXPECT_EQ(order, "212121");  // down, press, up
  f.txt.RemoveInputFilter(first);
  order.clear();
  Input::TypeChar(f.txt, 'a');
  EXPECT_EQ(order, "222");
}

TEST(Input, CharactersWithoutAKeyArriveAsKeyPressOnly) {
  TestForm f;
  KeyLog k(f);
  Input::TypeText(f.txt, "名");
  EXPECT_EQ(k.log.Joined(), "press:21517");
  EXPECT_EQ(f.txt.Text(), "名");
}

TEST(Input, TabMovesTheFocusInTabOrderSkippingWhatCannotTakeIt) {
  TestForm f;
  Log log;
  f.txt.LostFocus.Connect([&] { log("txt.lost"); });
  f.txt2.GotFocus.Connect([&] { log("txt2.got"); });
  f.txt.SetFocus();
  f.txt2.SetTabIndex(5);  // after the buttons
  f.cmd[0].SetEnabled(false);
  Input::PressKey(f.txt, ui::vbKeyTab);
  EXPECT_EQ(f.ActiveControl(), &f.cmd[1]);
  Input::PressKey(f.cmd[1], ui::vbKeyTab);
  EXPECT_EQ(f.ActiveControl(), &f.chk);
  Input::PressKey(f.chk, ui::vbKeyTab);
  EXPECT_EQ(f.ActiveControl(), &f.txt2);
  EXPECT_EQ(log.Joined(), "txt.lost txt2.got");
  Input::PressKey(f.txt2, ui::vbKeyTab, ui::vbShiftMask);
  EXPECT_EQ(f.ActiveControl(), &f.chk);
}

TEST(Input, EnterClicksTheDefaultButtonAndEscTheCancelButton) {
  TestForm f;
  KeyLog k(f);
  Log clicks;
  f.cmd[0].Click.Connect([&] { clicks("ok"); });
  f.cmd[1].Click.Connect([&] { clicks("cancel"); });
  f.cmd[0].SetDefault(true);
  f.cmd[1].SetCancel(true);
  Input::PressKey(f.txt, ui::vbKeyReturn);
  Input::PressKey(f.txt, ui::vbKeyEscape);
  EXPECT_EQ(clicks.Joined(), "ok cancel");
  EXPECT_EQ(k.log.Joined(), "");  // the text box never saw them
  // A focused button takes Enter itself; a disabled default button is passed over.
  Input::PressKey(f.cmd[1], ui::vbKeyReturn);
  f.cmd[0].SetEnabled(false);
  Input::PressKey(f.txt, ui::vbKeyReturn);
  EXPECT_EQ(clicks.Joined(), "ok cancel cancel");
  EXPECT_EQ(k.log.Joined(), "down:13 press:13 up:13");
}

TEST(Input, SpaceClicksAFocusedButton) {
  TestForm f;
  int clicks = 0;
  f.cmd[0].Click.Connect([&] { ++clicks; });
  Input::PressKey(f.cmd[0], ui::vbKeySpace);
  EXPECT_EQ(clicks, 1);
}

TEST(Input, HiddenOrDisabledControlsTakeNoInput) {
  TestForm f;
  f.txt.SetEnabled(false);
  EXPECT_FALSE(Input::TypeText(f.txt, "x"));
  EXPECT_FALSE(Input::MouseClick(f.txt));
  f.txt.SetEnabled(true);
  f.txt.SetVisible(false);
  EXPECT_FALSE(Input::PressKey(f.txt, 'X'));
  EXPECT_EQ(f.txt.Text(), "");
}

TEST(Input, AClickFocusesThenRaisesMouseDownMouseUpClick) {
  TestForm f;
  Log log;
  f.txt.SetFocus();
  f.txt.LostFocus.Connect([&] { log("txt.lost"); });
  f.chk.GotFocus.Connect([&] { log("got"); });
  f.chk.MouseDown.Connect([&](int b, int s, int x, int y) { log("down:" + std::to_string(b)); });
  f.chk.MouseUp.Connect([&](int b, int s, int x, int y) { log("up"); });
  f.chk.Click.Connect([&] { log("click:" + std::to_string(f.chk.Value())); });
  Input::MouseClick(f.chk);
  EXPECT_EQ(log.Joined(), "txt.lost got down:1 up click:1");
  log.Clear();
  Input::MouseClick(f.chk, ui::vbRightButton);  // no Click for the right button
  EXPECT_EQ(log.Joined(), "down:2 up");
  EXPECT_EQ(f.chk.Value(), 1);
}

TEST(Input, DoubleClickSequence) {
  TestForm f;
  Log log;
  f.lbl.MouseDown.Connect([&](int, int, int, int) { log("down"); });
  f.lbl.MouseUp.Connect([&](int, int, int, int) { log("up"); });
  f.lbl.Click.Connect([&] { log("click"); });
  f.lbl.DblClick.Connect([&] { log("dbl"); });
  Input::DblClick(f.lbl);
  EXPECT_EQ(log.Joined(), "down up click dbl up");
  EXPECT_EQ(f.ActiveControl(), nullptr);  // a label never takes the focus
}

TEST(Input, AFilterCancellingTheButtonPressPreventsTheClick) {
  TestForm f;
  int clicks = 0;
  f.cmd[0].Click.Connect([&] { ++clicks; });
  f.cmd[0].AddInputFilter([](ui::InputMessage& m) { return m.Message() != 513; });
  Input::MouseClick(f.cmd[0]);
  EXPECT_EQ(clicks, 0);
}

TEST(Input, ADraggedControlRaisesDragOverAndDragDrop) {
  TestForm f;
  Log log;
  f.txt2.DragOver.Connect([&](ui::Control& src, int x, int y, int state) {
    log(src.Name() + ":over" + std::to_string(state) + "@" + std::to_string(x));
  });
  f.txt2.DragDrop.Connect([&](ui::Control& src, int x, int y) { log(src.Name() + ":drop"); });
  f.txt2.MouseMove.Connect([&](int, int, int, int) { log("move"); });
  f.txt.Drag(ui::vbBeginDrag);
  Input::MouseMove(f.txt2, 1, 0, 10, 5);
  Input::MouseMove(f.txt2, 1, 0, 20, 5);
  Input::MouseUp(f.txt2, 1, 0, 20, 5);
  EXPECT_EQ(log.Joined(), "txt:over0@10 txt:over2@20 txt:drop");
  EXPECT_FALSE(f.txt.Dragging());
  Input::MouseMove(f.txt2, 0, 0, 1, 1);
  EXPECT_EQ(log.lines.back(), "move");
}

TEST(Input, TypeTextFollowsTheFocusAsItMoves) {
  TestForm f;
  // A handler that moves the focus on the first character, as a grid opening an editor does.
  f.txt.KeyPress.Connect([&](int& ch) {
    if (ch == '1') {
      ch = 0;
      f.txt2.SetFocus();
      ui::Input::TypeChar(f.txt2, '1');
    }
  });
  Input::TypeText(f.txt, "123");
  EXPECT_EQ(f.txt.Text(), "");
  EXPECT_EQ(f.txt2.Text(), "123");
}

TEST(Keys, CharactersOfKeys) {
  struct Case {
    int key, shift, ch;
  } cases[] = {{'A', 0, 'a'},
               {'A', ui::vbShiftMask, 'A'},
               {'A', ui::vbCtrlMask, 1},
               {'1', ui::vbShiftMask, '!'},
               {ui::vbKeyMinus, 0, '-'},
               {ui::vbKeyPeriod, 0, '.'},
               {ui::vbKeyReturn, 0, 13},
               {ui::vbKeyReturn, ui::vbCtrlMask, 10},
               {ui::vbKeyLeft, 0, 0},
               {'A', ui::vbAltMask, 0},
               {ui::vbKeyNumpad0 + 5, 0, '5'},
               {ui::vbKeyQuote, ui::vbShiftMask, '"'}};
  for (auto& c : cases) EXPECT_EQ(ui::CharOfKey(c.key, c.shift), c.ch) << c.key << "/" << c.shift;
  for (int ch = 32; ch < 127; ++ch) {
    int key, shift;
    ASSERT_TRUE(ui::KeyOfChar(ch, key, shift)) << ch;
    EXPECT_EQ(ui::CharOfKey(key, shift), ch) << ch;
  }
}

TEST(Input, SendKeyReachesTheControlByItsHandle) {
  TestForm f;
  f.txt.SetText("ab'");
  f.txt.SetSelStart(3);
  EXPECT_TRUE(Input::SendKey(f.txt.hWnd(), ui::vbKeyBack));
  EXPECT_EQ(f.txt.Text(), "ab");
  EXPECT_FALSE(Input::SendKey(0, ui::vbKeyBack));
}
