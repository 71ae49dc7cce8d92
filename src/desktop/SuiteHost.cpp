#include "desktop/SuiteHost.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <filesystem>
#include <stdexcept>

#include "desktop/Application.h"
#include "desktop/MainFrame.h"
#include "desktop/Metrics.h"
#include "desktop/PrinterSink.h"
#include "desktop/Renderer.h"
#include "desktop/SuiteShell.h"
#include "desktop/WaitWindow.h"
#include "sql/Error.h"
#include "suite/BaseClassService.h"
#include "suite/BaseService.h"
#include "suite/MainForm.h"
#include "suite/ProjectModule.h"
#include "suite/SmallServices.h"
#include "ui/Form.h"
#include "ui/Menu.h"
#include "ui/Services.h"

namespace desktop {

SuiteHost::SuiteHost(Application& app) : app_(app), printer_(std::make_shared<PrinterSink>()) {
  ui::Services documents;
  documents.documents = printer_.get();
  documents_ = std::make_unique<ui::ServicesScope>(documents);
}

SuiteHost::~SuiteHost() {
  Close();
  documents_.reset();
}

void SuiteHost::PrintToPdf(const std::string& folder) {
  printer_->SetTarget(PrinterSink::Target::Pdf, folder);
}

void SuiteHost::Open(const std::string& databasePath, const suite::LoginRequest& login) {
  if (session_) throw std::logic_error("SuiteHost::Open: a session is open already");
  // Each refusal is one line that says what is wrong with the file.
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_type type = fs::status(databasePath, ec).type();
  if (type == fs::file_type::not_found) throw std::runtime_error("账套数据库“" + databasePath + "”不存在。");
  if (ec) throw std::runtime_error("账套数据库“" + databasePath + "”不能读取：" + ec.message());
  if (type == fs::file_type::directory)
    throw std::runtime_error("账套数据库“" + databasePath + "”是文件夹，不是数据库文件。");
  if (type != fs::file_type::regular)
    throw std::runtime_error("账套数据库“" + databasePath + "”不是普通文件，不是数据库文件。");
  std::unique_ptr<suite::Session> session;
  try {
    session = suite::Session::Open(databasePath, login);
  } catch (const sql::Error& e) {
    throw std::runtime_error("不能打开账套数据库“" + databasePath + "”：" + e.what());
  }
  session_ = std::move(session);
  suite::Session& s = *session_;

  s.SetPrintSink(printer_);
  // The module's grids leave room for scroll bars of the style's size.
  const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  s.Env().SetScrollBarSizes(TwipsY(bar), TwipsX(bar));
  waitKey_ = s.BaseClass().Wait().Changed.Connect([this](bool showing) {
    if (showing)
      app_.WaitWindow().PleaseWait();
    else
      app_.WaitWindow().Unload();
  });

  shell_ = std::make_unique<SuiteShell>(s.Main());
  shell_->SetLogin("单位：" + s.Base().Org().Name() + "    操作员：" + s.Base().Operator().OperatorName() +
                   "    登录日期：" + s.Base().Period().LoginDate());
  frame_ = std::make_unique<MainFrame>(*shell_, app_.Renderer());
  printer_->SetParent(frame_.get());
  printer_->Printed = [this](const std::string& note) {
    if (shell_) shell_->SetNote(note);
  };
  MainFrame* frame = frame_.get();
  s.Main().ExitRequested.Connect([frame] { QTimer::singleShot(0, frame, [frame] { frame->close(); }); });

  // The main window's size is frmMain's; on a smaller screen it opens maximised.
  const ui::Form& main = s.Main().Form();
  const QSize size(PxX(main.Width()), PxY(main.Height()));
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect avail = screen ? screen->availableGeometry() : QRect();
  if (QGuiApplication::platformName() == QLatin1String("offscreen") || avail.isEmpty()) {
    frame_->resize(size);
    frame_->show();
  } else if (size.width() > avail.width() || size.height() > avail.height()) {
    frame_->showMaximized();
  } else {
    frame_->resize(size);
    frame_->move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
    frame_->show();
  }
  app_.Renderer().SyncAll();
}

void SuiteHost::LoadModule(const std::string& libraryPath) {
  if (!session_) throw std::logic_error("SuiteHost::LoadModule: no session");
  try {
    session_->LoadModule(libraryPath, suite::ProjectClassLoader());
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("不能加载模块：") + e.what());
  }
}

bool SuiteHost::RunModuleCommand(std::string_view member) {
  if (!session_) return false;
  suite::ModuleMenuEntry* entry = session_->Main().FindModuleEntry(member);
  if (!entry || !entry->Item || !entry->Item->IsAvailable()) return false;
  entry->Item->Choose();
  app_.Renderer().SyncAll();
  return true;
}

void SuiteHost::Close() {
  // The windows close while the host is still there (they save their settings, unregister).
  if (frame_) {
    if (frame_->isVisible()) frame_->close();
    frame_.reset();
  }
  shell_.reset();
  if (session_) {
    suite::WaitWindow& wait = session_->BaseClass().Wait();
    wait.Changed.Disconnect(waitKey_);
    if (wait.Showing()) app_.WaitWindow().Unload();
    session_->Close();
    session_.reset();
  }
  app_.Renderer().SyncAll();
}

}  // namespace desktop
