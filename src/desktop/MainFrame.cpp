#include "desktop/MainFrame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <exception>

#include "desktop/FormView.h"
#include "desktop/Metrics.h"
#include "desktop/PopupMenus.h"
#include "desktop/Renderer.h"
#include "desktop/ShellModel.h"
#include "desktop/ToolIcons.h"
#include "ui/Form.h"
#include "ui/Menu.h"

namespace desktop {

MainFrame::MainFrame(ShellModel& model, Renderer& renderer) : model_(model), renderer_(renderer) {
  setObjectName(QStringLiteral("MainFrame"));
  mdi_ = new QMdiArea(this);
  mdi_->setBackground(ToQColor(0x8000000C));  // the application workspace grey
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  tools_ = addToolBar(QStringLiteral("tlbMain"));
  tools_->setObjectName(QStringLiteral("tlbMain"));
  tools_->setMovable(false);
  tools_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  tools_->setIconSize(QSize(24, 24));
  status_ = new QLabel(this);
  statusBar()->addWidget(status_, 1);
  renderer_.SetMdiArea(mdi_);
  renderer_.SetMainWindow(this);
  renderer_.Exclude(model_.Form());
  renderer_.SetMdiPolicy([this](const ui::Form& f) { return model_.IsMdiChild(f); });
  connect(&renderer_, &Renderer::Synced, this, &MainFrame::Refresh);
  connect(&renderer_, &Renderer::ChildReactivated, this, &MainFrame::NoteActivation);
  if (model_.HasHelp()) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::ApplicationShortcut);
    connect(f1, &QShortcut::activated, this, [this] { Run([this] { model_.ShowHelp(); }); });
  }
  Refresh();
}

MainFrame::~MainFrame() {
  if (renderer_.MdiArea() == mdi_) renderer_.SetMdiArea(nullptr);
  if (renderer_.MainWindow() == this) renderer_.SetMainWindow(nullptr);
}

void MainFrame::Run(const std::function<void()>& action) {
  // A command that fails tells the user and leaves the program running.
  try {
    action();
  } catch (const std::exception& e) {
    QMessageBox::critical(this, windowTitle(), Q(e.what()));
  }
  renderer_.SyncAll();
}

void MainFrame::Choose(int handle) {
  Run([handle] {
    if (auto* m = dynamic_cast<ui::Menu*>(ui::FindHandle(handle))) m->Choose();
  });
}

void MainFrame::PressTool(const std::string& key, int command) {
  Run([this, key, command] {
    if (model_.PressToolButton(key)) return;
    if (auto* m = dynamic_cast<ui::Menu*>(ui::FindHandle(command))) m->Choose();
  });
}

void MainFrame::NoteActivation() {
  // Several notices of one switch (the main window and its child window) make one call.
  if (activationPending_) return;
  activationPending_ = true;
  QTimer::singleShot(0, this, [this] {
    activationPending_ = false;
    Run([this] { model_.MainWindowActivated(); });
  });
}

void MainFrame::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) NoteActivation();
  QMainWindow::changeEvent(e);
}

void MainFrame::Refresh() {
  const QString caption = Q(model_.Form().Caption());
  if (windowTitle() != caption) setWindowTitle(caption);
  std::vector<std::string> shape;
  for (ui::Menu* m : model_.MenuBar())
    if (m->Visible()) shape.push_back(std::to_string(m->hWnd()) + m->Caption() + (m->Enabled() ? "1" : "0"));
  if (shape != menuShape_) {
    menuShape_ = shape;
    RebuildMenus();
  }
  shape.clear();
  for (const ToolButtonModel& b : model_.ToolBar()) {
    const bool on = b.enabled && (!b.command || b.command->IsAvailable());
    shape.push_back(b.separator ? "|" : b.key + "\t" + b.caption + "\t" + b.toolTip + (on ? "1" : "0") + (b.visible ? "1" : "0"));
  }
  if (shape != toolShape_) {
    toolShape_ = shape;
    RebuildTools();
  }
  const QString status = Q(model_.StatusText());
  if (status_->text() != status) status_->setText(status);
}

void MainFrame::RebuildMenus() {
  menuBar()->clear();
  for (ui::Menu* top : model_.MenuBar()) {
    if (!top->Visible()) continue;
    QMenu* menu = menuBar()->addMenu(Q(top->Caption()));
    menu->menuAction()->setEnabled(top->Enabled());
    const int handle = top->hWnd();
    // The items are read when the menu opens, so they always show the models' state.
    connect(menu, &QMenu::aboutToShow, menu, [menu, handle] {
      if (auto* m = dynamic_cast<ui::Menu*>(ui::FindHandle(handle))) PopupMenus::Fill(*menu, *m);
    });
    connect(menu, &QMenu::triggered, this, [this](QAction* a) {
      const QVariant h = a->property("kpHandle");
      if (h.isValid()) Choose(h.toInt());
    });
  }
  if (model_.HasWindowMenu()) {
    QMenu* windows = menuBar()->addMenu(QStringLiteral("窗口(&W)"));
    windows->setObjectName(QStringLiteral("mnuWindow"));
    connect(windows, &QMenu::aboutToShow, this, [this, windows] { FillWindowMenu(*windows); });
  }
  if (model_.HasHelp()) {
    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* topics = help->addAction(QStringLiteral("帮助主题(&H)\tF1"));  // F1 is the frame's shortcut
    connect(topics, &QAction::triggered, this, [this] { Run([this] { model_.ShowHelp(); }); });
    help->addSeparator();
    connect(help->addAction(QStringLiteral("关于(&A)...")), &QAction::triggered, this,
            [this] { Run([this] { model_.ShowAbout(); }); });
  }
}

void MainFrame::FillWindowMenu(QMenu& menu) {
  menu.clear();
  connect(menu.addAction(QStringLiteral("层叠(&C)")), &QAction::triggered, mdi_, &QMdiArea::cascadeSubWindows);
  connect(menu.addAction(QStringLiteral("平铺(&T)")), &QAction::triggered, mdi_, &QMdiArea::tileSubWindows);
  int n = 0;
  for (QMdiSubWindow* sub : mdi_->subWindowList()) {
    if (sub->isHidden()) continue;
    if (n == 0) menu.addSeparator();
    ++n;
    QAction* a = menu.addAction(QStringLiteral("&%1 %2").arg(n).arg(sub->windowTitle()));
    a->setCheckable(true);
    a->setChecked(sub == mdi_->activeSubWindow());
    QPointer<QMdiSubWindow> target(sub);
    connect(a, &QAction::triggered, this, [this, target] {
      if (target) mdi_->setActiveSubWindow(target);
    });
  }
}

void MainFrame::RebuildTools() {
  tools_->clear();
  for (const ToolButtonModel& b : model_.ToolBar()) {
    if (b.separator) {
      tools_->addSeparator();
      continue;
    }
    if (!b.visible) continue;
    QAction* a = tools_->addAction(ToolIcon(b.key), Q(b.caption));
    a->setToolTip(Q(b.toolTip.empty() ? b.caption : b.toolTip));
    a->setObjectName(Q(b.key));
    a->setEnabled(b.enabled && (!b.command || b.command->IsAvailable()));
    const std::string key = b.key;
    const int handle = b.command ? b.command->hWnd() : 0;
    connect(a, &QAction::triggered, this, [this, key, handle] { PressTool(key, handle); });
  }
}

void MainFrame::closeEvent(QCloseEvent* e) {
  ui::Form& main = model_.Form();
  // The child windows first, as the owner closes; any of them may refuse.
  std::vector<ui::Handle> loaded;
  for (ui::Form* f : ui::Forms()) loaded.push_back(f->hWnd());
  for (ui::Handle h : loaded) {
    auto* f = dynamic_cast<ui::Form*>(ui::FindHandle(h));  // an earlier unload may have destroyed it
    if (!f || f == &main || !f->IsLoaded()) continue;
    FormView* v = renderer_.ViewOf(*f);
    if (!v || !v->IsMdiChild()) continue;
    if (!f->UnloadForm(ui::vbFormMDIForm)) {
      e->ignore();
      renderer_.SyncAll();
      return;
    }
  }
  if (main.IsLoaded() && !main.UnloadForm(ui::vbFormControlMenu)) {
    e->ignore();
    renderer_.SyncAll();
    return;
  }
  renderer_.SyncAll();
  e->accept();
}

}  // namespace desktop
