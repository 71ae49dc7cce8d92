// Views of the simple controls: push, check and option buttons, labels, frames, lines and tab controls.
// They are painted with the application style from the model's state; the buttons' access keys
// ("编辑(&E)") are drawn underlined but make no Qt shortcut, so every key still reaches the model.
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStylePainter>
#include <QTabBar>
#include <QWidget>
#include <qdrawutil.h>

#include "desktop/ControlView.h"
#include "desktop/FormView.h"
#include "desktop/Metrics.h"
#include "desktop/Renderer.h"
#include "desktop/Views.h"
#include "ui/CheckBox.h"
#include "ui/CommandButton.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/OptionButton.h"
#include "ui/TabControl.h"

namespace desktop {
namespace {

Qt::Alignment AlignmentOf(int vbAlignment) {
  switch (vbAlignment) {
    case ui::vbRightJustify:
      return Qt::AlignRight;
    case ui::vbCenter:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

void SetColor(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  if (w->palette().color(role) == c) return;
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

// ---------------------------------------------------------------- push, check and option buttons

class ButtonWidget : public QWidget {
 public:
  enum Kind { Push, Check, Radio };
  explicit ButtonWidget(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setAttribute(Qt::WA_Hover);
  }
  void Set(const QString& text, int value, bool isDefault, bool focused) {
    if (text == text_ && value == value_ && isDefault == default_ && focused == focused_) return;
    text_ = text, value_ = value, default_ = isDefault, focused_ = focused;
    update();
  }
  void SetDown(bool down) {
    if (down_ != down) down_ = down, update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.text = text_;
    opt.state &= ~QStyle::State_HasFocus;
    if (focused_) opt.state |= QStyle::State_HasFocus;
    if (kind_ == Push) {
      if (default_ || focused_) opt.features |= QStyleOptionButton::DefaultButton;
      opt.state |= down_ ? QStyle::State_Sunken : QStyle::State_Raised;
      p.drawControl(QStyle::CE_PushButton, opt);
      return;
    }
    opt.state |= value_ == 1 ? QStyle::State_On : value_ == 2 ? QStyle::State_NoChange : QStyle::State_Off;
    if (down_) opt.state |= QStyle::State_Sunken;
    p.drawControl(kind_ == Check ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, opt);
  }

 private:
  Kind kind_;
  QString text_;
  int value_ = 0;
  bool default_ = false, focused_ = false, down_ = false;
};

class ButtonView : public ControlView {
 public:
  ButtonView(FormView& form, ui::Control& c, ButtonWidget::Kind kind) : ControlView(form, c) {
    button_ = new ButtonWidget(kind, &form);
    SetWidget(button_);
  }

 protected:
  void SyncState(ui::Control& c) override {
    if (auto* b = dynamic_cast<ui::CommandButton*>(&c)) {
      // A focused button takes Enter; otherwise the form's default button shows the heavy frame.
      button_->Set(Q(b->Caption()), 0, b->Default(), b->HasFocus());
    } else if (auto* k = dynamic_cast<ui::CheckBox*>(&c)) {
      button_->Set(Q(k->Caption()), k->Value(), false, k->HasFocus());
    } else if (auto* o = dynamic_cast<ui::OptionButton*>(&c)) {
      button_->Set(Q(o->Caption()), o->Value() ? 1 : 0, false, o->HasFocus());
    }
  }
  void AfterMouse(ui::Control& c, QMouseEvent& e) override {
    if (e.button() != Qt::LeftButton && e.type() != QEvent::MouseMove) return;
    if (e.type() == QEvent::MouseButtonPress || e.type() == QEvent::MouseButtonDblClick)
      button_->SetDown(true);
    else if (e.type() == QEvent::MouseButtonRelease)
      button_->SetDown(false);
    else if (e.buttons() & Qt::LeftButton)
      button_->SetDown(button_->rect().contains(e.position().toPoint()));
  }

 private:
  ButtonWidget* button_;
};

// ---------------------------------------------------------------- labels

class LabelWidget : public QWidget {
 public:
  using QWidget::QWidget;
  void Set(const QString& text, int alignment, bool wrap, int border, bool opaque) {
    if (text == text_ && alignment == alignment_ && wrap == wrap_ && border == border_ && opaque == opaque_) return;
    text_ = text, alignment_ = alignment, wrap_ = wrap, border_ = border, opaque_ = opaque;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QRect r = rect();
    if (opaque_) p.fillRect(r, palette().color(QPalette::Window));
    if (border_) {
      qDrawShadePanel(&p, r, palette(), true, 1);
      r.adjust(2, 2, -2, -2);
    }
    int flags = static_cast<int>(AlignmentOf(alignment_)) | Qt::TextShowMnemonic;
    flags |= wrap_ ? (Qt::TextWordWrap | Qt::AlignTop) : Qt::AlignTop;
    if (!wrap_ && r.height() < fontMetrics().height() * 2) flags = (flags & ~Qt::AlignTop) | Qt::AlignVCenter;
    p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Disabled, QPalette::Text));
    // Text longer than the label wraps at characters too (Chinese has no blanks between words).
    if (wrap_) flags |= Qt::TextWrapAnywhere;
    p.drawText(r, flags, text_);
  }

 private:
  QString text_;
  int alignment_ = 0, border_ = 0;
  bool wrap_ = false, opaque_ = true;
};

class LabelView : public ControlView {
 public:
  LabelView(FormView& form, ui::Control& c) : ControlView(form, c) {
    label_ = new LabelWidget(&form);
    SetWidget(label_);
  }

 protected:
  void SyncState(ui::Control& c) override {
    auto& l = static_cast<ui::Label&>(c);
    SetColor(label_, QPalette::Window, ToQColor(l.BackColor()));
    SetColor(label_, QPalette::WindowText, ToQColor(l.ForeColor()));
    label_->Set(Q(l.Caption()), l.Alignment(), l.WordWrap() || l.Height() > 2 * 300, l.BorderStyle(),
                l.BackStyle() == 1);
  }

 private:
  LabelWidget* label_;
};

// ---------------------------------------------------------------- frames

class FrameWidget : public QWidget {
 public:
  using QWidget::QWidget;
  void Set(const QString& caption, int border) {
    if (caption == caption_ && border == border_) return;
    caption_ = caption, border_ = border;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!border_) return;
    QStylePainter p(this);
    QStyleOptionGroupBox opt;
    opt.initFrom(this);
    opt.text = caption_;
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = Qt::AlignLeft;
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!caption_.isEmpty()) opt.subControls |= QStyle::SC_GroupBoxLabel;
    opt.textColor = palette().color(QPalette::WindowText);
    p.drawComplexControl(QStyle::CC_GroupBox, opt);
  }

 private:
  QString caption_;
  int border_ = 1;
};

class FrameView : public ControlView {
 public:
  FrameView(FormView& form, ui::Control& c) : ControlView(form, c) {
    frame_ = new FrameWidget(&form);
    SetWidget(frame_);
  }

 protected:
  void SyncState(ui::Control& c) override {
    auto& f = static_cast<ui::Frame&>(c);
    frame_->Set(Q(f.Caption()), f.BorderStyle());
  }

 private:
  FrameWidget* frame_;
};

// ---------------------------------------------------------------- lines

class LineWidget : public QWidget {
 public:
  explicit LineWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
  void Set(QPoint a, QPoint b, const QColor& color, int width, int style) {
    if (a == a_ && b == b_ && color == color_ && width == width_ && style == style_) return;
    a_ = a, b_ = b, color_ = color, width_ = width, style_ = style;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (style_ == 0) return;
    QPainter p(this);
    static const Qt::PenStyle kStyles[] = {Qt::NoPen,       Qt::SolidLine,      Qt::DashLine, Qt::DotLine,
                                           Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
    QPen pen(color_, std::max(1, width_), kStyles[std::clamp(style_, 0, 6)], Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(a_, b_);
  }

 private:
  QPoint a_, b_;
  QColor color_;
  int width_ = 1, style_ = 1;
};

class LineView : public ControlView {
 public:
  LineView(FormView& form, ui::Control& c) : ControlView(form, c) {
    line_ = new LineWidget(&form);
    SetWidget(line_);
  }

 protected:
  QRect Placement(const ui::Control& c) const override {
    auto& l = static_cast<const ui::Line&>(c);
    const int w = std::max(1, l.BorderWidth());
    const QPoint a(PxX(l.X1()), PxY(l.Y1())), b(PxX(l.X2()), PxY(l.Y2()));
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) + w - 1, std::max(a.y(), b.y()) + w - 1));
  }
  void SyncState(ui::Control& c) override {
    auto& l = static_cast<ui::Line&>(c);
    const QRect r = Placement(c);
    const QPoint a = QPoint(PxX(l.X1()), PxY(l.Y1())) - r.topLeft(), b = QPoint(PxX(l.X2()), PxY(l.Y2())) - r.topLeft();
    line_->Set(a, b, ToQColor(l.BorderColor()), l.BorderWidth(), l.BorderStyle());
  }

 private:
  LineWidget* line_;
};

// ---------------------------------------------------------------- tab controls

// The tab strip: TabsPerRow tabs of equal width a row, as many rows as the visible tabs need; the page
// area below it. Contained controls use the tab control's own coordinates.
class TabWidget : public QWidget {
 public:
  struct State {
    std::vector<QString> captions;
    std::vector<bool> enabled, visible;
    int current = 0, perRow = 3, stripHeight = 20;
    bool focused = false;
    bool operator==(const State&) const = default;
  };
  using QWidget::QWidget;
  void Set(const State& s) {
    if (s == state_) return;
    state_ = s;
    update();
  }
  // The tab at a point of the widget, -1 when none.
  int TabAt(QPoint p) const {
    for (size_t i = 0; i < rects_.size(); ++i)
      if (rects_[i].contains(p)) return static_cast<int>(i);
    return -1;
  }
  int StripHeight() const { return Rows() * state_.stripHeight; }

 protected:
  int Rows() const {
    int n = 0;
    for (bool v : state_.visible) n += v;
    const int per = std::max(1, state_.perRow);
    return std::max(1, (n + per - 1) / per);
  }
  void Layout() {
    rects_.assign(state_.captions.size(), QRect());
    const int per = std::max(1, state_.perRow), rows = Rows();
    const int w = std::max(1, width() / per);
    int slot = 0, currentRow = 0;
    std::vector<int> rowOf(state_.captions.size(), 0);
    for (size_t i = 0; i < state_.captions.size(); ++i) {
      if (!state_.visible[i]) continue;
      rowOf[i] = slot / per;
      if (static_cast<int>(i) == state_.current) currentRow = rowOf[i];
      rects_[i] = QRect((slot % per) * w, 0, w, state_.stripHeight);
      ++slot;
    }
    // The row of the current tab sits next to the page, as on a multi-row tab strip.
    for (size_t i = 0; i < rects_.size(); ++i) {
      if (rects_[i].isNull()) continue;
      int row = rowOf[i] == currentRow ? rows - 1 : (rowOf[i] > currentRow ? rowOf[i] - 1 : rowOf[i]);
      rects_[i].moveTop(row * state_.stripHeight);
    }
  }
  void resizeEvent(QResizeEvent*) override { Layout(); }
  void paintEvent(QPaintEvent*) override {
    Layout();
    QStylePainter p(this);
    const int strip = StripHeight();
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, strip - 1, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = 1;
    p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
    for (size_t i = 0; i < rects_.size(); ++i) {
      if (rects_[i].isNull() || static_cast<int>(i) == state_.current) continue;
      DrawTab(p, static_cast<int>(i));
    }
    if (state_.current >= 0 && state_.current < static_cast<int>(rects_.size()) && !rects_[state_.current].isNull())
      DrawTab(p, state_.current);
  }
  void DrawTab(QStylePainter& p, int i) {
    QStyleOptionTab tab;
    tab.initFrom(this);
    tab.rect = rects_[i];
    tab.text = state_.captions[i];
    tab.shape = QTabBar::RoundedNorth;
    tab.state &= ~QStyle::State_HasFocus;
    if (!state_.enabled[i]) tab.state &= ~QStyle::State_Enabled;
    if (i == state_.current) {
      tab.state |= QStyle::State_Selected;
      if (state_.focused) tab.state |= QStyle::State_HasFocus;
    }
    tab.position = QStyleOptionTab::Middle;
    tab.selectedPosition = QStyleOptionTab::NotAdjacent;
    p.drawControl(QStyle::CE_TabBarTab, tab);
  }

 private:
  State state_;
  std::vector<QRect> rects_;
};

class TabView : public ControlView {
 public:
  TabView(FormView& form, ui::Control& c) : ControlView(form, c) {
    tabs_ = new TabWidget(&form);
    SetWidget(tabs_);
  }

 protected:
  void SyncState(ui::Control& c) override {
    auto& t = static_cast<ui::TabControl&>(c);
    TabWidget::State s;
    for (int i = 0; i < t.Tabs(); ++i) {
      s.captions.push_back(Q(t.TabCaption(i)));
      s.enabled.push_back(t.TabEnabled(i));
      s.visible.push_back(t.TabVisible(i));
    }
    s.current = t.Tab();
    s.perRow = t.TabsPerRow();
    s.stripHeight = std::max(8, PxY(t.TabHeight()));
    s.focused = t.HasFocus();
    tabs_->Set(s);
  }
  void AfterMouse(ui::Control& c, QMouseEvent& e) override {
    if (e.type() != QEvent::MouseButtonPress || e.button() != Qt::LeftButton) return;
    const int tab = tabs_->TabAt(e.position().toPoint());
    if (tab >= 0) static_cast<ui::TabControl&>(c).ClickTab(tab);
  }

 private:
  TabWidget* tabs_;
};

// A control of a kind the renderer does not know: an empty, framed area.
class PlainView : public ControlView {
 public:
  PlainView(FormView& form, ui::Control& c) : ControlView(form, c) { SetWidget(new QWidget(&form)); }

 protected:
  void SyncState(ui::Control&) override {}
};

}  // namespace

std::unique_ptr<ControlView> MakeBasicView(FormView& form, ui::Control& c) {
  if (dynamic_cast<ui::CommandButton*>(&c)) return std::make_unique<ButtonView>(form, c, ButtonWidget::Push);
  if (dynamic_cast<ui::CheckBox*>(&c)) return std::make_unique<ButtonView>(form, c, ButtonWidget::Check);
  if (dynamic_cast<ui::OptionButton*>(&c)) return std::make_unique<ButtonView>(form, c, ButtonWidget::Radio);
  if (dynamic_cast<ui::Label*>(&c)) return std::make_unique<LabelView>(form, c);
  if (dynamic_cast<ui::Frame*>(&c)) return std::make_unique<FrameView>(form, c);
  if (dynamic_cast<ui::Line*>(&c)) return std::make_unique<LineView>(form, c);
  if (dynamic_cast<ui::TabControl*>(&c)) return std::make_unique<TabView>(form, c);
  return std::make_unique<PlainView>(form, c);
}

}  // namespace desktop
