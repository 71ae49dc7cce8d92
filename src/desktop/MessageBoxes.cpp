#include "desktop/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "desktop/Metrics.h"
#include "desktop/Renderer.h"

namespace desktop {

QString MessageBoxes::ButtonText(int vbCode) {
  switch (vbCode) {
    case ui::vbOK:
      return QStringLiteral("确定");
    case ui::vbCancel:
      return QStringLiteral("取消");
    case ui::vbAbort:
      return QStringLiteral("中止(&A)");
    case ui::vbRetry:
      return QStringLiteral("重试(&R)");
    case ui::vbIgnore:
      return QStringLiteral("忽略(&I)");
    case ui::vbYes:
      return QStringLiteral("是(&Y)");
    case ui::vbNo:
      return QStringLiteral("否(&N)");
    default:
      return {};
  }
}

QMessageBox* MessageBoxes::Build(const QString& text, int flags, const QString& caption, QWidget* parent) {
  auto* box = new QMessageBox(parent);
  box->setWindowTitle(caption);
  box->setText(text);
  box->setTextFormat(Qt::PlainText);
  switch (flags & 0x70) {
    case ui::vbCritical:
      box->setIcon(QMessageBox::Critical);
      break;
    case ui::vbQuestion:
      box->setIcon(QMessageBox::Question);
      break;
    case ui::vbExclamation:
      box->setIcon(QMessageBox::Warning);
      break;
    case ui::vbInformation:
      box->setIcon(QMessageBox::Information);
      break;
    default:
      box->setIcon(QMessageBox::NoIcon);
      break;
  }
  const ui::MsgBoxButtons buttons = ui::ButtonsOf(flags);
  const int defaultCode = ui::DefaultButtonOf(flags);
  QPushButton* escape = nullptr;
  for (int i = 0; i < buttons.count; ++i) {
    const int code = buttons.button[i];
    const QMessageBox::ButtonRole role = code == ui::vbOK || code == ui::vbYes || code == ui::vbRetry
                                             ? QMessageBox::AcceptRole
                                         : code == ui::vbCancel || code == ui::vbAbort ? QMessageBox::RejectRole
                                                                                       : QMessageBox::NoRole;
    QPushButton* b = box->addButton(ButtonText(code), role);
    b->setProperty("vbCode", code);
    if (code == defaultCode) box->setDefaultButton(b);
    if (code == ui::vbCancel || (buttons.count == 1 && code == ui::vbOK)) escape = b;
  }
  if (escape) box->setEscapeButton(escape);
  // Task and system modal boxes block every window of the application; others their owner's window.
  if ((flags & (ui::vbMsgBoxTaskModal | ui::vbSystemModal)) || !parent)
    box->setWindowModality(Qt::ApplicationModal);
  else
    box->setWindowModality(Qt::WindowModal);
  if (flags & ui::vbSystemModal) box->setWindowFlag(Qt::WindowStaysOnTopHint);
  return box;
}

int MessageBoxes::MsgBox(ui::Handle owner, const std::string& text, int flags, const std::string& caption) {
  QWidget* parent = nullptr;
  if (Renderer* r = Renderer::Instance()) {
    r->SyncAll();  // what the program did before asking is on screen
    parent = owner ? r->WindowOf(owner) : nullptr;
    if (!parent) parent = QApplication::activeWindow();
    if (!parent) parent = r->MainWindow();
  }
  QMessageBox* box = Build(Q(text), flags, Q(caption.empty() ? caption_ : caption), parent);
  box->setFont(UiFont());
  const ui::MsgBoxButtons buttons = ui::ButtonsOf(flags);
  int answer = 0;
  for (;;) {
    box->exec();
    QAbstractButton* clicked = box->clickedButton();
    if (clicked) {
      answer = clicked->property("vbCode").toInt();
      break;
    }
    // Closed without a button: only where Esc has a meaning.
    if (QAbstractButton* esc = box->escapeButton()) {
      answer = esc->property("vbCode").toInt();
      break;
    }
    if (buttons.count == 0) break;
  }
  delete box;
  if (Renderer* r = Renderer::Instance()) r->SyncAll();
  return answer ? answer : ui::DefaultButtonOf(flags);
}

}  // namespace desktop
