#pragma once
// "Arkiv > Flytta till arkivet…": moves the cash posts of closed years out of
// kronkass into the archive, after the dialog has said what moves.

#include <QAction>

#include "ui/main_window.h"

class QMenu;
class QWidget;

namespace app {

// The action, owned by `parent`, put into `file_menu` before `before` (the
// quit item) when a menu is given.
QAction* add_archive_action(ui::MainWindow& form, QWidget* parent, QMenu* file_menu, QAction* before);

}  // namespace app
