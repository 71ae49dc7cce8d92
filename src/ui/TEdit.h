// TEdit: the maker's text box for names, codes and numbers. MaxLength counts bytes in the double-byte code
// page (a Chinese character counts 2), as the database columns do. InputMode limits what can be typed:
// any text, digits only, or a number (digits, one ".", a "-" in front); ForbiddenChars are refused always.
#pragma once
#include "ui/TextBox.h"

namespace ui {

constexpr int tedAnyText = 0;
constexpr int tedDigits = 1;
constexpr int tedNumber = 2;

class TEdit : public TextBox {
 public:
  TEdit(Form* owner, std::string name, int index = -1) : TextBox(owner, std::move(name), index) {}
  std::string_view TypeName() const override { return "TEdit"; }

  int InputMode() const { return mode_; }
  void SetInputMode(int mode) { Assign(mode_, mode); }
  const std::string& ForbiddenChars() const { return forbidden_; }
  void SetForbiddenChars(std::string chars) { Assign(forbidden_, std::move(chars)); }
  // The text as a number (thousands separators ignored); 0 when it is none.
  double Value() const;

 protected:
  bool AcceptTyping(std::string_view inserted, const std::string& result) const override;

 private:
  int mode_ = tedAnyText;
  std::string forbidden_;
};

}  // namespace ui
