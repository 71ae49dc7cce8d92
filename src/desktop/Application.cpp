#include "desktop/Application.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPalette>
#include <QStyleFactory>

#include "desktop/MessageBoxes.h"
#include "desktop/Metrics.h"
#include "desktop/PopupMenus.h"
#include "desktop/Renderer.h"
#include "desktop/WaitWindow.h"
#include "ui/Services.h"

namespace desktop {

// The modal service: a nested event loop per modal form.
class ModalLoops : public ui::ModalService {
 public:
  explicit ModalLoops(desktop::Renderer& r) : renderer_(r) {}
  void RunModal(ui::Form& form) override { renderer_.RunModal(form); }

 private:
  desktop::Renderer& renderer_;
};

namespace {

Application* gApplication = nullptr;

QPalette ClassicPalette() {
  QPalette p;
  const QColor face = ToQColor(ui::vbButtonFace);
  p.setColor(QPalette::Window, face);
  p.setColor(QPalette::Button, face);
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::AlternateBase, QColor(242, 240, 235));
  p.setColor(QPalette::WindowText, Qt::black);
  p.setColor(QPalette::ButtonText, Qt::black);
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::Highlight, ToQColor(ui::vbHighlight));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Light, Qt::white);
  p.setColor(QPalette::Midlight, QColor(227, 224, 218));
  p.setColor(QPalette::Mid, QColor(160, 160, 160));
  p.setColor(QPalette::Dark, QColor(128, 128, 128));
  p.setColor(QPalette::Shadow, QColor(64, 64, 64));
  p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  p.setColor(QPalette::ToolTipText, Qt::black);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
  p.setColor(QPalette::Disabled, QPalette::Base, face);
  return p;
}

// The application's window icon: a ruled ledger page (no picture files are needed).
QIcon LedgerIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const qreal u = size / 16.0;
    p.setPen(QPen(QColor(10, 36, 106), u));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5 * u, 1.5 * u, 11 * u, 13 * u));
    p.fillRect(QRectF(3 * u, 2 * u, 10 * u, 3 * u), QColor(10, 36, 106));
    p.setPen(QPen(QColor(128, 128, 128), u));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(4.5 * u, (7 + 2 * i) * u), QPointF(11.5 * u, (7 + 2 * i) * u));
    p.setPen(QPen(QColor(200, 0, 0), u));
    p.drawLine(QPointF(6.5 * u, 5.5 * u), QPointF(6.5 * u, 14 * u));
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

}  // namespace

Application::Application(int& argc, char** argv, std::string title) : title_(std::move(title)) {
  if (!QApplication::instance()) ownApp_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(Q(title_));
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(style);
  QApplication::setPalette(ClassicPalette());
  InstallFontSubstitutions();
  QApplication::setFont(UiFont());
  QApplication::setWindowIcon(LedgerIcon());
  InitScreenMetrics();
  renderer_ = std::make_unique<desktop::Renderer>();
  messages_ = std::make_unique<MessageBoxes>();
  messages_->SetDefaultCaption(title_);
  menus_ = std::make_unique<PopupMenus>();
  modal_ = std::make_unique<ModalLoops>(*renderer_);
  wait_ = std::make_unique<desktop::WaitWindow>();
  ui::Services s;
  s.modal = modal_.get();
  s.menus = menus_.get();
  s.messages = messages_.get();
  scope_ = std::make_unique<ui::ServicesScope>(s);
  gApplication = this;
}

Application::~Application() {
  if (gApplication == this) gApplication = nullptr;
  scope_.reset();
  wait_.reset();
  renderer_.reset();
}

Application* Application::Instance() {
  return gApplication;
}

QApplication& Application::QtApp() const {
  return *static_cast<QApplication*>(QApplication::instance());
}

int Application::Exec() {
  renderer_->SyncAll();
  return QApplication::exec();
}

}  // namespace desktop
