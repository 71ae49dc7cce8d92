// Calendar: the maker's date box. Its Text is a date "YYYY-MM-DD" or empty. The program can only set a
// valid date or the empty text (anything else is refused and the text stays); the user types digits,
// "-", "/" and ".", and when the box is left or Enter is pressed a typed date in another form ("2024-1-5",
// "20240105", "2024/01/05") is written as "YYYY-MM-DD". A typed text that is no date stays as typed (IsDate
// tells).
#pragma once
#include "ui/TextBox.h"

namespace ui {

class Calendar : public TextBox {
 public:
  Calendar(Form* owner, std::string name, int index = -1);
  std::string_view TypeName() const override { return "Calendar"; }

  // Sets a date or "" (refused otherwise: the text stays). Returns whether it was taken.
  bool SetDate(std::string_view text);
  void SetText(std::string_view text) override { SetDate(text); }
  // The text is a valid date.
  bool IsDate() const { return !Normalize(Text()).empty(); }
  int Year() const;
  int Month() const;
  int Day() const;

  // "YYYY-MM-DD" for a valid date written as YYYY-M-D, YYYYMMDD or with "/" or "."; "" otherwise.
  static std::string Normalize(std::string_view text);

 protected:
  bool AcceptTyping(std::string_view inserted, const std::string& result) const override;
  void DefaultKeyDown(int keyCode, int shift) override;
  void FocusChanged(bool got) override;

 private:
  void Commit();
};

}  // namespace ui
