// Views of the combo box (a QComboBox showing the model's items, choice and text; choosing from its
// drop-down list is the user's ChooseItem) and the list box (painted from the model: items, selection,
// top item; a scroll bar when the items do not fit).
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <qdrawutil.h>

#include "desktop/ControlView.h"
#include "desktop/FormView.h"
#include "desktop/Metrics.h"
#include "desktop/Renderer.h"
#include "desktop/Views.h"
#include "ui/ComboBox.h"
#include "ui/Input.h"
#include "ui/ListBox.h"

namespace desktop {
namespace {

void SyncAll() {
  if (Renderer* r = Renderer::Instance()) r->SyncAll();
}

// ---------------------------------------------------------------- combo boxes

class ComboView : public ControlView {
 public:
  ComboView(FormView& form, ui::ComboBox& c) : ControlView(form, c) {
    combo_ = new QComboBox(&form);
    combo_->setEditable(c.Style() != ui::vbComboDropdownList);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setMaxVisibleItems(12);
    SetWidget(combo_);
    WatchEdit();
    QObject::connect(combo_, &QComboBox::activated, this, [this](int index) {
      if (syncing_) return;
      if (auto* m = dynamic_cast<ui::ComboBox*>(Model()); m && m->IsShown() && m->IsEnabled() && !m->Locked()) {
        m->ChooseItem(index);
        Touch();  // the list shows the model's choice again, also when a handler undid it
        SyncAll();
      }
    });
    // F4 and Alt+Down open the list (the model raises DropDown).
    dropId_ = c.DropDown.Connect([this] {
      if (combo_ && combo_->isVisible()) combo_->showPopup();
    });
  }
  ~ComboView() override {
    if (auto* m = dynamic_cast<ui::ComboBox*>(Model())) m->DropDown.Disconnect(dropId_);
  }

 protected:
  void WatchEdit() {
    if (QLineEdit* e = combo_->lineEdit()) {
      Watch(e);
      e->setDragEnabled(false);
      e->setAcceptDrops(false);
      QObject::connect(e, &QLineEdit::cursorPositionChanged, this, [this] { CaretFromWidget(); });
      QObject::connect(e, &QLineEdit::selectionChanged, this, [this] { CaretFromWidget(); });
    }
  }
  void SyncState(ui::Control& c) override {
    auto& m = static_cast<ui::ComboBox&>(c);
    const bool editable = m.Style() != ui::vbComboDropdownList;
    if (combo_->isEditable() != editable) {
      combo_->setEditable(editable);
      WatchEdit();
    }
    bool same = combo_->count() == m.ListCount();
    for (int i = 0; same && i < m.ListCount(); ++i) same = combo_->itemText(i) == Q(m.List(i));
    if (!same) {
      combo_->clear();
      for (int i = 0; i < m.ListCount(); ++i) combo_->addItem(Q(m.List(i)));
    }
    if (combo_->currentIndex() != m.ListIndex()) combo_->setCurrentIndex(m.ListIndex());
    if (QLineEdit* e = combo_->lineEdit()) {
      const QString text = Q(m.Text());
      if (e->text() != text) e->setText(text);
      const int start = Utf16Index(text, m.SelStart()), end = Utf16Index(text, m.SelStart() + m.SelLength());
      if (end == start) {
        if (e->hasSelectedText() || e->cursorPosition() != start) e->setCursorPosition(start);
      } else if (e->selectionStart() != start || e->selectionEnd() != end) {
        e->setSelection(start, end - start);
      }
    }
  }
  void CaretFromWidget() {
    if (syncing_) return;
    auto* m = dynamic_cast<ui::ComboBox*>(Model());
    QLineEdit* e = combo_->lineEdit();
    if (!m || !e) return;
    const QString text = e->text();
    int start = CodePointIndex(text, e->hasSelectedText() ? e->selectionStart() : e->cursorPosition());
    int length = e->hasSelectedText() ? CodePointIndex(text, e->selectionEnd()) - start : 0;
    if (start != m->SelStart() || length != m->SelLength()) {
      m->SetSelStart(start);
      m->SetSelLength(length);
    }
  }
  // A press opens the list (or places the caret in the edit field).
  bool PassMouse(QEvent::Type t) const override { return t != QEvent::Wheel; }

 private:
  QComboBox* combo_;
  int dropId_ = 0;
};

// ---------------------------------------------------------------- list boxes

class ListWidget : public QWidget {
 public:
  ListWidget(QWidget* parent, ui::Handle box) : QWidget(parent), box_(box) {
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->hide();
    QObject::connect(bar_, &QScrollBar::valueChanged, this, [this](int v) {
      if (syncing_) return;
      if (auto* b = Box(); b && b->IsEnabled()) {
        b->SetTopIndex(v);
        SyncAll();
        if (ui::ListBox* now = Box()) Sync(*now);  // the bar shows the model's top item
      }
    });
  }
  ui::ListBox* Box() const { return dynamic_cast<ui::ListBox*>(ui::FindHandle(box_)); }
  QScrollBar* Bar() const { return bar_; }
  void Sync(ui::ListBox& b) {
    syncing_ = true;
    const int itemPx = std::max(1, PxY(b.ItemHeight()));
    const int page = std::max(1, (height() - 4) / itemPx);
    const bool needBar = b.ListCount() > page;
    if (needBar) {
      bar_->setGeometry(width() - 2 - 16, 2, 16, height() - 4);
      bar_->setRange(0, std::max(0, b.ListCount() - page));
      bar_->setPageStep(page);
      bar_->setValue(b.TopIndex());
    }
    if (bar_->isHidden() == needBar) bar_->setVisible(needBar);
    syncing_ = false;
    update();
  }
  // The model's client coordinates start inside the border.
  static constexpr int kBorder = 2;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    ui::ListBox* b = Box();
    const QColor back = ToQColor(ui::vbWindowBackground);
    p.fillRect(rect(), isEnabled() ? back : palette().color(QPalette::Window));
    qDrawWinPanel(&p, rect(), palette(), true);
    if (!b) return;
    const int itemPx = std::max(1, PxY(b->ItemHeight()));
    const int right = width() - kBorder - (bar_->isVisible() ? bar_->width() : 0);
    p.setClipRect(QRect(kBorder, kBorder, right - kBorder, height() - 2 * kBorder));
    const bool focused = b->HasFocus();
    for (int i = b->TopIndex(), y = kBorder; i < b->ListCount() && y < height() - kBorder; ++i, y += itemPx) {
      const QRect r(kBorder, y, right - kBorder, itemPx);
      const bool sel = b->Selected(i) || (b->MultiSelect() == ui::vbMultiSelectNone && i == b->ListIndex());
      if (sel) p.fillRect(r, ToQColor(ui::vbHighlight));
      p.setPen(sel ? ToQColor(ui::vbHighlightText)
                   : (isEnabled() ? ToQColor(ui::vbWindowText) : palette().color(QPalette::Disabled, QPalette::Text)));
      p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, Q(b->List(i)));
      if (focused && i == b->ListIndex()) {
        p.setPen(QPen(sel ? ToQColor(ui::vbHighlightText) : Qt::black, 1, Qt::DotLine));
        p.drawRect(r.adjusted(0, 0, -1, -1));
      }
    }
  }

 private:
  ui::Handle box_;
  QScrollBar* bar_;
  bool syncing_ = false;
};

class ListView : public ControlView {
 public:
  ListView(FormView& form, ui::ListBox& b) : ControlView(form, b) {
    list_ = new ListWidget(&form, b.hWnd());
    SetWidget(list_);
  }

 protected:
  QPoint ClientOrigin() const override { return {ListWidget::kBorder, ListWidget::kBorder}; }
  void SyncState(ui::Control& c) override { list_->Sync(static_cast<ui::ListBox&>(c)); }

 private:
  ListWidget* list_;
};

}  // namespace

std::unique_ptr<ControlView> MakeListView(FormView& form, ui::Control& c) {
  if (auto* combo = dynamic_cast<ui::ComboBox*>(&c)) return std::make_unique<ComboView>(form, *combo);
  if (auto* list = dynamic_cast<ui::ListBox*>(&c)) return std::make_unique<ListView>(form, *list);
  return nullptr;
}

}  // namespace desktop
