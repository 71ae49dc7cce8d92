// kpsuite: the suite's desktop application.
//
//   kpsuite --showcase [--mdi] [--screenshot FILE]
//
// shows the control showcase (in a main window with its menus and tool bar with --mdi). With no display
// (neither DISPLAY nor WAYLAND_DISPLAY set) it runs on Qt's offscreen platform: it writes the screenshot
// (kpsuite-showcase.png unless FILE is given) and exits 0. With a display and --screenshot it shows the
// window, writes the file and exits; otherwise it runs until the window is closed.
#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "desktop/Application.h"
#include "desktop/FormView.h"
#include "desktop/MainFrame.h"
#include "desktop/Renderer.h"
#include "desktop/ShellModel.h"
#include "desktop/Showcase.h"
#include "ui/Form.h"
#include "ui/Menu.h"

namespace {

// A small main-window model until the reference host's MainForm takes its place: the suite's menus with
// the commands the module's windows use.
class DemoShell : public desktop::ShellModel {
 public:
  DemoShell() {
    form_.SetCaption("工程项目管理 - 演示");
    const char* const file[] = {"打印(&P)...", "打印设置(&U)...", "-", "退出(&X)"};
    const char* const edit[] = {"新增(&N)", "修改(&E)", "删除(&D)", "-", "筛选(&F)...", "栏目(&C)...", "-", "全部显示(&W)"};
    const char* const tools[] = {"刷新(&R)", "-", "选项(&O)..."};
    Fill(mnuFile_, file, 4);
    Fill(mnuEdit_, edit, 8);
    Fill(mnuTool_, tools, 3);
    mnuFile_.SetCaption("文件(&F)");
    mnuEdit_.SetCaption("编辑(&E)");
    mnuTool_.SetCaption("工具(&T)");
    mnuHelp_.SetCaption("帮助(&H)");
    items_.back()->SetEnabled(false);
    FindItem("退出(&X)")->Click.Connect([] { QTimer::singleShot(0, [] { QApplication::closeAllWindows(); }); });
  }
  ui::Form& Form() override { return form_; }
  std::vector<ui::Menu*> MenuBar() override { return {&mnuFile_, &mnuEdit_, &mnuTool_, &mnuHelp_}; }
  std::vector<desktop::ToolButtonModel> ToolBar() override {
    std::vector<desktop::ToolButtonModel> bar;
    auto add = [&](const char* key, const char* caption, const char* item) {
      desktop::ToolButtonModel b;
      b.key = key, b.caption = caption, b.command = FindItem(item);
      bar.push_back(b);
    };
    add("Print", "打印", "打印(&P)...");
    bar.push_back(Separator());
    add("New", "新增", "新增(&N)");
    add("Edit", "修改", "修改(&E)");
    add("Delete", "删除", "删除(&D)");
    bar.push_back(Separator());
    add("Filter", "筛选", "筛选(&F)...");
    add("Refresh", "刷新", "刷新(&R)");
    return bar;
  }
  static desktop::ToolButtonModel Separator() {
    desktop::ToolButtonModel b;
    b.separator = true;
    return b;
  }
  std::string StatusText() override { return "操作员：演示    单位：演示单位    会计期间：2024年06期"; }

 private:
  void Fill(ui::Menu& top, const char* const* captions, int n) {
    for (int i = 0; i < n; ++i) {
      auto item = std::make_unique<ui::Menu>(&form_, "mnuItem", static_cast<int>(items_.size()), &top);
      item->SetCaption(captions[i]);
      items_.push_back(std::move(item));
    }
  }
  ui::Menu* FindItem(const char* caption) {
    for (auto& m : items_)
      if (m->Caption() == caption) return m.get();
    return nullptr;
  }
  ui::Form form_{"MainForm"};
  ui::Menu mnuFile_{&form_, "mnuFile"}, mnuEdit_{&form_, "mnuEdit"}, mnuTool_{&form_, "mnuTool"},
      mnuHelp_{&form_, "mnuHelp"};
  std::vector<std::unique_ptr<ui::Menu>> items_;
};

int Usage() {
  std::fprintf(stderr, "usage: kpsuite --showcase [--mdi] [--screenshot FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool showcase = false, mdi = false;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--showcase"))
      showcase = true;
    else if (!std::strcmp(argv[i], "--mdi"))
      mdi = true;
    else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc)
      screenshot = argv[++i];
    else
      return Usage();
  }
  if (!showcase) return Usage();
  const bool headless = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM");
  if (headless) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (screenshot.empty()) screenshot = "kpsuite-showcase.png";
  }

  desktop::Application app(argc, argv, "工程项目管理");
  std::unique_ptr<DemoShell> shell;
  std::unique_ptr<desktop::MainFrame> frame;
  if (mdi) {
    shell = std::make_unique<DemoShell>();
    frame = std::make_unique<desktop::MainFrame>(*shell, app.Renderer());
    frame->resize(1000, 700);
    frame->show();
  }
  desktop::Showcase form;
  form.Unload.Connect([&](bool&) {
    if (!mdi) QTimer::singleShot(0, [] { QApplication::quit(); });
  });
  form.Show();
  app.Renderer().SyncAll();

  if (!screenshot.empty()) {
    QApplication::processEvents();
    app.Renderer().SyncAll();
    QWidget* target = frame ? static_cast<QWidget*>(frame.get()) : app.Renderer().ViewOf(form);
    if (!target) return 1;
    if (!target->grab().save(QString::fromStdString(screenshot))) {
      std::fprintf(stderr, "kpsuite: cannot write %s\n", screenshot.c_str());
      return 1;
    }
    std::printf("%s\n", screenshot.c_str());
    return 0;
  }
  return app.Exec();
}
