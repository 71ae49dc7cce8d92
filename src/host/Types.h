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

}  // namespace host
