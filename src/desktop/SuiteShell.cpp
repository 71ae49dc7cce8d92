#include "desktop/SuiteShell.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include "desktop/Metrics.h"
#include "suite/MainForm.h"
#include "ui/Form.h"
#include "ui/Menu.h"

namespace desktop {

SuiteShell::SuiteShell(suite::MainForm& main) : main_(main) {}

ui::Form& SuiteShell::Form() {
  return main_.Form();
}

std::vector<ui::Menu*> SuiteShell::MenuBar() {
  suite::frmMain& w = main_.Window();
  return {&w.mnuFile, &w.mnuEdit, &w.mnuTool, &w.mnuModule, &w.mnuListEdit, &w.mnuListReport};
}

std::vector<ToolButtonModel> SuiteShell::ToolBar() {
  std::vector<ToolButtonModel> bar;
  auto gap = [&bar] {
    ToolButtonModel b;
    b.separator = true;
    bar.push_back(b);
  };
  for (const suite::ToolButton& t : main_.ToolButtons()) {
    if (t.Key == "Filter" || t.Key == "Print" || t.Key == "Refresh") gap();
    ToolButtonModel b;
    b.key = t.Key;
    b.caption = t.Caption;
    b.enabled = t.Enabled;
    b.visible = t.Visible;
    bar.push_back(b);
  }
  gap();
  ToolButtonModel exit;
  exit.key = "Exit";
  exit.caption = "退出";
  exit.command = &main_.Window().mnuFileExit;
  bar.push_back(exit);
  return bar;
}

std::string SuiteShell::StatusText() {
  return note_.empty() ? login_ : login_ + "    " + note_;
}

bool SuiteShell::PressToolButton(const std::string& key) {
  if (key == "Exit") return false;  // its command, 文件 / 退出
  main_.ClickToolButton(key);
  return true;
}

void SuiteShell::MainWindowActivated() {
  main_.MainWindowActivated();
}

std::string SuiteShell::HelpTopic(int* context) const {
  ui::Form* f = ui::ActiveForm();
  if (!f || f == &main_.Form()) f = main_.ActiveForm();
  if (context) *context = f ? f->HelpContextID() : 0;
  return f ? f->Caption() : std::string();
}

void SuiteShell::ShowHelp() {
  int context = 0;
  const std::string topic = HelpTopic(&context);
  const QString folder = helpFolder_.empty() ? QCoreApplication::applicationDirPath() : Q(helpFolder_);
  const QFileInfo file(QDir(folder).filePath(QString::fromLatin1(kHelpFile)));
  if (file.exists() && QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()))) return;
  QString text = QStringLiteral("找不到帮助文件“%1”。").arg(QString::fromLatin1(kHelpFile));
  if (!topic.empty()) text += QStringLiteral("\n\n窗口：%1").arg(Q(topic));
  if (context != 0) text += QStringLiteral("\n帮助主题：%1").arg(context);
  QMessageBox::information(QApplication::activeWindow(), QStringLiteral("帮助"), text);
}

void SuiteShell::ShowAbout() {
  QMessageBox::about(QApplication::activeWindow(), QStringLiteral("关于"),
                     Q(main_.Form().Caption()) + QStringLiteral("\n\n在建工程与工程决算模块"));
}

}  // namespace desktop
