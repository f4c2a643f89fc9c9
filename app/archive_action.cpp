/*
 * Builds the menu action for archiving: a trigger hands the form to cash::move_to_archive with a
 * callback that asks its question over the parent's top-level window, and `form` must outlive the
 * connection.
 */
#include "app/archive_action.h"

#include <QMenu>
#include <QWidget>

#include "cash/archive.h"
#include "qt/archive_dialog.h"

namespace app {

QAction* add_archive_action(ui::MainWindow& form, QWidget* parent, QMenu* file_menu, QAction* before) {
  auto* action = new QAction(QStringLiteral("Flytta till a&rkivet…"), parent);
  ui::MainWindow* f = &form;
  QObject::connect(action, &QAction::triggered, parent, [f, parent] {
    cash::move_to_archive(*f, [parent](const ui::ArchiveChoice& choice) {
      return ui::qt::ask_archive_move(choice, parent->window());
    });
  });
  if (file_menu) file_menu->insertAction(before, action);
  return action;
}

}  // namespace app
