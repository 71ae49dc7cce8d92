// TabControl: a tab strip with pages. Tab is the current page; setting it raises Click(previousTab) when it
// changes. Controls assigned to a page (SetControlPage) show only while that page is current; the focus
// leaves a control whose page is left.
#pragma once
#include <unordered_map>
#include <vector>

#include "ui/Control.h"

namespace ui {

class TabControl : public Control {
 public:
  TabControl(Form* owner, std::string name, int index = -1);
  std::string_view TypeName() const override { return "TabControl"; }

  int Tabs() const { return static_cast<int>(tabs_.size()); }
  void SetTabs(int n);
  int Tab() const { return tab_; }
  void SetTab(int tab);  // raises Click(previousTab) when it changes
  const std::string& TabCaption(int tab) const;
  void SetTabCaption(int tab, std::string caption);
  bool TabEnabled(int tab) const;
  void SetTabEnabled(int tab, bool v);
  bool TabVisible(int tab) const;
  void SetTabVisible(int tab, bool v);
  // The current tab's caption.
  const std::string& Caption() const { return TabCaption(tab_); }
  int TabHeight() const { return tabHeight_; }  // twips of the tab strip
  void SetTabHeight(int h) { Assign(tabHeight_, h); }
  int TabsPerRow() const { return tabsPerRow_; }
  void SetTabsPerRow(int n) { Assign(tabsPerRow_, n); }

  // Puts a control on a page: its container becomes this tab control. page -1 = on every page.
  void SetControlPage(Control& control, int page);
  // The page a control is on (-1: not on a page).
  int ControlPage(const Control& control) const;

  // The user clicked a tab: selects it when it is enabled and visible. Returns whether it did.
  bool ClickTab(int tab);

  // Hides Control::Click: a tab control's Click tells the previous tab.
  Event<int> Click;

 protected:
  bool ChildShown(const Control& child) const override;
  void DefaultKeyDown(int keyCode, int shift) override;
  void UserClick() override {}

 private:
  struct TabRec {
    std::string caption;
    bool enabled = true, visible = true;
  };
  std::vector<TabRec> tabs_;
  int tab_ = 0, tabHeight_ = 300, tabsPerRow_ = 3;
  std::unordered_map<const Control*, int> pages_;
};

}  // namespace ui
