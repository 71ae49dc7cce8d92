// What a test sets on the test host and what the host records of the module's calls.
//
// Settings (HostSetting, RightSet, NextIDTable) live in the reference host: reading one asks the session,
// assigning one changes the database or logs the session in again. Scripted answers (marked so) stand in
// for what the reference host cannot be made to answer; each is used only while it is set or queued, and
// the real service answers otherwise. Records list the calls the module made, in order.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/CardService.h"
#include "host/Types.h"
#include "suite/ListPrinterJob.h"
#include "support/HostSetting.h"

namespace ui {
class Form;
}

namespace support {

struct ShownMessage {
  host::WindowHandle Owner = 0;
  std::string Text;
  int Flags = 0;
  std::string Caption;
};

struct CardCall {
  std::string Op;  // "NewCard", "EditCard", "DeleteCard", "ReloadCards", "AskNewCard"
  int Kind = 0;
  std::int32_t ID = 0;
  host::CardArgs Args;
  int Flag1 = 0, Flag2 = 0;
  std::string Caption, Text;  // AskNewCard
};

struct RightAsked {
  std::int32_t Right = 0;
  std::int32_t OperatorID = 0;
};

struct HostState {
  HostState() = default;
  HostState(const HostState&) = delete;
  HostState& operator=(const HostState&) = delete;

  // Organization: a new login into OrganizationID (made when missing, code "NN", named 测试单位NN). Setting
  // LeafOrganization to false puts an organization under the current one, true moves those under it to
  // the top; OrganizationIDList "(12,13,14)" puts 13 and 14 under 12.
  HostSetting<std::int32_t> OrganizationID;
  HostSetting<bool> LeafOrganization;
  HostSetting<std::string> OrganizationIDList;
  // Scripted: false closes the business data alone (the reference host closes business data and base
  // cards together, by a read-only login).
  HostSetting<bool> BusinessEditable;
  // Scripted: report number -> the organization's report ID (the reference host answers the number).
  std::map<std::int32_t, std::int32_t> ReportIDs;

  // Operator: a new login as OperatorID (made when missing, code "NNN"), with the rights set below.
  HostSetting<std::int32_t> OperatorID;

  // Period: the calendar of the Period table and the business date (2024, monthly, 2024-03-15 at first).
  // StartDate drops the periods before the date; CurrentYear and CurrentPeriod move the business date into
  // that period (the year's periods are made when it has none).
  HostSetting<std::string> StartDate;
  HostSetting<int> CurrentYear, CurrentPeriod;

  // clsBase: the host's Setting rows (for all organizations) and the TableID counters.
  HostSetting<std::string> AppTitle;
  HostSetting<int> AmountDecimals, NumberDecimals;
  NextIDTable NextIDs;
  bool NewIDAvailable = true;            // scripted: false makes every NewID fail
  std::vector<std::string> ExecutedSql;  // statements run through ExecuteSql
  std::vector<std::string> SqlErrors;    // their errors

  // Message boxes through HostMsgBox: queued answers (scripted) come first; then ui's message-box
  // service answers, a ui::Scripted of the test or, without one, the host's own (the default button).
  std::vector<ShownMessage> Messages;
  std::deque<int> Answers;

  // Rights: the OperatorRight rows of the logged-in operator are every right (or, after the host's
  // GrantOnly, only those Granted), less Denied.
  RightSet Granted, Denied;
  std::vector<RightAsked> RightsAsked;
  HostSetting<std::int32_t> PrintRightsValue;  // read only

  // Cards: the host's card dialogs run unless an answer is set (scripted, no dialog shown).
  std::vector<CardCall> Cards;
  std::deque<std::int32_t> NewCardIDs;         // IDs NewCard returns in turn
  std::optional<std::int32_t> EditCardResult;  // what every EditCard returns
  std::optional<bool> DeleteCardResult;        // what every DeleteCard returns

  // Filters: the host's filter dialog runs unless OnFilterDialog is set (scripted: called instead of the
  // dialog, which then counts as confirmed).
  std::vector<std::pair<std::int32_t, std::string>> FilterDialogs;  // list ID, caption
  std::function<void(std::int32_t listID)> OnFilterDialog;

  // Windows.
  std::vector<ui::Form*> Registered, Unregistered;
  std::vector<std::string> Activated;  // ActivateChild texts

  // Errors while loading: queued answers of HandleError (scripted), else the host's Retry/Cancel box.
  std::deque<int> HandleErrorAnswers;
  std::vector<std::string> ErrorsHandled;

  // Public functions and the rest.
  std::vector<std::pair<host::WindowHandle, int>> SentKeys;
  std::vector<std::pair<int, int>> PicturesLoaded;  // number, kind
  std::vector<ui::Form*> Attached, Detached;
  int WaitShown = 0, WaitUnloaded = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> AccountBooks;  // report ID, item ID

  // What the host's list printer was given: the jobs printed and the print setups asked for.
  std::vector<suite::PrintJob> Printed, PrintSetups;
};

}  // namespace support
