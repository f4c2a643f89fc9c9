#include "ui/main_window.h"

namespace ui {

MainWindow::MainWindow(Platform platform) : platform_(platform) {
  // Each control found its row when it was built; every row must have found
  // its control too.
  check_against_inventory(roll_);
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
