// Control: the base of every control model of the ui kit.
//
// Conventions of the whole kit (src/ui):
// - A control holds state and raises events; nothing draws. A renderer reads the models and feeds user input
//   through ui::Input (Input.h); tests drive the same models headless.
// - Properties are getter/setter pairs named after the VB property: Rows() / SetRows(n),
//   TextMatrix(r, c) / SetTextMatrix(r, c, text), Visible() / SetVisible(b), ListIndex() / SetListIndex(i).
//   Indexed properties take the index first. Write-only VB properties have a setter only (FlexGrid::SetSort).
// - Events are public ui::Event members named after the VB event: Click, KeyDown, QueryUnload, EnterCell.
//   Handlers that may change or cancel take references: KeyPress(int& keyAscii), KeyDown(int& keyCode,
//   int& shift), QueryUnload(bool& cancel, int mode). Where a method needs the event's name the method is
//   renamed: Form::LoadForm() / UnloadForm() raise Load / Unload; a Timer raises Tick.
// - A setter raises the events VB raises for it (SetListIndex -> Click, SetText -> Change, SetRow ->
//   LeaveCell/EnterCell/RowColChange), and only when the value really changes.
// - Geometry is in twips, as integers. Mouse coordinates are twips in the control's client area.
// - Texts are UTF-8; positions and lengths in texts (SelStart, SelLength, MaxLength) count characters,
//   except where a control says otherwise (TEdit counts double-byte bytes). A typed character (KeyPress)
//   is its code: ASCII below 128, the Unicode code point above.
// - Controls are created as members of their form: `ui::TextBox txtFind{this, "txtFind"};`, control arrays
//   with an index: `ui::CommandButton cmdEAR[5]{{this, "cmdEAR", 0}, ...}`. The form keeps them in creation
//   order (Form::Controls) and finds them by name (Form::FindControl).
// - Change notices: every change of what a control shows raises its Revision (setters that really change
//   a value, the input the control handles, the focus coming or going), and its form's ContentRevision.
//   The one change listener (the renderer, SetChangeListener) hears of the first change after it last took
//   the notices (TakeChanges), so it updates when something changed and only what changed, never by polling.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/Basics.h"
#include "ui/Event.h"
#include "ui/InputMessage.h"

namespace ui {

class Form;
namespace detail {
struct InputDispatch;
}

class Control {
 public:
  // owner: the form holding the control (nullptr only for a form itself); index -1 = not in a control array.
  Control(Form* owner, std::string name, int index = -1);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The kind of control ("TextBox", "FlexGrid", ...), for renderers and messages.
  virtual std::string_view TypeName() const = 0;

  const std::string& Name() const { return name_; }
  int Index() const { return index_; }
  Form* Owner() const { return owner_; }           // nullptr for a form
  virtual Form* Parent() const { return owner_; }  // the form: the owner, or the form itself
  Handle hWnd() const { return hwnd_; }

  // The control that contains this one (a Frame, PictureBox or TabControl); nullptr = the form itself.
  Control* Container() const { return container_; }
  void SetContainer(Control* container);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { Move(v, top_, width_, height_); }
  void SetTop(int v) { Move(left_, v, width_, height_); }
  void SetWidth(int v) { Move(left_, top_, v, height_); }
  void SetHeight(int v) { Move(left_, top_, width_, v); }
  // Width or height below 0 keep the current value.
  void Move(int left, int top, int width = -1, int height = -1);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int TabIndex() const { return tabIndex_; }
  // Moves the control to this place in the tab order; the others are renumbered (0, 1, ...).
  void SetTabIndex(int v);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }
  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int v) { Assign(mousePointer_, v); }
  const Picture& MouseIcon() const { return mouseIcon_; }
  void SetMouseIcon(Picture p) { Assign(mouseIcon_, p); }
  const Picture& DragIcon() const { return dragIcon_; }
  void SetDragIcon(Picture p) { dragIcon_ = p; }
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(std::string t) { Assign(toolTip_, std::move(t)); }
  const std::string& FontName() const { return fontName_; }
  void SetFontName(std::string name) { Assign(fontName_, std::move(name)); }
  double FontSize() const { return fontSize_; }  // points
  void SetFontSize(double points) { Assign(fontSize_, points); }
  bool FontBold() const { return fontBold_; }
  void SetFontBold(bool v) { Assign(fontBold_, v); }

  // 0 brings the control to the front of its form (the end of Form::Controls), 1 sends it to the back.
  virtual void ZOrder(int position = 0);

  // Visible here and in every container (on a tab control: only on the current page). The form's own
  // visibility is not considered.
  bool IsShown() const;
  // Enabled here and in every container.
  bool IsEnabled() const;
  // Shown, enabled, and a kind of control that takes the focus (labels, frames, lines, timers, menus don't).
  virtual bool CanFocus() const;
  // Gives the focus to this control (LostFocus on the previous one, then GotFocus). False when it cannot.
  virtual bool SetFocus();
  bool HasFocus() const;

  // Drag of the whole control (action vbBeginDrag, vbEndDrag, vbDragCancel). While a drag runs, mouse moves
  // over a control raise its DragOver and the button release raises DragDrop instead of the mouse events.
  void Drag(int action = vbBeginDrag);
  bool Dragging() const;
  static Control* DragSource();

  // Input filters ("message hooks"): the newest filter sees raw input first; a filter returning false
  // cancels the input. Returns an id for RemoveInputFilter.
  int AddInputFilter(InputFilter filter);
  void RemoveInputFilter(int id);
  bool HasInputFilters() const { return !filters_.empty(); }

  // Goes up with every change of what the control shows (see the conventions above).
  uint64_t Revision() const { return revision_; }
  // Notes a change of what the control shows: raises Revision and the form's ContentRevision, and tells
  // the change listener. Setters call it; so may code that changes the control's look around them.
  void Changed();

  Event<> GotFocus;
  Event<> LostFocus;
  Event<int&, int&> KeyDown;            // (keyCode, shift): set keyCode 0 to cancel the key
  Event<int&> KeyPress;                 // (keyAscii): change it, or set 0 to cancel the character
  Event<int&, int&> KeyUp;              // (keyCode, shift)
  Event<int, int, int, int> MouseDown;  // (button, shift, x, y)
  Event<int, int, int, int> MouseMove;
  Event<int, int, int, int> MouseUp;
  Event<> Click;
  Event<> DblClick;
  Event<Control&, int, int> DragDrop;       // (source, x, y)
  Event<Control&, int, int, int> DragOver;  // (source, x, y, state vbEnter/vbLeave/vbOver)

 protected:
  // Default handling of input, run by ui::Input after the control's events unless they cancelled it.
  virtual void DefaultKeyDown(int keyCode, int shift) {}
  virtual void DefaultKeyPress(int keyAscii) {}
  virtual void DefaultKeyUp(int keyCode, int shift) {}
  virtual void DefaultMouseDown(int button, int shift, int x, int y) {}
  virtual void DefaultMouseMove(int button, int shift, int x, int y) {}
  virtual void DefaultMouseUp(int button, int shift, int x, int y) {}
  virtual void DefaultDblClick(int button, int shift, int x, int y) {}
  virtual void DefaultWheel(int delta, int shift, int x, int y) {}
  virtual void DefaultScroll(InputKind kind, int position) {}
  // Every mouse input first tells the control where the pointer is (before any filter runs).
  virtual void NoteMousePosition(int x, int y) {}
  // A left-button click or its keyboard equivalent: raises Click; buttons, check and option boxes override.
  virtual void UserClick() { Click(); }
  // Whether this kind of control ever takes the focus.
  virtual bool TakesFocus() const { return true; }
  // Whether the control keeps Enter for itself instead of letting the form's Default button have it.
  virtual bool WantsEnter() const { return false; }
  // Whether the control handles Tab itself instead of the focus moving on.
  virtual bool WantsTab() const { return false; }
  // Called when the control gets or loses the focus, before GotFocus / LostFocus are raised.
  virtual void FocusChanged(bool got) {}
  // Called after the position or size changed.
  virtual void GeometryChanged(bool resized) {}
  // For containers: whether a contained control shows (a tab control shows only its current page).
  virtual bool ChildShown(const Control& child) const { return true; }

  bool RunInputFilters(InputMessage& m);

  // Sets a property and notes the change, when the value really changes.
  template <class T, class V>
  void Assign(T& field, V&& value) {
    if (field == value) return;
    field = std::forward<V>(value);
    Changed();
  }

 private:
  friend class Form;
  friend struct detail::InputDispatch;
  Form* owner_;
  std::string name_;
  int index_;
  Handle hwnd_;
  Control* container_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 1200, height_ = 300;
  bool visible_ = true, enabled_ = true, tabStop_ = true;
  int tabIndex_ = 0;
  std::string tag_;
  int mousePointer_ = vbDefault;
  Picture mouseIcon_, dragIcon_;
  std::string toolTip_;
  std::string fontName_ = "宋体";
  double fontSize_ = 9;
  bool fontBold_ = false;
  std::vector<std::pair<int, InputFilter>> filters_;
  int lastFilterId_ = 0;
  uint64_t revision_ = 0;
};

// The control with this window handle, or nullptr.
Control* FindHandle(Handle hwnd);

// The change listener (one at a time; an empty function removes it). It is called at the first change
// after it last called TakeChanges, so that a burst of setters makes one notice; it must not change models.
void SetChangeListener(std::function<void()> listener);
// Notes a change that belongs to no control (the application's mouse pointer, the order of the forms).
void NoteChange();
// Takes the changes noted so far: the next change calls the listener again. True when there were any.
bool TakeChanges();
// Goes up with every change anywhere (tests and diagnostics).
uint64_t ChangeCount();

}  // namespace ui
