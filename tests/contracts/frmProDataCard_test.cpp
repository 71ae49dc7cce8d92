// The invoicing card: what it shows (whatever organization the project belongs to), the entry row, the
// contract filling the unit, the rows it never saves, deleting and the closing question.
#include "ContractsFixture.h"

namespace contracts {
namespace {

using C = InvoiceCard;

TEST_F(ContractsTest, TheInvoiceCardShowsTheProjectsInvoicesAndAlwaysANewEntryRow) {
  Invoice(11, "01-01 土建工程", [&](ui::Driver& d, C& w) {
    EXPECT_EQ(w.Caption(), "开票资料");
    EXPECT_EQ(w.HelpContextID(), 94402);
    EXPECT_EQ(w.lblData.Caption(), "在建工程：01-01 土建工程");
    auto& g = w.msgData;
    ASSERT_EQ(g.Rows(), 3);
    ASSERT_EQ(g.Cols(), C::kColumns);
    EXPECT_EQ(RowText(w, 0, C::colDate), "日期|合同号|单位|内容|金额");
    EXPECT_EQ(RowText(w, 1, C::colDate), "2024-02-01|HT-001|C01 华远建筑|发票一|800.00");
    EXPECT_EQ(g.TextMatrix(1, C::colOrderID), "101");
    EXPECT_EQ(g.TextMatrix(1, C::colCustomerID), "501");
    EXPECT_EQ(RowText(w, 2, C::colDate), "||||");
    EXPECT_EQ(g.TextMatrix(2, C::colID), "0");
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), C::colDate);
    EXPECT_EQ(w.Label1.Caption(), "金额合计： 800.00");
    const int widths[] = {0, 0, 0, 0, 1200, 1400, 1400, 1300, 1430};
    for (int c = 0; c < C::kColumns; ++c) EXPECT_EQ(g.ColWidth(c), widths[c]) << c;
    EXPECT_FALSE(w.Dirty());
    d.Click("cmdOK", 0);
  });
  // The empty entry row is not kept: the next opening appends another one after the saved rows.
  Invoice(11, "01-01 土建工程", [&](ui::Driver& d, C& w) {
    EXPECT_EQ(w.msgData.Rows(), 3);
    d.Click("cmdOK", 1);
  });
}

TEST_F(ContractsTest, InvoicesOfAProjectAreShownWhateverOrganizationItBelongsTo) {
  Invoice(30, "03 外单位工程", [&](ui::Driver& d, C& w) {
    ASSERT_EQ(w.msgData.Rows(), 3);
    EXPECT_EQ(RowText(w, 1, C::colDate), "2024-03-01||C02 中科机电|外单位发票|60.00");
    d.Click("cmdOK", 1);
  });
}

TEST_F(ContractsTest, ChoosingAContractFillsTheUnitAndTheRowIsSaved) {
  Invoice(11, "01-01 土建工程", [&](ui::Driver& d, C& w) {
    auto& g = w.msgData;
    TypeDate(d, w, 2, C::colDate, "2024-03-03");
    EXPECT_EQ(g.Col(), C::colOrderCode);
    d.Type("msgData", " ");
    ASSERT_TRUE(w.lstPaste[0].Visible());
    d.Select("lstPaste", "HT-002", 0);
    EXPECT_EQ(g.TextMatrix(2, C::colOrderCode), "HT-002");
    EXPECT_EQ(g.TextMatrix(2, C::colOrderID), "102");
    EXPECT_EQ(g.TextMatrix(2, C::colCustomer), "C02 中科机电");
    EXPECT_EQ(g.TextMatrix(2, C::colCustomerID), "502");
    // Enter in a list moves one cell right.
    d.Key(ui::vbKeyReturn);
    EXPECT_EQ(g.Col(), C::colCustomer);
    // A double click on the unit of a row with a contract opens nothing.
    OpenCell(d, w, 2, C::colCustomer);
    EXPECT_FALSE(w.lstPaste[1].Visible());
    TypeCell(d, w, 2, C::colNote, "材料'发票");
    EXPECT_EQ(g.TextMatrix(2, C::colNote), "材料发票");
    // A typed key starts a new amount, when it can begin a positive number.
    d.ClickCell("msgData", 2, C::colAmount);
    d.TypeMore("-");
    EXPECT_TRUE(w.txtPaste.Visible());
    EXPECT_EQ(w.txtPaste.Text(), "");
    d.TypeMore("321.25");
    // Enter in the amount goes to the date of the next row, appending one at the end.
    d.Key(ui::vbKeyReturn);
    EXPECT_EQ(g.TextMatrix(2, C::colAmount), "321.25");
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), C::colDate);
    EXPECT_EQ(w.Label1.Caption(), "金额合计： 1,121.25");
    d.Click("cmdOK", 0);
  });
  EXPECT_EQ(Rows("SELECT * FROM ProjectInvoice WHERE lngInvoiceDetailID = 6000"),
            (Texts{"6000|11|102|502|2024-03-03|321.25|材料发票"}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ProjectInvoice"), (Texts{"3"}));
}

// A row is written only with a date and a unit: a new row without a unit is never inserted, a saved row
// whose unit was emptied is left as it was.
TEST_F(ContractsTest, AnInvoiceRowWithoutAUnitIsNeverSaved) {
  const Texts before = AllInvoices();
  Invoice(11, "01-01 土建工程", [&](ui::Driver& d, C& w) {
    auto& g = w.msgData;
    TypeDate(d, w, 2, C::colDate, "2024-03-04");
    TypeCell(d, w, 2, C::colNote, "无单位");
    TypeCell(d, w, 2, C::colAmount, "50");
    // The saved row loses its unit (a row with its contract emptied first, so that the unit list opens).
    OpenCell(d, w, 1, C::colOrderCode);
    d.Type("lstPaste", 0, "");
    d.Key(ui::vbKeyDelete);
    EXPECT_EQ(g.TextMatrix(1, C::colOrderID), "0");
    EXPECT_EQ(g.TextMatrix(1, C::colCustomerID), "501") << "the unit stays when the contract is emptied";
    OpenCell(d, w, 1, C::colCustomer);
    ASSERT_TRUE(w.lstPaste[1].Visible());
    EXPECT_EQ(w.lstPaste[1].Text(), "C01 华远建筑");
    d.Type("lstPaste", 1, "");
    d.Key(ui::vbKeyDelete);
    EXPECT_EQ(g.TextMatrix(1, C::colCustomerID), "0");
    TypeCell(d, w, 1, C::colAmount, "900");
    EXPECT_TRUE(w.Dirty());
    d.Click("cmdOK", 0);
    EXPECT_FALSE(w.IsLoaded()) << "the save succeeds, writing nothing";
  });
  EXPECT_EQ(AllInvoices(), before);
  EXPECT_TRUE(host.State.ExecutedSql.empty());

  // Choosing a unit on a row without contract makes it a row that is saved.
  Invoice(11, "01-01 土建工程", [&](ui::Driver& d, C& w) {
    TypeDate(d, w, 2, C::colDate, "2024-03-04");
    OpenCell(d, w, 2, C::colCustomer);
    ASSERT_TRUE(w.lstPaste[1].Visible());
    d.Select("lstPaste", "C02 中科机电", 1);
    EXPECT_EQ(w.msgData.TextMatrix(2, C::colCustomerID), "502");
    TypeCell(d, w, 2, C::colAmount, "50");
    d.Click("cmdOK", 0);
  });
  EXPECT_EQ(Rows("SELECT lngOrderID, lngCustomerID, dblAmount, strNote FROM ProjectInvoice WHERE "
                 "lngInvoiceDetailID = 6000"),
            (Texts{"0|502|50| "}));
}

TEST_F(ContractsTest, DeletedAndZeroInvoicesAreDeletedAndTheCloseBoxAsks) {
  db->Execute("INSERT INTO ProjectInvoice VALUES (2003,11,0,502,'2024-03-02',40,'发票三')");
  Invoice(11, "01-01 土建工程", [&](ui::Driver& d, C& w) {
    ASSERT_EQ(w.msgData.Rows(), 4);
    const int zero = w.msgData.TextMatrix(1, C::colID) == "2001" ? 1 : 2;
    TypeCell(d, w, zero, C::colAmount, "0");
    d.ClickCell("msgData", 3 - zero, C::colNote);
    d.Answer(ui::vbYes).Key('D', ui::vbCtrlMask);
    const ui::ShownMessage& asked = ui.messages.Expect("你确实要删除该笔开票资料吗？");
    EXPECT_EQ(asked.flags, ui::vbYesNo | ui::vbQuestion);
    EXPECT_EQ(asked.caption, "开票资料");
    d.Answer(ui::vbYes).Close();
    ui.messages.Expect("您要保存开票资料吗？");
  });
  EXPECT_EQ(AllInvoices(), (Texts{"2002|30|0|502|2024-03-01|60|外单位发票"}));
}

}  // namespace
}  // namespace contracts
