#include "app/menus.h"

#include <QAction>

#include "ui/startup.h"

namespace app {

void wire_menus(ui::qt::MainFrame& frame, ui::MainWindow& form) {
  ui::MainWindow* f = &form;
  // "Avsluta" in the menu is the Avsluta button: the same question, the same end.
  QObject::connect(frame.quit_action(), &QAction::triggered, &frame, [f] { ui::command9_click(*f); });
  for (QAction* action : {frame.overview_action(), frame.help_action(), frame.about_action()}) {
    action->setEnabled(false);
  }
}

}  // namespace app
