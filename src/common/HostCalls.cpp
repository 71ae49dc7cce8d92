#include "common/HostCalls.h"

#include "common/ModuleState.h"
#include "host/BaseClassService.h"
#include "host/BaseService.h"
#include "host/BusinessPubService.h"
#include "host/Operator.h"
#include "host/Organization.h"
#include "host/PublicFunctions.h"
#include "host/ReportBookService.h"
#include "host/ReportEngine.h"

namespace common {

namespace {
host::PublicFunctions& Pub(const Module& m) {
  return m.clsBaseClass->PublicFunctions();
}
}  // namespace

int ShowMsg(const Module& m, host::WindowHandle owner, std::string_view text, int flags,
            std::string_view caption) {
  return Pub(m).HostMsgBox(owner, text, flags, caption);
}

std::int32_t TextToLong(const Module& m, std::string_view text) {
  return Pub(m).TextToLong(text);
}
double TextToDouble(const Module& m, std::string_view text) {
  return Pub(m).TextToDouble(text);
}

std::string SplitField(const Module& m, std::string_view text, int index, std::string_view separator) {
  return Pub(m).SplitField(text, index, separator);
}

bool SplitFieldByChar(const Module& m, std::string_view text, std::string& piece, int index,
                      int separatorCode) {
  return Pub(m).SplitFieldByChar(text, piece, index, separatorCode);
}

bool OnlyChars(const Module& m, std::string_view text, std::string_view allowed) {
  return Pub(m).OnlyChars(text, allowed);
}

bool HasAnyChar(const Module& m, std::string_view text, std::string_view characters) {
  return Pub(m).HasAnyChar(text, characters);
}

std::string TakeToken(const Module& m, std::string& text, std::string_view separator) {
  return m.clsBusinessPub->TakeToken(text, separator);
}

std::string ParentCode(const Module& m, std::string_view code, std::string_view separator) {
  return m.clsReportBook->ReportEngine().ParentCode(code, separator);
}

void SendKey(const Module& m, host::WindowHandle window, int virtualKey) {
  Pub(m).SendKey(window, virtualKey);
}
int LoWord(const Module& m, std::int32_t value) {
  return Pub(m).LoWord(value);
}
int HiWord(const Module& m, std::int32_t value) {
  return Pub(m).HiWord(value);
}

bool LoadHostPicture(const Module& m, ui::Picture& picture, int resourceNumber, int kind) {
  return Pub(m).LoadHostPicture(picture, resourceNumber, kind);
}

void AttachForm(const Module& m, ui::Form& form) {
  Pub(m).AttachForm(form);
}
void DetachForm(const Module& m, ui::Form& form) {
  Pub(m).DetachForm(form);
}
void CopyMenu(const Module& m, ui::Menu& source, ui::Menu& target) {
  Pub(m).CopyMenu(source, target);
}

void DrawFrame(const Module& m, host::WindowHandle window, int left, int top, int width, int height) {
  Pub(m).DrawFrame(window, left, top, width, height);
}

void DrawTotalFrame(const Module& m, std::int64_t device, int left, int top, int right, int bottom,
                    int clipLeft, int clipTop, int clipRight, int clipBottom, int color) {
  Pub(m).DrawTotalFrame(device, left, top, right, bottom, clipLeft, clipTop, clipRight, clipBottom, color);
}

std::int32_t NewTableID(const Module& m, std::string_view tableName) {
  std::int32_t id = 0;
  if (!m.clsBase->NewID(tableName, id)) return 0;
  return id;
}

bool OpenAccountBook(const Module& m, std::int32_t reportNumber, int kind, std::int32_t itemID) {
  std::int32_t reportID = m.clsBase->Organization().ResolveReportID(reportNumber);
  return m.clsReportBook->OpenAccountBook(reportID, kind, itemID);
}

void SetHelpFile(Module& m, int) {
  m.HelpFile = std::string(kHelpFile);
}

sql::Connection& Conn(const Module& m) {
  return m.clsBase->Connection();
}
std::int32_t OrganizationID(const Module& m) {
  return m.clsBase->Organization().OrganizationID();
}
std::int32_t OperatorID(const Module& m) {
  return m.clsBase->Operator().OperatorID();
}
int AmountDecimals(const Module& m) {
  return m.clsBase->AmountDecimals();
}
std::string AppTitle(const Module& m) {
  return m.clsBase->AppTitle();
}

}  // namespace common
