#include "ui/Input.h"

#include "base/Utf8.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"

namespace ui::detail {

// The input pipeline. The default handling of a control (the caret of a text box, the current cell of a
// grid, the highlighted row of a list) changes what it shows: the control notes a change before it runs
// (the renderer looks after the input, and the handling may unload the form).
struct InputDispatch {
  static inline Control* pressed = nullptr;  // where the left button went down
  static inline Handle dragOver = 0;         // the control a drag is over (by handle: it may go away)

  static bool Accepts(const Control& c) { return c.IsShown() && c.IsEnabled(); }
  static void Center(const Control& c, int& x, int& y) {
    if (x == Input::kCenter) x = c.Width() / 2;
    if (y == Input::kCenter) y = c.Height() / 2;
  }

  static void Char(Control& c, int ch) {
    InputMessage m{InputKind::KeyPress, ch};
    if (!c.RunInputFilters(m)) return;
    int k = m.keyCode;
    Form* f = c.Parent();
    if (f && f != &c && f->KeyPreview()) f->KeyPress(k);
    if (k) c.KeyPress(k);
    if (k) {
      c.Changed();
      c.DefaultKeyPress(k);
    }
  }

  static bool Key(Control& c, int keyCode, int shift) {
    if (!Accepts(c)) return false;
    Form* f = c.Parent();
    if (f && f != &c && shift == 0) {
      if (keyCode == vbKeyReturn && !c.WantsEnter())
        if (CommandButton* b = f->DefaultButton()) {
          static_cast<Control&>(*b).UserClick();
          return true;
        }
      if (keyCode == vbKeyEscape)
        if (CommandButton* b = f->CancelButton()) {
          static_cast<Control&>(*b).UserClick();
          return true;
        }
    }
    const int physicalKey = keyCode, physicalShift = shift;
    InputMessage down{InputKind::KeyDown, keyCode, shift};
    if (c.RunInputFilters(down)) {
      int k = down.keyCode, s = down.shift;
      if (f && f != &c && f->KeyPreview()) f->KeyDown(k, s);
      if (k) c.KeyDown(k, s);
      if (k) {
        c.Changed();
        c.DefaultKeyDown(k, s);
        if (k == vbKeyTab && !(s & (vbCtrlMask | vbAltMask)) && !c.WantsTab() && f && c.HasFocus())
          if (Control* next = f->NextTabControl(&c, !(s & vbShiftMask))) next->SetFocus();
        int ch = k == vbKeyTab ? 0 : CharOfKey(k, s);
        if (ch) Char(c, ch);
      }
    }
    InputMessage up{InputKind::KeyUp, physicalKey, physicalShift};
    if (c.RunInputFilters(up)) {
      int k = up.keyCode, s = up.shift;
      if (f && f != &c && f->KeyPreview()) f->KeyUp(k, s);
      if (k) c.KeyUp(k, s);
      if (k) {
        c.Changed();
        c.DefaultKeyUp(k, s);
      }
    }
    return true;
  }

  static bool TypeChar(Control& c, int ch) {
    if (!Accepts(c)) return false;
    int key, shift;
    if (KeyOfChar(ch, key, shift) && CharOfKey(key, shift) == ch) return Key(c, key, shift);
    if (ch == '\t') return Key(c, vbKeyTab, 0);
    Char(c, ch);
    return true;
  }

  static bool Down(Control& c, int button, int shift, int x, int y) {
    if (!Accepts(c)) return false;
    Center(c, x, y);
    c.NoteMousePosition(x, y);
    InputMessage m{InputKind::MouseDown, 0, shift, button, x, y};
    if (!c.RunInputFilters(m)) return true;
    if (c.TakesFocus() && !c.HasFocus()) c.SetFocus();
    c.Changed();
    c.DefaultMouseDown(m.button, m.shift, m.x, m.y);
    c.MouseDown(m.button, m.shift, m.x, m.y);
    pressed = m.button == vbLeftButton ? &c : nullptr;
    return true;
  }

  static bool Move(Control& c, int button, int shift, int x, int y) {
    if (!Accepts(c)) return false;
    Center(c, x, y);
    c.NoteMousePosition(x, y);
    InputMessage m{InputKind::MouseMove, 0, shift, button, x, y};
    if (!c.RunInputFilters(m)) return true;
    if (Control* source = Control::DragSource()) {
      if (Control* old = FindHandle(dragOver); old && old != &c) old->DragOver(*source, m.x, m.y, vbLeave);
      int state = dragOver == c.hWnd() ? vbOver : vbEnter;
      dragOver = c.hWnd();
      c.DragOver(*source, m.x, m.y, state);
      return true;
    }
    c.Changed();
    c.DefaultMouseMove(m.button, m.shift, m.x, m.y);
    c.MouseMove(m.button, m.shift, m.x, m.y);
    return true;
  }

  static bool Up(Control& c, int button, int shift, int x, int y, bool allowClick = true) {
    if (!Accepts(c)) return false;
    Center(c, x, y);
    c.NoteMousePosition(x, y);
    InputMessage m{InputKind::MouseUp, 0, shift, button, x, y};
    if (!c.RunInputFilters(m)) return true;
    if (Control* source = Control::DragSource()) {
      source->Drag(vbEndDrag);
      dragOver = 0;
      pressed = nullptr;
      c.DragDrop(*source, m.x, m.y);
      return true;
    }
    c.Changed();
    c.DefaultMouseUp(m.button, m.shift, m.x, m.y);
    c.MouseUp(m.button, m.shift, m.x, m.y);
    if (allowClick && pressed == &c && m.button == vbLeftButton) {
      pressed = nullptr;
      c.UserClick();
    }
    return true;
  }

  static bool Dbl(Control& c, int button, int shift, int x, int y) {
    if (!Accepts(c)) return false;
    Center(c, x, y);
    Down(c, button, shift, x, y);
    Up(c, button, shift, x, y);
    if (!Accepts(c)) return true;
    c.NoteMousePosition(x, y);
    InputMessage m{InputKind::DblClick, 0, shift, button, x, y};
    if (c.RunInputFilters(m)) {
      c.Changed();
      c.DefaultDblClick(m.button, m.shift, m.x, m.y);
      c.DblClick();
    }
    pressed = nullptr;
    Up(c, button, shift, x, y, false);
    return true;
  }

  static bool Wheel(Control& c, int delta, int shift, int x, int y) {
    if (!Accepts(c)) return false;
    Center(c, x, y);
    c.NoteMousePosition(x, y);
    InputMessage m{InputKind::Wheel, 0, shift, 0, x, y, delta};
    if (!c.RunInputFilters(m)) return true;
    c.Changed();
    c.DefaultWheel(m.delta, m.shift, m.x, m.y);
    return true;
  }

  static bool Scroll(Control& c, bool vertical, int position) {
    if (!Accepts(c)) return false;
    InputMessage m{vertical ? InputKind::VScroll : InputKind::HScroll};
    m.delta = position;
    if (!c.RunInputFilters(m)) return true;
    c.Changed();
    c.DefaultScroll(m.kind, m.delta);
    return true;
  }
};

}  // namespace ui::detail

namespace ui::Input {
using detail::InputDispatch;

bool PressKey(Control& c, int keyCode, int shift) {
  return InputDispatch::Key(c, keyCode, shift);
}
bool TypeChar(Control& c, int ch) {
  return InputDispatch::TypeChar(c, ch);
}
bool SendKey(Handle hwnd, int keyCode, int shift) {
  Control* c = FindHandle(hwnd);
  return c && InputDispatch::Key(*c, keyCode, shift);
}

bool TypeText(Control& c, std::string_view text) {
  if (!c.IsShown() || !c.IsEnabled()) return false;
  if (!c.HasFocus()) c.SetFocus();
  Form* f = c.Parent();
  for (size_t pos = 0; pos < text.size();) {
    int ch = base::utf8::Next(text, pos);
    if (ch == '\n') {
      if (pos >= 2 && text[pos - 2] == '\r') continue;  // "\r\n" is one Enter
      ch = '\r';
    }
    Control* target = f && f->ActiveControl() ? f->ActiveControl() : &c;
    if (ch == '\r')
      InputDispatch::Key(*target, vbKeyReturn, 0);
    else if (ch == '\b')
      InputDispatch::Key(*target, vbKeyBack, 0);
    else
      InputDispatch::TypeChar(*target, ch);
  }
  return true;
}

bool MouseDown(Control& c, int b, int s, int x, int y) {
  return InputDispatch::Down(c, b, s, x, y);
}
bool MouseMove(Control& c, int b, int s, int x, int y) {
  return InputDispatch::Move(c, b, s, x, y);
}
bool MouseUp(Control& c, int b, int s, int x, int y) {
  return InputDispatch::Up(c, b, s, x, y);
}
bool MouseClick(Control& c, int b, int s, int x, int y) {
  if (!InputDispatch::Down(c, b, s, x, y)) return false;
  InputDispatch::Up(c, b, s, x, y);
  return true;
}
bool DblClick(Control& c, int b, int s, int x, int y) {
  return InputDispatch::Dbl(c, b, s, x, y);
}
bool Wheel(Control& c, int delta, int s, int x, int y) {
  return InputDispatch::Wheel(c, delta, s, x, y);
}
bool Scroll(Control& c, bool vertical, int position) {
  return InputDispatch::Scroll(c, vertical, position);
}
bool CloseBox(Form& form) {
  return form.UnloadForm(vbFormControlMenu);
}

}  // namespace ui::Input

namespace ui {

int InputMessage::Message() const {
  auto mouse = [this](int left) {
    return button == vbRightButton ? left + 3 : button == vbMiddleButton ? left + 6 : left;
  };
  switch (kind) {
    case InputKind::KeyDown:
      return 256;
    case InputKind::KeyUp:
      return 257;
    case InputKind::KeyPress:
      return 258;
    case InputKind::MouseMove:
      return 512;
    case InputKind::MouseDown:
      return mouse(513);
    case InputKind::MouseUp:
      return mouse(514);
    case InputKind::DblClick:
      return mouse(515);
    case InputKind::Wheel:
      return 522;
    case InputKind::HScroll:
      return 276;
    case InputKind::VScroll:
      return 277;
  }
  return 0;
}

}  // namespace ui
