#include "ui/main_window.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

MainWindow::MainWindow(Platform platform) : platform_(platform) {
  // Each control found its row when it was built; here every row must have
  // found its control, in the same order, or the form is not the inventory.
  const auto rows = form_inventory();
  for (std::size_t i = 0; i < std::max(rows.size(), roll_.size()); ++i) {
    const std::string row = i < rows.size() ? rows[i].name : "(none)";
    const std::string control = i < roll_.size() ? roll_[i]->name() : "(none)";
    if (row != control) {
      throw std::logic_error("the form's control " + std::to_string(i) + " is " + control +
                             " but its inventory has " + row);
    }
  }
}

void MainWindow::end_program() {
  if (ended_) return;
  ended_ = true;
  platform_.program.end();
}

Control* MainWindow::find(const std::string& name) const {
  for (Control* control : controls()) {
    if (control->name() == name) return control;
  }
  return nullptr;
}

const std::string& MainWindow::post_line(int index) const {
  static const std::string none;
  if (index < 0 || index >= core::ItemTable::size) return none;
  return post_lines[static_cast<std::size_t>(index)];
}

void MainWindow::set_post_line(int index, std::string line) {
  if (index < 0 || index >= core::ItemTable::size) return;
  post_lines[static_cast<std::size_t>(index)] = std::move(line);
}

}  // namespace ui
