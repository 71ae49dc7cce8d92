// Small value types shared by the host interfaces, and the forward declarations of the ui models they
// mention (the interfaces only pass them by reference).
#pragma once
#include <cstdint>
#include <string>

namespace ui {
class Control;
class Form;
class Menu;
class PictureBox;
class FlexGrid;
class MenuArray;
struct Picture;
}  // namespace ui

namespace host {

// A window's handle (ui::Handle); the module passes it as decimal text where the host asks so.
using WindowHandle = std::int32_t;

// An accounting period of the books.
struct YearPeriod {
  int Year = 0;
  int Period = 0;
  bool operator==(const YearPeriod&) const = default;
};

// A range of dates, both ends as "YYYY-MM-DD" text.
struct DateRange {
  std::string First;
  std::string Last;
  bool operator==(const DateRange&) const = default;
};

// Message-box flags and answers as the host's message box takes and returns them.
namespace msgbox {
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int TaskModal = 8192;

constexpr int IdOk = 1;
constexpr int IdCancel = 2;
constexpr int IdYes = 6;
constexpr int IdNo = 7;
}  // namespace msgbox

}  // namespace host
