#include "ui/Services.h"

#include <stdexcept>

namespace ui {
namespace {
Services& Current() {
  static Services s;
  return s;
}
}  // namespace

MsgBoxButtons ButtonsOf(int flags) {
  MsgBoxButtons b;
  auto set = [&](std::initializer_list<int> list) {
    for (int x : list) b.button[b.count++] = x;
  };
  switch (flags & 15) {
    case vbOKCancel:
      set({vbOK, vbCancel});
      break;
    case vbAbortRetryIgnore:
      set({vbAbort, vbRetry, vbIgnore});
      break;
    case vbYesNoCancel:
      set({vbYes, vbNo, vbCancel});
      break;
    case vbYesNo:
      set({vbYes, vbNo});
      break;
    case vbRetryCancel:
      set({vbRetry, vbCancel});
      break;
    default:
      set({vbOK});
      break;
  }
  return b;
}

int DefaultButtonOf(int flags) {
  MsgBoxButtons b = ButtonsOf(flags);
  int which = (flags & vbDefaultButton3) ? 2 : (flags & vbDefaultButton2) ? 1 : 0;
  return which < b.count ? b.button[which] : b.button[0];
}

const Services& CurrentServices() {
  return Current();
}

ModalService& Modal() {
  if (!Current().modal) throw std::logic_error("ui: no modal service installed");
  return *Current().modal;
}
PopupMenuService& Menus() {
  if (!Current().menus) throw std::logic_error("ui: no pop-up menu service installed");
  return *Current().menus;
}
MessageBoxService& Messages() {
  if (!Current().messages) throw std::logic_error("ui: no message box service installed");
  return *Current().messages;
}

DocumentService& Documents() {
  if (!Current().documents) throw std::logic_error("ui: no document service installed");
  return *Current().documents;
}
bool HasDocuments() {
  return Current().documents != nullptr;
}

ServicesScope::ServicesScope(const Services& s) : previous_(Current()) {
  if (s.modal) Current().modal = s.modal;
  if (s.menus) Current().menus = s.menus;
  if (s.messages) Current().messages = s.messages;
  if (s.documents) Current().documents = s.documents;
}
ServicesScope::~ServicesScope() {
  Current() = previous_;
}

int MsgBox(const std::string& text, int flags, const std::string& caption, Handle owner) {
  return Messages().MsgBox(owner, text, flags, caption);
}

}  // namespace ui
