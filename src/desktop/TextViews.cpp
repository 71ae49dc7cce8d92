// Views of the text boxes: TextBox, TEdit, CalEdit (amounts, right-aligned), Calendar (a date box with a
// month calendar to pick from) and ListText (a list-reference box with its multi-column drop-down list).
//
// The edit field is a QLineEdit (a QPlainTextEdit for multi-line boxes) that shows the model's text, caret
// and selection; it never edits: keys and typed characters go to the model. The mouse goes to the model
// first and then to the field, so that a click places the caret; where the user puts the caret or
// selection with the mouse is written back to the model (SelStart / SelLength).
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTextBlock>
#include <QWheelEvent>
#include <climits>

#include "desktop/ControlView.h"
#include "desktop/FormView.h"
#include "desktop/Metrics.h"
#include "desktop/Renderer.h"
#include "desktop/Views.h"
#include "ui/Calendar.h"
#include "ui/Input.h"
#include "ui/Keys.h"
#include "ui/ListText.h"
#include "ui/TextBox.h"

namespace desktop {
namespace {

// Positions in the model's text ("\r\n" line ends, code points) and the shown text ("\n", UTF-16).
QString Shown(const std::string& text) {
  QString s = Q(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}
int ShownIndex(const std::string& text, int modelIndex) {
  const QString s = Q(text);
  int i16 = Utf16Index(s, modelIndex);
  int crs = 0;
  for (int i = 0; i < i16 && i < s.size(); ++i)
    if (s.at(i) == '\r' && i + 1 < s.size() && s.at(i + 1) == '\n') ++crs;
  return i16 - crs;
}
int ModelIndex(const std::string& text, int shownIndex) {
  const QString s = Q(text);
  int shown = 0, i = 0;
  while (i < s.size() && shown < shownIndex) {
    if (s.at(i) == '\r' && i + 1 < s.size() && s.at(i + 1) == '\n') ++i;
    ++i, ++shown;
  }
  return CodePointIndex(s, i);
}

// The little drop-down button of the date and list-reference boxes.
class DropButton : public QWidget {
 public:
  explicit DropButton(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }
  std::function<void()> pressed;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.state |= down_ ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = rect().adjusted(3, 3, -3, -3).translated(down_ ? 1 : 0, down_ ? 1 : 0);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p, this);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    down_ = true;
    update();
    if (pressed) pressed();
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    down_ = false;
    update();
  }

 private:
  bool down_ = false;
};

// The drop-down list of a ListText: the rows' shown columns, the highlighted row, a click chooses.
class ReferList : public QWidget {
 public:
  explicit ReferList(ui::Handle box)
      : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), box_(box) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(UiFont());
  }
  ui::ListText* Box() const { return dynamic_cast<ui::ListText*>(ui::FindHandle(box_)); }

  void Sync(QWidget* anchor) {
    ui::ListText* t = Box();
    if (!t) return hide();
    setFont(anchor->font());
    cols_.clear();
    widths_.clear();
    std::vector<int> cols;
    for (const QString& piece : Q(t->ShowCols()).split(',', Qt::SkipEmptyParts)) {
      bool ok = false;
      const int col = piece.trimmed().toInt(&ok);
      if (ok && col >= 1) cols.push_back(col);
    }
    if (cols.empty()) cols.push_back(1);
    int total = 0;
    for (size_t i = 0; i < cols.size(); ++i) {
      const int tw = t->ColWidth(static_cast<int>(i));
      const int w = tw < 0 ? PxX(1400) : PxX(tw);
      if (w <= 0) continue;
      cols_.push_back(cols[i]);
      widths_.push_back(w);
      total += w;
    }
    rowHeight_ = fontMetrics().height() + 4;
    const int rows = std::min(std::max(1, t->ReferCount()), kVisibleRows);
    const int width = std::max(anchor->width(), total + 4);
    resize(width, rows * rowHeight_ + 2);
    // Keep the highlighted row in view.
    const int h = t->HighlightRow();
    if (h >= 0 && h < top_) top_ = h;
    if (h >= top_ + kVisibleRows) top_ = h - kVisibleRows + 1;
    top_ = std::clamp(top_, 0, std::max(0, t->ReferCount() - kVisibleRows));
    move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    if (isHidden()) show();
    raise();
    update();
  }

 protected:
  static constexpr int kVisibleRows = 10;
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(ui::vbWindowBackground));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    ui::ListText* t = Box();
    if (!t) return;
    for (int r = top_; r < t->ReferCount() && r < top_ + kVisibleRows; ++r) {
      const QRect line(1, 1 + (r - top_) * rowHeight_, width() - 2, rowHeight_);
      const bool hot = r == t->HighlightRow();
      if (hot) p.fillRect(line, ToQColor(ui::vbHighlight));
      p.setPen(hot ? ToQColor(ui::vbHighlightText) : ToQColor(ui::vbWindowText));
      int x = line.left() + 3;
      for (size_t i = 0; i < cols_.size(); ++i) {
        const QRect cell(x, line.top(), widths_[i] - 6, line.height());
        p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, Q(t->ReferText(r, cols_[i])));
        x += widths_[i];
      }
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    ui::ListText* t = Box();
    if (!t || e->button() != Qt::LeftButton) return;
    const int row = top_ + (e->position().toPoint().y() - 1) / std::max(1, rowHeight_);
    if (row >= 0 && row < t->ReferCount()) {
      t->ChooseRow(row);
      if (Renderer* r = Renderer::Instance()) r->SyncAll();
    }
  }
  void wheelEvent(QWheelEvent* e) override {
    top_ -= e->angleDelta().y() / 120 * 3;
    update();
  }

 private:
  ui::Handle box_;
  std::vector<int> cols_, widths_;
  int rowHeight_ = 18, top_ = 0;
};

class TextView : public ControlView {
 public:
  TextView(FormView& form, ui::TextBox& t, bool dropButton) : ControlView(form, t) {
    box_ = new QWidget(&form);
    auto* layout = new QHBoxLayout(box_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (t.MultiLine()) {
      multi_ = new QPlainTextEdit(box_);
      multi_->setTabChangesFocus(false);
      multi_->setUndoRedoEnabled(false);
      multi_->setAcceptDrops(false);
      multi_->setLineWrapMode(t.ScrollBars() & 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
      layout->addWidget(multi_);
      box_->setFocusProxy(multi_);
      QObject::connect(multi_, &QPlainTextEdit::cursorPositionChanged, this, [this] { CaretFromWidget(); });
      QObject::connect(multi_, &QPlainTextEdit::selectionChanged, this, [this] { CaretFromWidget(); });
    } else {
      line_ = new QLineEdit(box_);
      line_->setDragEnabled(false);
      line_->setAcceptDrops(false);
      line_->setMaxLength(32767);
      layout->addWidget(line_);
      box_->setFocusProxy(line_);
      QObject::connect(line_, &QLineEdit::cursorPositionChanged, this, [this] { CaretFromWidget(); });
      QObject::connect(line_, &QLineEdit::selectionChanged, this, [this] { CaretFromWidget(); });
    }
    if (dropButton) {
      drop_ = new DropButton(box_);
      layout->addWidget(drop_);
      drop_->pressed = [this] { DropPressed(); };
    }
    SetWidget(box_);
    if (line_) Watch(line_);
    if (multi_) {
      Watch(multi_);
      Watch(multi_->viewport());
    }
  }
  ~TextView() override { delete popup_; }
  void WindowHidden() override {
    if (popup_) popup_->hide();
  }

 protected:
  QWidget* Field() const { return line_ ? static_cast<QWidget*>(line_) : multi_; }

  void SyncState(ui::Control& c) override {
    auto& t = static_cast<ui::TextBox&>(c);
    QWidget* field = Field();
    QPalette pal = field->palette();
    const QColor base = ToQColor(t.BackColor()), text = ToQColor(t.ForeColor());
    // Only the active and inactive groups: a disabled box keeps the style's grey.
    if (pal.color(QPalette::Active, QPalette::Base) != base || pal.color(QPalette::Active, QPalette::Text) != text) {
      for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Base, base);
        pal.setColor(g, QPalette::Text, text);
      }
      field->setPalette(pal);
    }
    if (drop_) drop_->setFixedWidth(std::min(PxX(255) + 1, std::max(0, box_->width() / 2)));
    if (line_) SyncLine(t);
    if (multi_) SyncMulti(t);
    if (auto* lt = dynamic_cast<ui::ListText*>(&t)) SyncReferList(*lt);
  }

  void SyncLine(ui::TextBox& t) {
    const QString text = Q(t.Text());
    if (line_->text() != text) line_->setText(text);
    const QLineEdit::EchoMode echo = t.PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password;
    if (line_->echoMode() != echo) line_->setEchoMode(echo);
    const Qt::Alignment align =
        (t.Alignment() == ui::vbRightJustify ? Qt::AlignRight : t.Alignment() == ui::vbCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
        Qt::AlignVCenter;
    if (line_->alignment() != align) line_->setAlignment(align);
    if (line_->isReadOnly() != t.Locked()) line_->setReadOnly(t.Locked());
    if (line_->hasFrame() != (t.BorderStyle() != 0)) line_->setFrame(t.BorderStyle() != 0);
    const int start = Utf16Index(text, t.SelStart());
    const int end = Utf16Index(text, t.SelStart() + t.SelLength());
    if (end == start) {
      if (line_->hasSelectedText() || line_->cursorPosition() != start) line_->setCursorPosition(start);
    } else if (line_->selectionStart() != start || line_->selectionEnd() != end) {
      line_->setSelection(start, end - start);
    }
  }

  void SyncMulti(ui::TextBox& t) {
    const QString text = Shown(t.Text());
    if (multi_->toPlainText() != text) multi_->setPlainText(text);
    if (multi_->isReadOnly() != t.Locked()) multi_->setReadOnly(t.Locked());
    const int start = ShownIndex(t.Text(), t.SelStart());
    const int end = ShownIndex(t.Text(), t.SelStart() + t.SelLength());
    QTextCursor cur = multi_->textCursor();
    if (cur.selectionStart() != start || cur.selectionEnd() != end) {
      cur.setPosition(start);
      if (end != start) cur.setPosition(end, QTextCursor::KeepAnchor);
      multi_->setTextCursor(cur);
    }
  }

  // The user placed the caret or selected with the mouse: the model takes it.
  void CaretFromWidget() {
    if (syncing_) return;
    auto* t = dynamic_cast<ui::TextBox*>(Model());
    if (!t) return;
    int start = 0, length = 0;
    if (line_) {
      const QString text = line_->text();
      if (line_->hasSelectedText()) {
        start = CodePointIndex(text, line_->selectionStart());
        length = CodePointIndex(text, line_->selectionEnd()) - start;
      } else {
        start = CodePointIndex(text, line_->cursorPosition());
      }
    } else {
      const QTextCursor cur = multi_->textCursor();
      start = ModelIndex(t->Text(), cur.selectionStart());
      length = ModelIndex(t->Text(), cur.selectionEnd()) - start;
    }
    if (start != t->SelStart() || length != t->SelLength()) {
      t->SetSelStart(start);
      t->SetSelLength(length);
    }
  }

  bool PassMouse(QEvent::Type) const override { return true; }

  // Clipboard keys: the key goes through the pipeline as any key (handlers see Ctrl+V as KeyDown and the
  // character 22); then the text box copies, or types the clipboard's text character by character, so that
  // key filters and KeyPress handlers judge every pasted character as if typed.
  bool SpecialKey(ui::Control& c, QKeyEvent& e) override {
    if (!(e.modifiers() & Qt::ControlModifier) || (e.modifiers() & Qt::AltModifier)) return false;
    const int k = e.key();
    if (k != Qt::Key_C && k != Qt::Key_V && k != Qt::Key_X && k != Qt::Key_Insert) return false;
    auto* t = dynamic_cast<ui::TextBox*>(&c);
    if (!t) return false;
    const ui::Handle h = c.hWnd();
    RouteKey(c, e);
    t = dynamic_cast<ui::TextBox*>(ui::FindHandle(h));
    if (!t) return true;
    const bool copy = k == Qt::Key_C || (k == Qt::Key_Insert && !(e.modifiers() & Qt::ShiftModifier));
    if ((copy || k == Qt::Key_X) && t->PasswordChar().empty() && t->SelLength() > 0)
      QApplication::clipboard()->setText(Q(t->SelText()));
    if (k == Qt::Key_X && t->SelLength() > 0 && !t->Locked()) ui::Input::PressKey(*t, ui::vbKeyDelete);
    if (k == Qt::Key_V && !t->Locked()) {
      for (char32_t ch : QApplication::clipboard()->text().toUcs4()) {
        auto* target = dynamic_cast<ui::TextBox*>(ui::FindHandle(h));
        if (!target || !target->HasFocus()) break;
        if (ch == '\n' || ch == '\r') {
          if (!target->MultiLine()) break;
          if (ch == '\r') continue;
          ui::Input::PressKey(*target, ui::vbKeyReturn);
          continue;
        }
        if (ch >= 32) ui::Input::TypeChar(*target, static_cast<int>(ch));
      }
    }
    return true;
  }

  // ---- the drop-down button
  void DropPressed() {
    ui::Control* c = Model();
    if (!c || !c->IsShown() || !c->IsEnabled()) return;
    if (!c->HasFocus()) c->SetFocus();
    if (auto* lt = dynamic_cast<ui::ListText*>(c)) {
      lt->SetDroppedDown(!lt->DroppedDown());
    } else if (auto* cal = dynamic_cast<ui::Calendar*>(c)) {
      ShowCalendar(*cal);
      return;
    }
    if (Renderer* r = Renderer::Instance()) r->SyncAll();
  }

  void SyncReferList(ui::ListText& t) {
    const bool want = t.DroppedDown() && t.IsShown() && box_->isVisible() && box_->window()->isVisible();
    if (!want) {
      if (popup_ && !popup_->isHidden()) popup_->hide();
      return;
    }
    if (!popup_) popup_ = new ReferList(t.hWnd());
    popup_->Sync(box_);
  }

  // A month calendar to pick a date from; the chosen date is typed into the box over its whole text.
  void ShowCalendar(ui::Calendar& cal) {
    auto* popup = new QCalendarWidget(nullptr);
    popup->setWindowFlags(Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setGridVisible(true);
    popup->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    popup->setFont(box_->font());
    const QDate current = cal.IsDate() ? QDate(cal.Year(), cal.Month(), cal.Day()) : QDate::currentDate();
    popup->setSelectedDate(current);
    const ui::Handle h = cal.hWnd();
    QObject::connect(popup, &QCalendarWidget::clicked, popup, [popup, h](QDate d) {
      popup->close();
      auto* c = dynamic_cast<ui::Calendar*>(ui::FindHandle(h));
      if (!c || !c->IsShown() || !c->IsEnabled()) return;
      if (!c->HasFocus()) c->SetFocus();
      c->SetSelStart(0);
      c->SetSelLength(static_cast<int>(Q(c->Text()).toUcs4().size()));
      ui::Input::TypeText(*c, d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
      if (Renderer* r = Renderer::Instance()) r->SyncAll();
    });
    popup->adjustSize();
    popup->move(box_->mapToGlobal(QPoint(0, box_->height())));
    popup->show();
  }

 private:
  QWidget* box_ = nullptr;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  DropButton* drop_ = nullptr;
  ReferList* popup_ = nullptr;
};

}  // namespace

std::unique_ptr<ControlView> MakeTextView(FormView& form, ui::Control& c) {
  auto* t = dynamic_cast<ui::TextBox*>(&c);
  if (!t) return nullptr;
  const bool drop = dynamic_cast<ui::Calendar*>(&c) || dynamic_cast<ui::ListText*>(&c);
  return std::make_unique<TextView>(form, *t, drop);
}

}  // namespace desktop
