// The item property card: opening, the general page, its checks and closing.
#include <gtest/gtest.h>

#include "ItemCardFixture.h"
#include "ui/Screen.h"

namespace itemcard {
namespace {

// Zero and negative IDs are both refused before any form appears, so no modal window is shown and
// nothing is registered with the host.
TEST_F(ItemCardTest, NonPositiveIDsOpenNothing) {
  project->frmProjectItemPropertiy_ShowMe(0);
  project->frmProjectItemPropertiy_ShowMe(-5);
  EXPECT_TRUE(ui.modal.Shown().empty());
  EXPECT_TRUE(host.State.Registered.empty());
}

TEST_F(ItemCardTest, OpensWithTheGeneralPageFilled) {
  // The form is captured inside the callback so that, after Open returns, the test can check that
  // the same form was unregistered from the host.
  ui::Form* card = nullptr;
  Open(10, [&](ui::Driver& d) {
    card = &d.form();
    EXPECT_EQ(card->Caption(), kCaption);
    EXPECT_EQ(card->HelpContextID(), 94008);
    EXPECT_EQ(d.Get<ui::TextBox>("txtName").Text(), "01 总工程");
    EXPECT_FALSE(d.Get("txtName").Enabled());
    EXPECT_EQ(d.Get<ui::TEdit>("txtItem", 0).Text(), "生产性");
    EXPECT_EQ(d.Get<ui::TEdit>("txtItem", 1).Text(), "办公楼工程");
    EXPECT_EQ(d.Get<ui::TEdit>("txtItem", 2).Text(), "");  // a stored blank shows empty
    EXPECT_EQ(d.Get<ui::CalEdit>("curItem", 0).Text(), "1200.5");
    EXPECT_EQ(d.Get<ui::CalEdit>("curItem", 1).Text(), "");  // 0 shows empty
    EXPECT_EQ(d.Get<ui::Calendar>("CalDate", 0).Text(), "2001-05-01");
    EXPECT_EQ(d.Get<ui::Calendar>("CalDate", 1).Text(), "2002-06-30");
    EXPECT_EQ(d.Get<ui::Calendar>("CalDate", 2).Text(), "");
    // Maximum lengths differ within the txtItem array: box 0 allows 40 characters while box 4
    // allows 50.
    EXPECT_EQ(d.Get<ui::TEdit>("txtItem", 0).MaxLength(), 40);
    EXPECT_EQ(d.Get<ui::TEdit>("txtItem", 4).MaxLength(), 50);

    // Page 0 is shown and only its frame is enabled; another tab enables only its own.
    EXPECT_EQ(d.Get<ui::TabControl>("sstItem").Tab(), 0);
    // Each of the five fraPage frames is enabled only when its index equals the selected tab, so
    // selecting tab 2 moves the single enabled frame from 0 to 2.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.Get("fraPage", i).Enabled(), i == 0) << i;
    d.Select("sstItem", 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.Get("fraPage", i).Enabled(), i == 2) << i;

    // Registered with the host and active; the help file is set.
    ASSERT_EQ(host.State.Registered.size(), 1u);
    EXPECT_EQ(host.State.Registered[0], card);
    ASSERT_FALSE(host.State.Activated.empty());
    // The host records activations as window handles in text form, so the handle is converted with
    // to_string before comparing.
    EXPECT_EQ(host.State.Activated.back(), std::to_string(card->hWnd()));
    EXPECT_EQ(project.Module().HelpFile, "Zuv41.chm");

    // The size is fixed.
    card->Move(card->Left(), card->Top(), 12000, 9000);
    EXPECT_EQ(card->Width(), 8940);
    EXPECT_EQ(card->Height(), 6000);

    // Filling the item's name marked the card changed: closing asks.
    CancelWithoutSaving(d);
  });
  // Unregistration happens when the card closes, after the callback, and it must name the same
  // form that was registered.
  ASSERT_EQ(host.State.Unregistered.size(), 1u);
  EXPECT_EQ(host.State.Unregistered[0], card);
}

TEST_F(ItemCardTest, APageThatFailsToLoadGoesToTheHostsHandlerAndTheNextPagesStillLoad) {
  // Renaming this table makes only the indicator page's query fail, while the tables of the other
  // pages stay intact.
  db->ExecuteNative("ALTER TABLE ProjFinalTag RENAME TO ProjFinalTagGone");
  // The first answer, 0, retries and fails again, so the handler is called twice. The second
  // answer, 1, abandons that page, and loading goes on to the account and cost grids checked
  // below.
  host.State.HandleErrorAnswers = {0, 1};  // retry once, then give up on the indicator page
  Open(10, [&](ui::Driver& d) {
    EXPECT_EQ(host.State.ErrorsHandled.size(), 2u);
    EXPECT_EQ(ColumnTexts(Flex(d, "msgAcnt"), 1), (std::vector<std::string>{"交付使用资产", "待核销基建支出"}));
    EXPECT_EQ(ColumnTexts(Flex(d, "msgCost"), 0), (std::vector<std::string>{"102", "104", "105"}));
    CancelWithoutSaving(d);
  });
}

TEST_F(ItemCardTest, AWindowOffTheScreenMovesBackOnActivation) {
  // The real screen size is kept here and restored at the end, so the shrunken screen does not
  // reach later tests.
  const int width = ui::Screen::Width(), height = ui::Screen::Height();
  ui::Screen::SetSize(1000, 800);  // the card's left edge lies beyond the screen
  Open(10, [&](ui::Driver& d) {
    // With the screen only 1000 wide, activating the card brings its left edge back to 300.
    EXPECT_EQ(d.form().Left(), 300);
    CancelWithoutSaving(d);
  });
  ui::Screen::SetSize(width, height);
}

// Clearing box 0 and confirming stores a single space. Reopening turns that space back into an
// empty box, while box 1 keeps its stored text.
TEST_F(ItemCardTest, AnEmptyBoxIsStoredAsOneBlankAndShowsEmptyAgain) {
  Open(10, [&](ui::Driver& d) {
    ClearBox(d, "txtItem", 0);
    Confirm(d);
  });
  EXPECT_EQ(Value("SELECT strItemProperty FROM ProjFinal WHERE lngClassID2=10"), " ");
  Open(10, [&](ui::Driver& d) {
    EXPECT_EQ(d.Get<ui::TEdit>("txtItem", 0).Text(), "");
    EXPECT_EQ(d.Get<ui::TEdit>("txtItem", 1).Text(), "办公楼工程");
    CancelWithoutSaving(d);
  });
}

TEST_F(ItemCardTest, AreasMustBeNumbersUpTo16Nines) {
  struct Case {
    int box;
    std::string text;
    bool paste;           // a text that typing refuses gets in by pasting
    const char* message;  // nullptr: saved
  };
  // Each area box is tried three ways: with a non-number, with 17 digits (one past the limit), and
  // with 16 nines, the largest accepted value.
  const Case cases[] = {
      {0, "12a", true, "设计面积只能为数字，请重新输入。"},
      {0, "10000000000000000", false, "设计面积数据超长，请重新输入。"},
      {0, "9999999999999999", false, nullptr},
      {1, "12a", true, "实际面积只能为数字，请重新输入。"},
      {1, "10000000000000000", false, "实际面积数据超长，请重新输入。"},
      {1, "9999999999999999", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.box) + " " + c.text);
    bool closed = true;
    Open(10, [&](ui::Driver& d) {
      // Typing refuses "12a", so pasting is the only way to get it into the box.
      if (c.paste)
        PasteInto(d, "curItem", c.box, c.text);
      else
        d.Type("curItem", c.box, c.text);
      // The box must hold the entered text exactly, so any rejection below comes from the check
      // made on confirming, not from the input filter.
      EXPECT_EQ(d.Get<ui::CalEdit>("curItem", c.box).Text(), c.text);
      // Tab 3 is selected before confirming so the test can see a failed check switch back to tab
      // 0 and focus the box with its whole text selected.
      d.Select("sstItem", 3);
      Confirm(d);
      // Returning here leaves closed true; only the rejected cases go on to the message checks.
      if (!c.message) return;
      closed = false;
      d.ExpectMessage(c.message);
      EXPECT_EQ(ui.messages.Shown().back().flags, ui::vbInformation);
      EXPECT_EQ(ui.messages.Shown().back().caption, kCaption);
      auto& box = d.Get<ui::CalEdit>("curItem", c.box);
      EXPECT_EQ(d.Get<ui::TabControl>("sstItem").Tab(), 0);
      EXPECT_EQ(d.form().ActiveControl(), &box);
      EXPECT_EQ(box.SelLength(), static_cast<int>(c.text.size()));
      CancelWithoutSaving(d);
    });
    // For saved cases the stored double is compared with the same 16-nines literal. The card is
    // then reopened to see that the value displays as typed and passes the length check again.
    if (closed) {
      const char* column = c.box == 0 ? "dblDesignArea" : "dblArea";
      sql::Resultset rs =
          db->OpenResultset(std::string("SELECT ") + column + " FROM ProjFinal WHERE lngClassID2=10");
      EXPECT_EQ(rs.Get(0).AsDouble(), 9999999999999999.0);
      // The stored value shows as entered and passes the check again.
      Open(10, [&](ui::Driver& d) {
        EXPECT_EQ(d.Get<ui::CalEdit>("curItem", c.box).Text(), "9999999999999999");
        Confirm(d);
      });
    }
  }
}

TEST_F(ItemCardTest, CompletionDatesMayNotComeBeforeStartDates) {
  struct Case {
    const char* dates[4];
    const char* message;  // nullptr: saved
    int focus;
  };
  const char* kEarlier = "竣工时间不能小于开始时间，请重新输入。";
  // Dates are checked in two start/completion pairs, boxes 0–1 and 2–3. An empty start skips the
  // comparison and equal dates pass. An impossible date such as 2001-02-30 gets the start or
  // completion message according to the box that holds it, and that box takes focus.
  const Case cases[] = {
      {{"2001-05-01", "2001-04-30", "", ""}, kEarlier, 1},
      {{"2001-05-01", "2001-05-01", "", ""}, nullptr, 0},  // equal dates pass
      {{"", "2001-04-30", "", ""}, nullptr, 0},            // a completion without a start passes
      {{"2001-05-01", "2002-06-30", "2001-05-01", "2001-04-30"}, kEarlier, 3},
      {{"2001-13-45", "2002-06-30", "", ""}, "开始时间只能为日期，请重新输入。", 0},
      {{"2001-05-01", "2001-02-30", "", ""}, "竣工时间只能为日期，请重新输入。", 1},
      {{"2001-05-01", "2002-06-30", "2001-02-30", ""}, "开始时间只能为日期，请重新输入。", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dates[0]) + " " + c.dates[1] + " " + c.dates[2] + " " + c.dates[3]);
    Open(10, [&](ui::Driver& d) {
      for (int i = 0; i < 4; ++i) {
        // An empty string in a case clears the box instead of typing into it.
        if (*c.dates[i])
          d.Type("CalDate", i, c.dates[i]);
        else
          ClearBox(d, "CalDate", i);
      }
      Confirm(d);
      if (!c.message) return;
      d.ExpectMessage(c.message);
      EXPECT_EQ(d.form().ActiveControl(), &d.Get("CalDate", c.focus));
      CancelWithoutSaving(d);
    });
    if (!c.message) {
      // Value joins the three columns with "|" and a cleared date is stored as one space, so the
      // third case yields " |2001-04-30| ".
      EXPECT_EQ(Value("SELECT strBuildBeginDate1, strBuildEndDate1, strBuildBeginDate2 FROM ProjFinal "
                      "WHERE lngClassID2=10"),
                std::string(*c.dates[0] ? c.dates[0] : " ") + "|" + c.dates[1] + "| ");
    }
  }
}

TEST_F(ItemCardTest, ConfirmingAnOpenedCardSavesEveryPageAsItWas) {
  // A descendant line the item lacks would be dropped by the save; without it nothing changes.
  db->Execute("DELETE FROM ProjFinalCost WHERE lngClassID2=11 AND lngBuildCostID=103");
  // With three amount decimals the recorded INSERTs carry values such as 100.000 and 12.345; at
  // the default two decimals the same row reads 100.00, as in the apostrophe test.
  host.State.AmountDecimals = 3;
  const auto before = CardTables();
  // The recorder keeps every statement from here on, and Ran matches the text exactly, including
  // spacing and letter case.
  support::StatementRecorder recorder(*db);
  Open(10, [&](ui::Driver& d) { Confirm(d); });
  EXPECT_TRUE(recorder.Ran("DElETE FROM ProjFinalDesg WHERE lngOrganizationID = 1 And lngClassID2= 10"));
  EXPECT_TRUE(recorder.Ran(
      "INSERT INTO ProjFinalDesg(lngClassID2,strCDN,dblPass,dblAdd,dblDec,lngOrganizationID)  VALUES "
      "(10,'2001年计委批复',100.000,20.000,5.000,1)"));
  EXPECT_TRUE(recorder.Ran("DELETE FROM ProjFinalAcnt WHERE lngOrganizationID = 1 And lngClassID2= 10"));
  EXPECT_TRUE(
      recorder.Ran("INSERT INTO ProjFinalAcnt(lngClassID2,strItemName,dblAmount,lngOrganizationID)  VALUES "
                   "(10,'待核销基建支出',12.345,1)"));
  EXPECT_TRUE(recorder.Ran(
      "INSERT INTO ProjFinalTag(lngClassID2,strName,strUnit,dblQuantity,dblPrice,lngOrganizationID)  VALUES "
      "(10,'容积率',' ',2.500,0,1)"));
  // Cost rows are updated in place rather than deleted and inserted again like the other pages.
  EXPECT_TRUE(
      recorder.Ran("UPDATE ProjFinalCost SET dblBudgetaryAmount= 500 WHERE lngClassID2= 10 AND "
                   "lngBuildCostID=102"));
  // Comparing every card table before and after shows that the delete-and-insert cycle leaves the
  // data as it was.
  EXPECT_EQ(CardTables(), before);
}

TEST_F(ItemCardTest, CancelAsksWhetherToSave) {
  {
    // The recorder is scoped to the first opening, so only statements from the cancelled session
    // are checked.
    support::StatementRecorder recorder(*db);
    Open(10, [&](ui::Driver& d) {
      d.Type("txtItem", 1, "新名称");
      CancelWithoutSaving(d);
    });
    EXPECT_TRUE(recorder.Containing("INSERT").empty());
    EXPECT_TRUE(recorder.Containing("DELETE").empty());
  }
  EXPECT_EQ(Value("SELECT strProjectFinalName FROM ProjFinal WHERE lngClassID2=10"), "办公楼工程");
  Open(10, [&](ui::Driver& d) {
    d.Type("txtItem", 1, "新名称");
    // Answering yes to the save question raised by cmdArr 1 writes the new name.
    d.Answer(ui::vbYes).Click("cmdArr", 1);
    d.ExpectMessage(kAskSave);
  });
  EXPECT_EQ(Value("SELECT strProjectFinalName FROM ProjFinal WHERE lngClassID2=10"), "新名称");
}

TEST_F(ItemCardTest, ClosingByTheCloseBoxAsksTooAndAFailedValidationKeepsTheCardOpen) {
  Open(10, [&](ui::Driver& d) {
    d.Type("CalDate", 1, "2001-01-01");
    // Answering yes runs the save, whose date check fails, so the card stays loaded. Answering no
    // then closes it without writing, and the stored completion date is unchanged.
    d.Answer(ui::vbYes).Close();
    d.ExpectMessage(kAskSave);
    d.ExpectMessage("竣工时间不能小于开始时间，请重新输入。");
    EXPECT_TRUE(d.form().IsLoaded());
    d.Answer(ui::vbNo).Close();
    d.ExpectMessage(kAskSave);
  });
  EXPECT_EQ(Value("SELECT strBuildEndDate1 FROM ProjFinal WHERE lngClassID2=10"), "2002-06-30");
}

TEST_F(ItemCardTest, AnItemWithoutItsFinalAccountRowOpensEmptyAndTheSaveAddsTheRow) {
  // Item 20 has no ProjFinal row, so the card opens blank. The save inserts the row with
  // organization 1, blank texts stored as one space and the area as 0.
  Open(20, [&](ui::Driver& d) {
    EXPECT_EQ(d.Get<ui::TextBox>("txtName").Text(), "");
    d.Type("txtItem", 0, "新项目");
    Confirm(d);
  });
  EXPECT_EQ(Value("SELECT lngOrganizationID, strItemProperty, strFinalDate, dblArea, strBuildBeginDate1 FROM "
                  "ProjFinal WHERE lngClassID2=20"),
            "1|新项目| |0| ");
}

TEST_F(ItemCardTest, AFinalizedItemIsReadOnly) {
  Open(30, [&](ui::Driver& d) {
    // Item 30 is finalized, so every txtItem, curItem and CalDate box is disabled.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(d.Get("txtItem", i).Enabled()) << i;
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(d.Get("curItem", i).Enabled()) << i;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(d.Get("CalDate", i).Enabled()) << i;

    // The cost page shows the book amount besides the estimate.
    d.Select("sstItem", 4);
    auto& cost = Flex(d, "msgCost");
    // The finalized cost grid has six columns, with the book amount in column 4 next to the
    // estimate in column 5.
    ASSERT_EQ(cost.Cols(), 6);
    EXPECT_EQ(cost.TextMatrix(0, 4), "账面金额");
    EXPECT_EQ(cost.TextMatrix(0, 5), "概算金额");
    ASSERT_EQ(cost.Rows(), 2);
    EXPECT_EQ(cost.TextMatrix(1, 2), "01-01");
    EXPECT_EQ(cost.TextMatrix(1, 3), "建筑工程");
    EXPECT_EQ(cost.TextMatrix(1, 4), "75.00");
    EXPECT_EQ(cost.TextMatrix(1, 5), "80.00");
    // Typing into a cell brings up no curCost editor, and both items of the right-click menu are
    // disabled.
    TypeInCell(d, "msgCost", 1, 5, "5");
    EXPECT_FALSE(d.Get("curCost").Visible());
    d.RightClick("msgCost");
    EXPECT_EQ(ui.menus.Popups().back().enabled, (std::vector<bool>{false, false}));

    // No editors on the other grids either, and no list editing.
    d.Select("sstItem", 1);
    TypeInCell(d, "msgDesg", 1, 2, "5");
    EXPECT_FALSE(d.Get("curDesg").Visible());
    d.RightClick("msgDesg");
    EXPECT_EQ(ui.menus.Popups().back().enabled, (std::vector<bool>{false, false}));
    CancelWithoutSaving(d);
  });
}

TEST_F(ItemCardTest, TypedCharactersThatSqlTextMustNotHoldAreTakenOut) {
  Open(10, [&](ui::Driver& d) {
    // Apostrophe, period and semicolon are dropped as they are typed, both in the item boxes and
    // in the grid cell editors.
    d.Type("txtItem", 1, "a'b.c;d");
    EXPECT_EQ(d.Get<ui::TEdit>("txtItem", 1).Text(), "abcd");
    d.Select("sstItem", 1);
    EditTextCell(d, "msgDesg", 1, 1, "txtDesg", "x'y");
    EXPECT_EQ(Flex(d, "msgDesg").TextMatrix(1, 1), "xy");
    CancelWithoutSaving(d);
  });
}

TEST_F(ItemCardTest, StoredTextsWithApostrophesSurviveTheSave) {
  // A stored apostrophe loads unchanged and is written back doubled inside the SQL literal, so the
  // text survives the save.
  db->Execute("UPDATE ProjFinal SET strProjectFinalName='O''Neil 工程' WHERE lngClassID2=10");
  db->Execute("UPDATE ProjFinalDesg SET strCDN='甲''乙批复' WHERE strCDN='2001年计委批复'");
  support::StatementRecorder recorder(*db);
  Open(10, [&](ui::Driver& d) {
    EXPECT_EQ(d.Get<ui::TEdit>("txtItem", 1).Text(), "O'Neil 工程");
    Confirm(d);
  });
  EXPECT_TRUE(recorder.Ran(
      "INSERT INTO ProjFinalDesg(lngClassID2,strCDN,dblPass,dblAdd,dblDec,lngOrganizationID)  VALUES "
      "(10,'甲''乙批复',100.00,20.00,5.00,1)"));
  EXPECT_EQ(Value("SELECT strProjectFinalName FROM ProjFinal WHERE lngClassID2=10"), "O'Neil 工程");
  EXPECT_EQ(Rows("SELECT strCDN FROM ProjFinalDesg WHERE lngClassID2=10 ORDER BY strCDN"),
            (std::vector<std::string>{"2002年追加批复", "甲'乙批复"}));
}

TEST_F(ItemCardTest, EnterMovesToTheNextBox) {
  Open(10, [&](ui::Driver& d) {
    d.Type("txtItem", 0, "x").Key(ui::vbKeyReturn);
    EXPECT_EQ(d.form().ActiveControl(), &d.Get("txtItem", 1));
    d.Type("curItem", 0, "5").Key(ui::vbKeyReturn);
    EXPECT_EQ(d.form().ActiveControl(), &d.Get("curItem", 1));
    // Enter moves focus to the next box of the same array, and a date typed as 2001-5-1 is shown
    // as 2001-05-01.
    d.Type("CalDate", 0, "2001-5-1").Key(ui::vbKeyReturn);
    EXPECT_EQ(d.form().ActiveControl(), &d.Get("CalDate", 1));
    EXPECT_EQ(d.Get<ui::Calendar>("CalDate", 0).Text(), "2001-05-01");
    CancelWithoutSaving(d);
  });
}

}  // namespace
}  // namespace itemcard
