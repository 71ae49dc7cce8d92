// kpsuite: the suite's desktop application.
//
//   kpsuite [--db FILE] [--org CODE|ID] [--operator CODE] [--date YYYY-MM-DD] [--pdf DIR] [--screenshot FILE]
//
// logs in on a suite database (the login dialog, unless --operator is given), loads the module library
// and opens the final-account item list through the module's menu. The database is FILE, else $KP_DB,
// else the demo database the build names (KP_DEFAULT_DB); the module library is $KP_MODULE, else the one
// the build made (KP_MODULE_PATH). --pdf sends prints to PDF files in DIR instead of the print dialog.
//
//   kpsuite --showcase [--mdi] [--screenshot FILE]
//
// shows the control showcase (in a main window with its menus and tool bar with --mdi).
//
// With no display (neither DISPLAY nor WAYLAND_DISPLAY set; or QT_QPA_PLATFORM=offscreen) both run on
// Qt's offscreen platform: the login takes the dialog's defaults, prints go to PDF files, and the program
// writes the screenshot of its main window (kpsuite-main.png / kpsuite-showcase.png unless FILE is given),
// says where, and exits 0.
// With a display and --screenshot it shows the window, writes the file and exits; otherwise it runs until
// the window is closed.
#include <QApplication>
#include <QEventLoop>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "desktop/Application.h"
#include "desktop/FormView.h"
#include "desktop/LoginDialog.h"
#include "desktop/MainFrame.h"
#include "desktop/Renderer.h"
#include "desktop/ShellModel.h"
#include "desktop/Showcase.h"
#include "desktop/SuiteHost.h"
#include "suite/Session.h"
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
  std::fprintf(stderr,
               "usage: kpsuite [--db FILE] [--org CODE|ID] [--operator CODE] [--date YYYY-MM-DD] [--pdf DIR]\n"
               "               [--screenshot FILE]\n"
               "       kpsuite --showcase [--mdi] [--screenshot FILE]\n");
  return 2;
}

struct Options {
  bool showcase = false, mdi = false;
  std::string db, org, op, date, pdf, screenshot;
};

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

std::string DefaultDatabase() {
#ifdef KP_DEFAULT_DB
  return EnvOr("KP_DB", KP_DEFAULT_DB);
#else
  return EnvOr("KP_DB", "demo.kpdb");
#endif
}

std::string ModulePath() {
#ifdef KP_MODULE_PATH
  return EnvOr("KP_MODULE", KP_MODULE_PATH);
#else
  return EnvOr("KP_MODULE", (QCoreApplication::applicationDirPath() + "/libKpProjectClass.so").toStdString());
#endif
}

// Lets the windows settle (timers, deferred activation), then saves a picture of `target`.
int SaveScreenshot(desktop::Application& app, QWidget* target, const std::string& file) {
  QEventLoop loop;
  QTimer::singleShot(400, &loop, &QEventLoop::quit);
  loop.exec();
  app.Renderer().SyncAll();
  QApplication::processEvents();
  if (!target) return 1;
  std::error_code ec;
  const std::filesystem::path path(file);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!target->grab().save(QString::fromStdString(file))) {
    std::fprintf(stderr, "kpsuite: cannot write %s\n", file.c_str());
    return 1;
  }
  std::printf("kpsuite: screenshot written to %s\n", std::filesystem::absolute(path, ec).string().c_str());
  return 0;
}

int RunShowcase(desktop::Application& app, const Options& o) {
  std::unique_ptr<DemoShell> shell;
  std::unique_ptr<desktop::MainFrame> frame;
  if (o.mdi) {
    shell = std::make_unique<DemoShell>();
    frame = std::make_unique<desktop::MainFrame>(*shell, app.Renderer());
    frame->resize(1000, 700);
    frame->show();
  }
  desktop::Showcase form;
  form.Unload.Connect([&](bool&) {
    if (!o.mdi) QTimer::singleShot(0, [] { QApplication::quit(); });
  });
  form.Show();
  app.Renderer().SyncAll();
  if (!o.screenshot.empty())
    return SaveScreenshot(app, frame ? static_cast<QWidget*>(frame.get()) : app.Renderer().ViewOf(form), o.screenshot);
  return app.Exec();
}

// Tells the user why the program cannot go on: a box on a screen, one line on stderr without one.
void Fail(bool headless, const std::string& text) {
  if (headless) {
    std::string line;
    for (char c : text) {
      if (c == '\n' || c == '\r') {
        if (!line.empty() && line.back() != ' ') line += ' ';
      } else {
        line += c;
      }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::fprintf(stderr, "kpsuite: %s\n", line.c_str());
  } else
    QMessageBox::critical(nullptr, QStringLiteral("工程项目管理"), QString::fromStdString(text));
}

int RunSuite(desktop::Application& app, const Options& o, bool headless) {
  desktop::SuiteHost host(app);
  if (!o.pdf.empty())
    host.PrintToPdf(o.pdf);
  else if (headless)
    host.PrintToPdf((std::filesystem::current_path() / "prints").string());

  const std::string db = o.db.empty() ? DefaultDatabase() : o.db;
  // The login: from the command line (or, without a user, the dialog's defaults), else the dialog.
  if (!o.op.empty() || headless) {
    const desktop::LoginChoices choices = desktop::ReadLoginChoices(db);
    suite::LoginRequest login;
    login.OperatorCode = o.op.empty() && !choices.operators.empty() ? choices.operators.front().code : o.op;
    const desktop::LoginChoices::Organization* org =
        o.org.empty() ? desktop::DefaultOrganization(choices) : desktop::FindOrganization(choices, o.org);
    if (org)
      login.OrganizationID = org->id;
    else
      login.OrganizationCode = o.org;
    login.LoginDate = o.date;
    try {
      host.Open(db, login);
    } catch (const std::exception& e) {
      Fail(headless, e.what());
      return 1;
    }
  } else {
    desktop::LoginDialog dialog;
    dialog.SetDatabase(db);
    if (!o.org.empty()) dialog.SetOrganization(o.org);
    if (!o.date.empty()) dialog.SetLoginDate(o.date);
    dialog.TryLogin = [&host](const std::string& file, const suite::LoginRequest& login) { host.Open(file, login); };
    if (dialog.exec() != QDialog::Accepted) return 0;
  }

  try {
    host.LoadModule(ModulePath());
    if (!host.RunModuleCommand("frmProjectItemList_ShowMe"))
      std::fprintf(stderr, "kpsuite: the item list is not available to this operator\n");
  } catch (const std::exception& e) {
    Fail(headless, e.what());
    if (headless) return 1;
  }
  app.Renderer().SyncAll();
  if (!o.screenshot.empty()) return SaveScreenshot(app, &host.Frame(), o.screenshot);
  return app.Exec();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool value = i + 1 < argc;
    if (a == "--showcase")
      o.showcase = true;
    else if (a == "--mdi")
      o.mdi = true;
    else if (a == "--screenshot" && value)
      o.screenshot = argv[++i];
    else if (a == "--db" && value)
      o.db = argv[++i];
    else if (a == "--org" && value)
      o.org = argv[++i];
    else if (a == "--operator" && value)
      o.op = argv[++i];
    else if (a == "--date" && value)
      o.date = argv[++i];
    else if (a == "--pdf" && value)
      o.pdf = argv[++i];
    else
      return Usage();
  }
  // No user: no display (and no platform asked for), or the offscreen platform asked for.
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const bool offscreen = platform && std::string(platform).rfind("offscreen", 0) == 0;
  const bool headless = offscreen || (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !platform);
  if (headless) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (o.screenshot.empty()) o.screenshot = o.showcase ? "kpsuite-showcase.png" : "kpsuite-main.png";
  }

  desktop::Application app(argc, argv, "工程项目管理");
  return o.showcase ? RunShowcase(app, o) : RunSuite(app, o, headless);
}
