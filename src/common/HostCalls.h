// Forwarders to the host's services, so that the windows call one short name. Each passes its arguments
// unchanged to the host operation of the same name; host errors pass to the caller.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/Types.h"

namespace sql {
class Connection;
class Resultset;
}  // namespace sql

namespace common {

struct Module;

// Every message box of the module: the owner window (0 = none), the text, the flags (ui/Services.h: vbYesNo,
// vbQuestion, ...) and the caption; the button pressed.
int ShowMsg(const Module& m, host::WindowHandle owner, std::string_view text, int flags,
            std::string_view caption);

std::int32_t TextToLong(const Module& m, std::string_view text);
double TextToDouble(const Module& m, std::string_view text);
std::string SplitField(const Module& m, std::string_view text, int index, std::string_view separator);
bool SplitFieldByChar(const Module& m, std::string_view text, std::string& piece, int index,
                      int separatorCode);
bool OnlyChars(const Module& m, std::string_view text, std::string_view allowed);
bool HasAnyChar(const Module& m, std::string_view text, std::string_view characters);
std::string TakeToken(const Module& m, std::string& text, std::string_view separator);
std::string ParentCode(const Module& m, std::string_view code, std::string_view separator);
void SendKey(const Module& m, host::WindowHandle window, int virtualKey);
int LoWord(const Module& m, std::int32_t value);
int HiWord(const Module& m, std::int32_t value);
// Numbers used: 101 icon and 101 cursor (drag icon and cursor), 139 icon, 1001 and 1002 bitmaps, 2001 cursor.
bool LoadHostPicture(const Module& m, ui::Picture& picture, int resourceNumber, int kind);
void AttachForm(const Module& m, ui::Form& form);
void DetachForm(const Module& m, ui::Form& form);
void CopyMenu(const Module& m, ui::Menu& source, ui::Menu& target);
void DrawFrame(const Module& m, host::WindowHandle window, int left, int top, int width, int height);
void DrawTotalFrame(const Module& m, std::int64_t device, int left, int top, int right, int bottom,
                    int clipLeft, int clipTop, int clipRight, int clipBottom, int color);
sql::Resultset ReferenceRecordset(const Module& m, int kind);

// The next ID of a table from the host (clsBase.NewID); 0 when the host gives none.
std::int32_t NewTableID(const Module& m, std::string_view tableName);

// Opens the account book of a report for an item: the organization's report ID first
// (ResolveReportID), then clsReportBook.OpenAccountBook. The apportionment windows pass 1806, 5, item ID.
bool OpenAccountBook(const Module& m, std::int32_t reportNumber, int kind, std::int32_t itemID);

// The help file every window sets on activation.
constexpr std::string_view kHelpFile = "Zuv41.chm";
// Sets the application's help file to "Zuv41.chm"; the context number is not used (each window sets
// its own context number when it loads).
void SetHelpFile(Module& m, int helpContext = 0);

// Short ways to the values every window reads.
sql::Connection& Conn(const Module& m);
std::int32_t OrganizationID(const Module& m);
std::int32_t OperatorID(const Module& m);
int AmountDecimals(const Module& m);
std::string AppTitle(const Module& m);

}  // namespace common
