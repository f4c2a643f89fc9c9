/*
 * Builds the menus around the form's view and sizes the window so that the view keeps its full
 * client area under the menu bar. Items that come into "Arkiv" and "Redigera" later are noticed by
 * an event filter on those two menus. It shows "Redigera" only while it has items and moves the
 * separator back above "Avsluta", whoever adds the item.
 */
#include "qt/main_frame.h"

#include <QAction>
#include <QActionEvent>
#include <QMenu>
#include <QMenuBar>

#include "qt/view_widgets.h"

namespace ui::qt {

MainFrame::MainFrame(MainWindow& form, QWidget* parent) : QMainWindow(parent) {
  view_ = new MainView(form, this);
  setCentralWidget(view_);
  setWindowTitle(view_->windowTitle());
  setWindowIcon(view_->windowIcon());

  QMenuBar* bar = menuBar();
  // The menu bar speaks in the window's own typeface, at the toolkit's usual
  // size: the window then needs one font file to show, not two.
  QFont menu_font = layout_font(bar->font());
  menu_font.setPixelSize(12);
  bar->setFont(menu_font);
  file_menu_ = bar->addMenu(QStringLiteral("&Arkiv"));
  quit_separator_ = file_menu_->addSeparator();
  quit_action_ = file_menu_->addAction(QStringLiteral("&Avsluta"));
  quit_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  quit_action_->setMenuRole(QAction::QuitRole);
  // Installed after the separator and "Avsluta" are in place, so the filter never runs while
  // either is still null.
  file_menu_->installEventFilter(this);

  edit_menu_ = bar->addMenu(QStringLiteral("&Redigera"));
  edit_menu_->menuAction()->setVisible(false);
  edit_menu_->installEventFilter(this);

  view_menu_ = bar->addMenu(QStringLiteral("&Visa"));
  overview_action_ = view_menu_->addAction(QStringLiteral("&Årsöversikt…"));

  help_menu_ = bar->addMenu(QStringLiteral("&Hjälp"));
  help_action_ = help_menu_->addAction(QStringLiteral("&Hjälp om Kronvakt"));
  help_action_->setShortcut(QKeySequence(Qt::Key_F1));
  about_action_ = help_menu_->addAction(QStringLiteral("&Om Kronvakt"));
  about_action_->setMenuRole(QAction::AboutRole);

  // Last, because the bar's size hint depends on its font and titles.
  fit_client_area();
}

int MainFrame::menu_bar_height() const { return menuBar()->sizeHint().height(); }

void MainFrame::fit_client_area() {
  resize(client_width, client_height + menu_bar_height());
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
  const bool added = event->type() == QEvent::ActionAdded;
  const bool removed = event->type() == QEvent::ActionRemoved;
  if ((added || removed) && watched == edit_menu_) {
    // The removed action may still be listed while the event is delivered.
    const auto* change = static_cast<QActionEvent*>(event);
    bool has_items = false;
    for (QAction* action : edit_menu_->actions()) {
      if (!(removed && action == change->action())) has_items = true;
    }
    edit_menu_->menuAction()->setVisible(has_items);
  }
  // Putting the separator back raises ActionAdded too; skipping that one keeps the filter from
  // calling itself again.
  if (added && watched == file_menu_) {
    const auto* change = static_cast<QActionEvent*>(event);
    if (change->action() != quit_separator_) keep_quit_separator();
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainFrame::arrange_file_menu(const QList<QList<QAction*>>& groups) {
  // All are taken out first, so the new order does not depend on where they stood. With X already
  // there, the groups {A, B}, {} and {C} give X, A, B, separator, C, separator, "Avsluta".
  for (const QList<QAction*>& group : groups) {
    for (QAction* action : group) file_menu_->removeAction(action);
  }
  bool first = true;
  for (const QList<QAction*>& group : groups) {
    if (group.isEmpty()) continue;
    if (!first) file_menu_->insertSeparator(quit_separator_);
    first = false;
    file_menu_->insertActions(quit_separator_, group);
  }
}

// Items put in just before "Avsluta" still stand above the separator.
void MainFrame::keep_quit_separator() {
  const QList<QAction*> actions = file_menu_->actions();
  const qsizetype quit = actions.indexOf(quit_action_);
  if (quit > 0 && actions.at(quit - 1) == quit_separator_) return;
  // An item inserted before "Avsluta" gives separator, X, "Avsluta"; this turns it into X,
  // separator, "Avsluta".
  file_menu_->removeAction(quit_separator_);
  file_menu_->insertAction(quit_action_, quit_separator_);
}

}  // namespace ui::qt
