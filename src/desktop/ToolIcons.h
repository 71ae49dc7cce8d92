// ToolIcons: the pictures of the main window's tool buttons, drawn by the program (no picture files).
#pragma once
#include <QIcon>
#include <string>

namespace desktop {

// The icon of a tool button by its key ("New", "Edit", "Delete", "Filter", "Column", "Print", "Refresh",
// "PrintSetup", "Exit"); an empty icon for any other key.
QIcon ToolIcon(const std::string& key);

}  // namespace desktop
