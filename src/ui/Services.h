// The three services that block in a desktop program: modal forms, pop-up menus and message boxes.
// The desktop installs real ones; tests install the scripted ones of Scripted.h.
#pragma once
#include <string>

#include "ui/Basics.h"

namespace ui {

class Form;
class Menu;

// Message box buttons (results).
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;
// Message box flags: a button set, plus an icon, plus a default button, plus a modality.
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
constexpr int vbDefaultButton1 = 0;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;
constexpr int vbApplicationModal = 0;
constexpr int vbSystemModal = 4096;
constexpr int vbMsgBoxTaskModal = 8192;

// The buttons a message box with these flags offers, in order (at most 3; the rest 0).
struct MsgBoxButtons {
  int button[3] = {0, 0, 0};
  int count = 0;
};
MsgBoxButtons ButtonsOf(int flags);
// The button that Enter presses in a box with these flags (vbDefaultButton2/3 pick the second/third).
int DefaultButtonOf(int flags);

// Runs a shown modal form until it is hidden or unloaded (desktop: a nested event loop).
class ModalService {
 public:
  virtual ~ModalService() = default;
  virtual void RunModal(Form& form) = 0;
};

// Lets the user choose from a pop-up menu; returns the chosen item (an enabled, visible item under menu)
// or nullptr when the user dismissed the menu. It does not raise Click: Form::PopupMenu does.
class PopupMenuService {
 public:
  virtual ~PopupMenuService() = default;
  virtual Menu* PopupMenu(Form& form, Menu& menu, int x, int y) = 0;
};

// Shows a message box and returns the button pressed (vbOK ... vbNo). owner is the owner's window handle
// (0 = none). The host's HostMsgBox implements this.
class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  virtual int MsgBox(Handle owner, const std::string& text, int flags, const std::string& caption) = 0;
};

// Shows a finished document (a self-contained HTML page) in the host's print preview, from which the user
// prints it or saves it as PDF. Hosts without a preview install none (see HasDocuments).
class DocumentService {
 public:
  virtual ~DocumentService() = default;
  virtual void ShowDocument(Handle owner, const std::string& title, const std::string& html) = 0;
};

struct Services {
  ModalService* modal = nullptr;
  PopupMenuService* menus = nullptr;
  MessageBoxService* messages = nullptr;
  DocumentService* documents = nullptr;
};

// The installed services (each may be nullptr: using a missing one throws std::logic_error).
const Services& CurrentServices();
ModalService& Modal();
PopupMenuService& Menus();
MessageBoxService& Messages();
DocumentService& Documents();
// Does the host have a print preview for documents?
bool HasDocuments();

// Installs the non-null services of `s` for its lifetime and then restores the previous ones.
class ServicesScope {
 public:
  explicit ServicesScope(const Services& s);
  ~ServicesScope();
  ServicesScope(const ServicesScope&) = delete;
  ServicesScope& operator=(const ServicesScope&) = delete;

 private:
  Services previous_;
};

// Shows a message box through the installed service.
int MsgBox(const std::string& text, int flags = vbOKOnly, const std::string& caption = {}, Handle owner = 0);

}  // namespace ui
