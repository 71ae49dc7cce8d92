#include <gtest/gtest.h>

#include "TestForm.h"
#include "ui/Input.h"

using uitest::TestForm;
namespace Input = ui::Input;

TEST(TextBox, TypingEditsAtTheCaretAndRaisesChange) {
  TestForm f;
  std::vector<std::string> changes;
  f.txt.Change.Connect([&] { changes.push_back(f.txt.Text()); });
  Input::TypeText(f.txt, "abd");
  Input::PressKey(f.txt, ui::vbKeyLeft);
  Input::TypeText(f.txt, "c");
  EXPECT_EQ(f.txt.Text(), "abcd");
  EXPECT_EQ(f.txt.SelStart(), 3);
  Input::PressKey(f.txt, ui::vbKeyBack);
  Input::PressKey(f.txt, ui::vbKeyDelete);
  EXPECT_EQ(f.txt.Text(), "ab");
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abd", "abcd", "abd", "ab"}));
}

TEST(TextBox, SelectionIsReplacedByTypingAndShiftExtendsIt) {
  TestForm f;
  f.txt.SetText("项目名称");
  EXPECT_EQ(f.txt.SelStart(), 0);
  f.txt.SetSelStart(4);
  Input::PressKey(f.txt, ui::vbKeyLeft, ui::vbShiftMask);
  Input::PressKey(f.txt, ui::vbKeyLeft, ui::vbShiftMask);
  EXPECT_EQ(f.txt.SelStart(), 2);
  EXPECT_EQ(f.txt.SelLength(), 2);
  EXPECT_EQ(f.txt.SelText(), "名称");
  Input::TypeText(f.txt, "X");
  EXPECT_EQ(f.txt.Text(), "项目X");
  f.txt.SetSelStart(0);
  f.txt.SetSelLength(99);
  EXPECT_EQ(f.txt.SelLength(), 3);
  f.txt.SetSelText("新");
  EXPECT_EQ(f.txt.Text(), "新");
}

TEST(TextBox, ChangeOnlyWhenTheTextChanges) {
  TestForm f;
  int changes = 0;
  f.txt.Change.Connect([&] { ++changes; });
  f.txt.SetText("a");
  f.txt.SetText("a");
  EXPECT_EQ(f.txt.SelStart(), 0);  // setting the text puts the caret in front
  Input::PressKey(f.txt, ui::vbKeyEnd);
  Input::PressKey(f.txt, ui::vbKeyDelete);  // nothing after the caret
  Input::PressKey(f.txt, ui::vbKeyHome);
  Input::PressKey(f.txt, ui::vbKeyBack);  // nothing before it
  EXPECT_EQ(changes, 1);
}

TEST(TextBox, MaxLengthAndLockedLimitTypingNotTheProgram) {
  TestForm f;
  f.txt.SetMaxLength(3);
  Input::TypeText(f.txt, "名称abc");
  EXPECT_EQ(f.txt.Text(), "名称a");
  f.txt.SetText("abcdef");
  EXPECT_EQ(f.txt.Text(), "abcdef");
  f.txt.SetLocked(true);
  Input::TypeText(f.txt, "x");
  Input::PressKey(f.txt, ui::vbKeyBack);
  EXPECT_EQ(f.txt.Text(), "abcdef");
}

TEST(TextBox, EnterInsertsALineOnlyInAMultiLineBox) {
  TestForm f;
  Input::TypeText(f.txt, "a\nb");
  EXPECT_EQ(f.txt.Text(), "ab");
  f.txt.SetText("");
  f.txt.SetMultiLine(true);
  Input::TypeText(f.txt, "a\nb");
  EXPECT_EQ(f.txt.Text(), "a\r\nb");
}

TEST(TextBox, BackspaceCanBeWidenedInKeyDown) {
  // The find box of the list windows widens the selection one character to the left before Backspace.
  TestForm f;
  f.txt.SetText("abcd");
  f.txt.SetSelStart(2);
  f.txt.SetSelLength(2);
  f.txt.KeyDown.Connect([&](int& key, int&) {
    if (key == ui::vbKeyBack && f.txt.SelStart() > 0) {
      int start = f.txt.SelStart(), len = f.txt.SelLength();
      f.txt.SetSelStart(start - 1);
      f.txt.SetSelLength(len + 1);
    }
  });
  Input::PressKey(f.txt, ui::vbKeyBack);
  EXPECT_EQ(f.txt.Text(), "a");
}
