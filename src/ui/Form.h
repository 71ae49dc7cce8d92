// Form: a window. Windows of the product derive from it and own their controls as members.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ui/Control.h"

namespace ui {

class CommandButton;
class Menu;

class Form : public Control {
 public:
  explicit Form(std::string name);
  ~Form() override;
  std::string_view TypeName() const override { return "Form"; }
  Form* Parent() const override { return const_cast<Form*>(this); }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { Assign(caption_, std::move(caption)); }

  // Life cycle: LoadForm -> (Show | ShowModal) -> Hide ... -> UnloadForm. Show and ShowModal load the form
  // when needed. Load is raised once per loading; UnloadForm raises QueryUnload(cancel, mode) and then
  // Unload(cancel); a handler that sets cancel keeps the form loaded and UnloadForm returns false.
  bool IsLoaded() const { return loaded_; }
  void LoadForm();
  bool UnloadForm(int mode = vbFormCode);
  // Shows the form modeless (vbModeless) or modal (vbModal, as ShowModal). A shown form becomes the active
  // form: Activate, and Deactivate on the previous one.
  void Show(int modal = vbModeless, Form* owner = nullptr);
  // Shows the form and runs the modal service (Services.h) until the form is hidden or unloaded; the form
  // that was active before is activated again afterwards.
  void ShowModal(Form* owner = nullptr);
  void Hide();
  void SetVisible(bool v) override;  // true = Show(), false = Hide()
  bool IsModal() const { return modal_; }
  Form* OwnerForm() const { return ownerForm_; }
  // Makes this the active form (what a renderer calls when the user activates the window).
  void MakeActive();
  bool IsActive() const;

  int WindowState() const { return windowState_; }
  void SetWindowState(int state);  // raises Resize
  // 0 brings the form to the front (and activates it when shown), 1 sends it to the back.
  void ZOrder(int position = 0) override;
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  int HelpContextID() const { return helpContextId_; }
  void SetHelpContextID(int id) { helpContextId_ = id; }
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color c) { Assign(backColor_, c); }
  const Picture& Icon() const { return icon_; }
  void SetIcon(Picture p) { Assign(icon_, p); }

  // The inner size: the form's size less its frame and caption (ChromeWidth/ChromeHeight).
  int ScaleWidth() const;
  int ScaleHeight() const;
  int ChromeWidth() const { return chromeW_; }
  int ChromeHeight() const { return chromeH_; }
  void SetChrome(int width, int height) {
    if (width == chromeW_ && height == chromeH_) return;
    chromeW_ = width, chromeH_ = height;
    Changed();
  }

  // Controls in creation order (menus, timers and lines included), back to front: Control::ZOrder moves
  // one to the front (the end) or the back.
  const std::vector<Control*>& Controls() const { return controls_; }
  // The control with this name (case-insensitive) and, for control arrays, this index; nullptr when none.
  // index -1 finds a control that is not in an array, or else the array element with the lowest index.
  Control* FindControl(std::string_view name, int index = -1) const;
  template <class T>
  T* Find(std::string_view name, int index = -1) const {
    return dynamic_cast<T*>(FindControl(name, index));
  }
  // The focused control of this form, nullptr when none.
  Control* ActiveControl() const { return activeControl_; }
  // The next (or previous) control in tab order that can take the focus and has TabStop.
  Control* NextTabControl(Control* from, bool forward = true) const;
  // The enabled, shown command button marked Default (Cancel), or nullptr.
  CommandButton* DefaultButton() const;
  CommandButton* CancelButton() const;

  // Drops the focus of the focused control when it can no longer have it (hidden, disabled, its page left).
  void CheckActiveControl();

  // Goes up with every change of the form (its Revision) or of any of its controls, and when controls
  // come or go: a renderer leaves a form whose content revision it has shown alone.
  uint64_t ContentRevision() const { return contentRevision_; }

  // Pops a menu up through the pop-up menu service (Services.h). The chosen item's Click is raised before
  // this returns; returns the chosen item or nullptr.
  Menu* PopupMenu(Menu& menu, int x = 0, int y = 0);

  Event<> Load;
  Event<> Activate;
  Event<> Deactivate;
  Event<> Resize;
  Event<> Paint;
  Event<bool&, int> QueryUnload;  // (cancel, mode vbFormControlMenu / vbFormCode / ...)
  Event<bool&> Unload;            // (cancel)

 protected:
  bool TakesFocus() const override { return false; }
  void GeometryChanged(bool resized) override;

 private:
  friend class Control;
  void Register(Control* c);
  void Unregister(Control* c);
  void SetActiveControl(Control* c);
  void Deactivated();

  std::string caption_;
  bool loaded_ = false, shown_ = false, modal_ = false, keyPreview_ = false, unloading_ = false;
  Form* ownerForm_ = nullptr;
  int windowState_ = vbNormal;
  int helpContextId_ = 0;
  Color backColor_ = vbButtonFace;
  Picture icon_;
  int chromeW_ = 120, chromeH_ = 420;
  std::vector<Control*> controls_;
  Control* activeControl_ = nullptr;
  uint64_t contentRevision_ = 0;
};

// Loaded forms, in the order they were loaded.
const std::vector<Form*>& Forms();
// The active form, nullptr when none.
Form* ActiveForm();
// Shown forms from back to front.
const std::vector<Form*>& ZOrderOfForms();

}  // namespace ui
