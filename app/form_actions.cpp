/*
 * Adds three items to the edit menu and runs the form behind each of them. Each flow first needs
 * budget::open_post_browser to succeed, then fills a modal dialog from what the window shows, and
 * passes the entry on only when the dialog is accepted. Storing is left to the budget and cash
 * functions called last.
 */
#include "app/form_actions.h"

#include <QAction>
#include <QMenu>

#include "budget/post_browser.h"
#include "budget/post_editing.h"
#include "cash/registration.h"
#include "core/conversions.h"
#include "core/cp1252.h"
#include "qt/budget_post_form.h"
#include "qt/cash_post_form.h"
#include "qt/main_frame.h"

namespace app {
namespace {

// The budget year the window shows, for a new post.
int shown_budget_year(const ui::MainWindow& form) {
  const double year = core::leading_number(form.byear.caption(), form.decimal_separator());
  // A caption whose number falls outside the form's range of years gives way to the value of
  // HScroll1.
  if (year < ui::first_form_year || year > ui::last_form_year) return form.HScroll1.value();
  return static_cast<int>(year);
}

}  // namespace

void open_new_budget_post_form(ui::MainWindow& form, QWidget* parent) {
  if (!budget::open_post_browser(form)) return;
  ui::BudgetPostEntry entry;
  entry.year = shown_budget_year(form);
  ui::qt::BudgetPostForm dialog(QStringLiteral("Ny budgetpost"), entry, form.decimal_separator(), form.holders,
                                parent);
  if (dialog.exec() != QDialog::Accepted) return;
  budget::add_post_from_form(form, dialog.entry());
}

void open_change_budget_post_form(ui::MainWindow& form, QWidget* parent) {
  if (!budget::open_post_browser(form)) return;
  // A post takes two neighbouring items, so post 3 is read from items 6 and 7.
  const int s = 2 * form.HScroll2.value();
  const ui::BudgetPostEntry entry = ui::budget_entry_from_post(form.budget_items.at(s), form.budget_items.at(s + 1),
                                                               shown_budget_year(form), form.holders);
  ui::qt::BudgetPostForm dialog(QStringLiteral("Ändra budgetposten"), entry, form.decimal_separator(), form.holders,
                                parent);
  if (dialog.exec() != QDialog::Accepted) return;
  budget::replace_post_from_form(form, dialog.entry());
}

void open_cash_post_form(ui::MainWindow& form, QWidget* parent) {
  if (!budget::open_post_browser(form)) return;
  std::vector<ui::PostChoice> posts = budget::budget_year_posts(form);
  if (posts.empty()) {
    form.dialogs().message_box(core::w1252("Budgetåret har inga poster att registrera kassaposter mot."),
                               ui::MessageStyle::Plain, std::nullopt);
    return;
  }
  // The dialog wants a position in `posts`, while HScroll2 holds a post number: with posts 4, 7
  // and 9 and the bar at 7, selected becomes 1. Without a match the first post is chosen.
  int selected = 0;
  for (std::size_t i = 0; i < posts.size(); ++i) {
    if (posts[i].post == form.HScroll2.value()) selected = static_cast<int>(i);
  }
  // When today's text cannot be read as a date, the form starts on 1 January of the shown year.
  const ui::FormDate today =
      ui::form_date_from_text(form.today()).value_or(ui::FormDate{shown_budget_year(form), 1, 1});
  // posts is moved away here, so `selected` has to be worked out before this line.
  ui::qt::CashPostForm dialog(std::move(posts), selected, today, form.decimal_separator(), parent);
  if (dialog.exec() != QDialog::Accepted) return;
  cash::register_from_form(form, dialog.entry());
}

void add_post_form_actions(ui::MainWindow& form, ui::qt::MainFrame& frame) {
  // The handlers keep bare pointers. The frame is the context of each connection, so they end with
  // it, but the form must live as long as the frame.
  ui::MainWindow* f = &form;
  ui::qt::MainFrame* window = &frame;
  QMenu* menu = frame.edit_menu();
  QAction* add = menu->addAction(QStringLiteral("&Ny budgetpost…"));
  QAction* change = menu->addAction(QStringLiteral("Ändra &budgetposten…"));
  QAction* cash = menu->addAction(QStringLiteral("&Registrera kassapost…"));
  menu->addSeparator();
  QObject::connect(add, &QAction::triggered, &frame, [f, window] { open_new_budget_post_form(*f, window); });
  QObject::connect(change, &QAction::triggered, &frame,
                   [f, window] { open_change_budget_post_form(*f, window); });
  QObject::connect(cash, &QAction::triggered, &frame, [f, window] { open_cash_post_form(*f, window); });
}

}  // namespace app
