#pragma once
// The menu items that change the data files as a whole: "Redigera > Ångra"
// and "Gör om", which name the step they take back or make again, and
// "Arkiv > Nytt budgetår…".

#include <QString>

#include "qt/main_frame.h"
#include "ui/history.h"
#include "ui/main_window.h"

class QAction;
class QWidget;

namespace app {

struct HistoryActions {
  QAction* undo = nullptr;      // Ctrl+Z
  QAction* redo = nullptr;      // Ctrl+Shift+Z, Ctrl+Y
  QAction* new_year = nullptr;  // "Nytt budgetår…"
};

// Puts undo and redo first in the edit menu, the new year before "Avsluta",
// and keeps the two items' texts and states with the form's history.
HistoryActions add_history_actions(ui::MainWindow& form, ui::qt::MainFrame& frame);

// "Ångra: Ta bort budgetposten …", or "Ångra" with nothing to take back.
QString undo_text(const ui::History& history);
QString redo_text(const ui::History& history);

// The flow behind "Nytt budgetår…": the choice, the list of what will be
// added, then one save.
void new_budget_year_with_dialogs(ui::MainWindow& form, QWidget* parent);

}  // namespace app
