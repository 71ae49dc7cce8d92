// MessageBoxes: the message-box service of the desktop. A real QMessageBox with the flags of the usual
// message-box numbers: the button set (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No,
// 5 Retry/Cancel), the icon (16 critical, 32 question, 48 exclamation, 64 information), the default button
// (256 second, 512 third) and the modality (0 the owner's window, 4096 system, 8192 task: every window of
// the application). Returns the vb code of the button pressed (1 OK ... 7 No); closing the box with Esc or
// its close box answers Cancel where there is one, OK in an OK-only box, and is refused otherwise.
#pragma once
#include <QString>
#include <string>

#include "ui/Services.h"

class QMessageBox;
class QWidget;

namespace desktop {

class MessageBoxes : public ui::MessageBoxService {
 public:
  // The caption of boxes that have none (the application's title).
  void SetDefaultCaption(std::string caption) { caption_ = std::move(caption); }
  const std::string& DefaultCaption() const { return caption_; }

  int MsgBox(ui::Handle owner, const std::string& text, int flags, const std::string& caption) override;

  // Builds the box for these flags (not shown); the buttons carry their vb code as property "vbCode".
  static QMessageBox* Build(const QString& text, int flags, const QString& caption, QWidget* parent);
  // The button texts of the Chinese desktop: "确定", "取消", "是(&Y)", "否(&N)", "中止(&A)", "重试(&R)", "忽略(&I)".
  static QString ButtonText(int vbCode);

 private:
  std::string caption_ = "KpSuite";
};

}  // namespace desktop
