// The smaller services: public functions, the error handler, the wait note, statements, reference lists
// and the linked account book.
#include <gtest/gtest.h>

#include <string>

#include "SuiteFixture.h"
#include "host/ListFactory.h"
#include "host/ListSet.h"
#include "suite/Amounts.h"
#include "suite/BaseClassService.h"
#include "suite/BaseService.h"
#include "suite/ReportBookService.h"
#include "suite/SmallServices.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Menu.h"
#include "ui/Screen.h"

namespace suitetest {
namespace {

// Fixture that only adds a shortcut to the session's public functions; the session, the scripted
// ui, Value, Count, Conn and Relogin come from SuiteTest.
class ServicesTest : public SuiteTest {
 protected:
  // Goes through session->BaseClass() on every call, so after a Relogin inside a test it reaches
  // the service of the session then current.
  suite::PublicFunctions& Fn() { return session->BaseClass().Functions(); }
};

// TextToLong rounds halves to even: 2.5 gives 2, 3.5 gives 4 and -12.5 gives -12. Text that is not
// a plain number, such as "", "12abc" or "1e3", gives 0 for both functions. "9999999999" parses as
// a double but does not fit an int32_t, so its whole part is 0.
TEST_F(ServicesTest, NumbersFromText) {
  struct Case {
    const char* text;
    double value;
    int32_t whole;
  } cases[] = {{"1,234.50", 1234.5, 1234},
               {"  -12.5 ", -12.5, -12},
               {"2.5", 2.5, 2},
               {"3.5", 3.5, 4},
               {"", 0, 0},
               {"12abc", 0, 0},
               {"+7", 7, 7},
               {"9999999999", 9999999999.0, 0},
               {"1e3", 0, 0}};
  // Streaming c.text into each expectation names the case that failed.
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Fn().TextToDouble(c.text), c.value) << c.text;
    EXPECT_EQ(Fn().TextToLong(c.text), c.whole) << c.text;
  }
}

TEST_F(ServicesTest, TextPieces) {
  // Fields count from 1. An empty field between two separators and an index past the last field
  // both give "". A separator may be several characters long.
  EXPECT_EQ(Fn().SplitField("a,b,,d", 2, ","), "b");
  EXPECT_EQ(Fn().SplitField("a,b,,d", 3, ","), "");
  EXPECT_EQ(Fn().SplitField("a,b", 5, ","), "");
  EXPECT_EQ(Fn().SplitField("甲——乙", 2, "——"), "乙");
  std::string piece;
  // SplitFieldByChar takes the separator as a character code, here 32 for a space. It writes the
  // field into piece and returns false when there is no such field.
  EXPECT_TRUE(Fn().SplitFieldByChar("01 工程 名称", piece, 2, 32));
  EXPECT_EQ(piece, "工程");
  EXPECT_FALSE(Fn().SplitFieldByChar("01", piece, 2, 32));
  // The text passes when every character of it is in the set, so empty text passes with any set.
  EXPECT_TRUE(Fn().OnlyChars("12.5", ".0123456789"));
  EXPECT_FALSE(Fn().OnlyChars("1-2", ".0123456789"));
  EXPECT_TRUE(Fn().OnlyChars("", "0"));
  // With an empty set, the default includes the apostrophe and the bar but not the full-width
  // parenthesis. A given set replaces the default.
  EXPECT_TRUE(Fn().HasAnyChar("工程'一", ""));  // the default set
  EXPECT_TRUE(Fn().HasAnyChar("a|b", ""));
  EXPECT_FALSE(Fn().HasAnyChar("工程一期（A）", ""));
  EXPECT_TRUE(Fn().HasAnyChar("工程一期（A）", "（"));
  // The low and high 16 bits: 0x00500120 splits into 0x0050 and 0x0120.
  EXPECT_EQ(Fn().LoWord(0x00500120), 0x0120);
  EXPECT_EQ(Fn().HiWord(0x00500120), 0x0050);

  suite::BusinessPubService pub;
  std::string text = "01 综合楼 一期";
  // TakeToken returns the text before the first separator and removes both that text and the
  // separator. Without a separator it returns the whole rest and leaves the text empty.
  EXPECT_EQ(pub.TakeToken(text, " "), "01");
  EXPECT_EQ(text, "综合楼 一期");
  EXPECT_EQ(pub.TakeToken(text, "|"), "综合楼 一期");
  EXPECT_EQ(text, "");
  suite::ReportEngine engine;
  // Drops the last separator-delimited segment. A code without a separator has no parent, so the
  // result is "".
  EXPECT_EQ(engine.ParentCode("01-02-03", "-"), "01-02");
  EXPECT_EQ(engine.ParentCode("01", "-"), "");
}

TEST_F(ServicesTest, MessageBoxesGoThroughTheUiServiceWithTheTitle) {
  // Answer scripts the reply to the next box; Expect finds the box that was shown with the given
  // text.
  ui.messages.Answer(ui::vbNo);
  // With an empty title the box takes the application title; the flags and the owner pass through
  // unchanged.
  EXPECT_EQ(Fn().HostMsgBox(7, "是否继续？", 36, ""), ui::vbNo);
  const ui::ShownMessage& m = ui.messages.Expect("是否继续？");
  EXPECT_EQ(m.caption, "财务管理系统");
  EXPECT_EQ(m.flags, 36);
  EXPECT_EQ(m.owner, 7);
  // A non-empty title replaces the application title.
  Fn().HostMsgBox(0, "完成", 64, "固资标准");
  EXPECT_EQ(ui.messages.Expect("完成").caption, "固资标准");
}

TEST_F(ServicesTest, HandleErrorRetriesOnlyWhenAsked) {
  std::runtime_error error("disk I/O error");
  // The box shows the error's own text. Only a Retry answer makes HandleError return 0.
  EXPECT_EQ(session->BaseClass().HandleError(error), 1);  // Cancel is the default
  EXPECT_NE(ui.messages.Shown().back().text.find("disk I/O error"), std::string::npos);
  ui.messages.Answer(ui::vbRetry);
  EXPECT_EQ(session->BaseClass().HandleError(error), 0);
}

TEST_F(ServicesTest, TheSessionInstallsItsListLibrary) {
  // A list set made by the session's factory loads fields once it is given a list ID, so the list
  // library is installed at login.
  auto listSet = session->BaseClass().Lists().NewListSet();
  ASSERT_NE(listSet, nullptr);
  listSet->SetListID(1261);
  EXPECT_GT(listSet->FieldCount(), 0);
}

TEST_F(ServicesTest, WaitNoteShowsTheHourglassAndTakesNoActivation) {
  ui::Form window("frmSomething");
  window.Show();
  suite::WaitWindow& wait = session->BaseClass().Wait();
  // PleaseWait switches the pointer to the hourglass without taking activation from the form
  // already shown; Unload brings back the default pointer.
  wait.PleaseWait();
  EXPECT_TRUE(wait.Showing());
  EXPECT_EQ(ui::Screen::MousePointer(), ui::vbHourglass);
  EXPECT_TRUE(window.IsActive());
  wait.Unload();
  EXPECT_FALSE(wait.Showing());
  EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
  window.UnloadForm();
}

TEST_F(ServicesTest, DialogsAreDressedAndMenusCopied) {
  ui::Form dialog("frmDialog");
  ui::CommandButton ok(&dialog, "cmdOK"), cancel(&dialog, "cmdCancel");
  ok.SetTag("1001");
  cancel.SetTag("1002");
  // AttachForm finds the buttons by name: cmdCancel becomes the Cancel button, and cmdOK is not
  // made Default. IsAttached stays true until DetachForm.
  Fn().AttachForm(dialog);
  EXPECT_FALSE(ok.Default());  // Enter stays with the dialog's own key handling
  EXPECT_TRUE(cancel.Cancel());
  EXPECT_TRUE(Fn().IsAttached(dialog));
  Fn().DetachForm(dialog);
  EXPECT_FALSE(Fn().IsAttached(dialog));

  ui::Menu source(&dialog, "mnuSource", nullptr), target(&dialog, "mnuTarget", nullptr);
  source.SetCaption("修改(&E)");
  source.SetEnabled(false);
  // CopyMenu copies the caption, accelerator included, and the enabled state.
  Fn().CopyMenu(source, target);
  EXPECT_EQ(target.Caption(), "修改(&E)");
  EXPECT_FALSE(target.Enabled());

  ui::Picture picture;
  // On success the picture holds the id and kind it was asked for; 555 with 0 returns false.
  EXPECT_TRUE(Fn().LoadHostPicture(picture, 101, 2));
  EXPECT_EQ(picture, (ui::Picture{101, 2}));
  EXPECT_FALSE(Fn().LoadHostPicture(picture, 555, 0));
}

TEST_F(ServicesTest, ExecuteSqlReportsFailureWithoutThrowing) {
  // A failing statement gives false and a LastError text instead of an exception, and the update
  // that succeeded is visible to later reads.
  EXPECT_TRUE(session->Base().ExecuteSql("UPDATE Project SET strUnit = '座' WHERE lngProjectID = 1"));
  EXPECT_FALSE(session->Base().ExecuteSql("UPDATE NoSuchTable SET x = 1"));
  EXPECT_FALSE(session->Base().LastError().empty());
  EXPECT_EQ(Value("SELECT strUnit FROM Project WHERE lngProjectID = 1"), "座");
}

TEST_F(ServicesTest, ReferenceLists) {
  // Every kind returns three columns; the helper checks this and returns the row count. Kinds 1, 3
  // and 7 list active customers, active departments and active detail accounts; kinds 2 and 19
  // return nothing.
  auto count = [&](int kind) {
    sql::Resultset rs = Fn().ReferenceRecordset(kind);
    EXPECT_EQ(rs.ColumnCount(), 3) << kind;
    return rs.RowCount();
  };
  EXPECT_EQ(count(1), Count("SELECT COUNT(*) FROM Customer WHERE blnIsInActive = 0"));
  EXPECT_EQ(count(3), Count("SELECT COUNT(*) FROM Department WHERE blnIsInActive = 0"));
  EXPECT_EQ(count(7), Count("SELECT COUNT(*) FROM Account WHERE blnIsInActive = 0 AND blnIsDetail = 1"));
  EXPECT_EQ(count(2), 0);
  EXPECT_EQ(count(19), 0);
  // The branch that keeps its own account name sees it.
  Relogin(Admin("01-02"));
  sql::Resultset rs = session->BaseClass().Functions().ReferenceRecordset(7);
  bool own = false;
  // Column 2 holds the account name, and every row is scanned.
  for (; !rs.Eof(); rs.MoveNext()) own = own || rs.Get(2).AsText() == "其他投资（二分公司）";
  EXPECT_TRUE(own);
  // Data rights limit the customers.
  Conn().Execute(
      "INSERT INTO OperatorDataRight (lngOperatorID, strTableName, lngDataID) VALUES (1, 'Customer', 1)");
  EXPECT_EQ(session->BaseClass().Functions().ReferenceRecordset(1).RowCount(), 1);
}

TEST_F(ServicesTest, TheAccountBookOfAnItem) {
  // The smallest item with ledger lines, so that the book has lines to show.
  const std::string item = Value("SELECT MIN(lngClassID2) FROM AccountDaily WHERE lngClassID2 > 0");
  ASSERT_FALSE(item.empty());
  suite::ReportBookService& books = session->ReportBook();
  // Opens one visible book form for the item. The form's grid holds the ledger lines plus a header
  // row and a totals row.
  ASSERT_TRUE(books.OpenAccountBook(1806, 5, std::stoi(item)));
  ASSERT_EQ(books.OpenBooks().size(), 1u);
  suite::frmAccountBook& book = *books.OpenBooks()[0];
  EXPECT_TRUE(book.Visible());
  const int rows = book.msgBook.Rows();
  const int64_t lines = Count("SELECT COUNT(*) FROM AccountDaily WHERE lngClassID2 = " + item);
  EXPECT_EQ(rows, lines + 2);  // header and totals
  EXPECT_EQ(book.msgBook.TextMatrix(rows - 1, 0), "合计");
  // The totals are exact: the ledger's sums in cents.
  sql::Resultset sums = Conn().OpenResultset(
      "SELECT SUM(ROUND((dblPostedDebit + dblUnPostedDebit) * 100)), SUM(ROUND((dblPostedCredit + "
      "dblUnPostedCredit) "
      "* 100)) FROM AccountDaily WHERE lngClassID2 = " +
      item);
  // With false, a zero total reads "0.00" instead of "". The expected sums are taken in cents so
  // the comparison is exact.
  auto text = [](int64_t cents) { return suite::FormatUnits(cents, 2, false); };
  EXPECT_EQ(book.msgBook.TextMatrix(rows - 1, 3), text(sums.Get(0).AsInt()));
  EXPECT_EQ(book.msgBook.TextMatrix(rows - 1, 4), text(sums.Get(1).AsInt()));
  // Item 0 and an item without lines are refused. Closing the one open form then leaves OpenBooks
  // empty, so the refused calls added no form.
  EXPECT_FALSE(books.OpenAccountBook(1806, 5, 0));
  EXPECT_FALSE(books.OpenAccountBook(1806, 5, 999999));
  book.cmdClose.Click();
  EXPECT_TRUE(books.OpenBooks().empty());
}

TEST(Amounts, Formatting) {
  // Amounts are integers in the smallest unit with the given number of decimals: 123450 with 2
  // gives "1,234.50". Zero gives "" unless the third argument is false.
  EXPECT_EQ(suite::FormatUnits(123450, 2), "1,234.50");
  EXPECT_EQ(suite::FormatUnits(-100000000, 2), "-1,000,000.00");
  EXPECT_EQ(suite::FormatUnits(0, 2), "");
  EXPECT_EQ(suite::FormatUnits(0, 2, false), "0.00");
  EXPECT_EQ(suite::FormatUnits(5, 0), "5");
}

}  // namespace
}  // namespace suitetest
