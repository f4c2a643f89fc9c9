/*
 * Builds the undo, redo and new-year actions and runs the dialogs behind the last one. The history
 * drives the first two: an observer sets their texts and enabled states from the steps it offers.
 * A trigger goes to the text box with focus if there is one, otherwise to the cash functions that
 * act on the form. The new-year flow reads the budget afresh, plans the posts and reaches
 * budget::add_new_year only after both the choice and the preview have been accepted.
 */
#include "app/history_actions.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include "budget/budget_file.h"
#include "budget/new_year.h"
#include "budget/outside_change.h"
#include "cash/take_back.h"
#include "core/cp1252.h"
#include "qt/new_year_dialog.h"
#include "qt/text_codec.h"
#include "ui/file_messages.h"

namespace app {
namespace {

// A null step means there is nothing to undo or redo, and the verb then stands alone. In a label
// "&" is doubled so that the menu shows it instead of underlining the next letter.
QString named(const QString& verb, const ui::Change* step) {
  if (!step) return verb;
  // A label is text, never a mnemonic.
  return verb + QStringLiteral(": ") + ui::qt::to_qstring(step->label).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// In a text box the keys keep their meaning there: the box's own undo of typing.
QLineEdit* text_box_with_focus() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

}  // namespace

QString undo_text(const ui::History& history) { return named(QStringLiteral("Ångra"), history.undo_step()); }
QString redo_text(const ui::History& history) { return named(QStringLiteral("Gör om"), history.redo_step()); }

void new_budget_year_with_dialogs(ui::MainWindow& form, QWidget* parent) {
  const char separator = form.decimal_separator();
  const core::LoadResult load = budget::load_budget(form);
  if (!load.ok()) {
    ui::report_file_error(form, *load.error);
    return;
  }
  // The window shows the table just read, whatever is chosen below.
  budget::show_budget_anew(form);
  // No value means that no post carries a year, which leaves nothing to copy from.
  const std::optional<int> latest = budget::latest_budget_year(form.budget_items, load.end_index, separator);
  if (!latest) {
    form.dialogs().message_box(core::w1252("Budgetfilen kronbudg har ingen post med ett årtal att kopiera."),
                               ui::MessageStyle::Warning, std::nullopt);
    return;
  }
  const std::optional<ui::qt::NewYearChoice> choice = ui::qt::ask_new_year(*latest, separator, form.holders, parent);
  if (!choice) return;
  const budget::NewYearPlan plan = budget::plan_new_year(
      form.budget_items, load.end_index, {choice->from_year, choice->holder_codes, choice->percent}, separator);
  // An empty refusal means that the plan can go ahead. It is tested before the preview, so the
  // user is not asked to confirm a plan that will be turned down.
  if (const std::string refusal = budget::new_year_refusal(plan, load.end_index); !refusal.empty()) {
    form.dialogs().message_box(refusal, ui::MessageStyle::Warning, std::nullopt);
    return;
  }
  std::vector<std::string> lines;
  for (const budget::NewYearPost& post : plan.added) lines.push_back(budget::preview_line(post));
  // With 12 posts planned for 2025 this reads "12 poster läggs till i budgetåret 2025."
  QString heading = QStringLiteral("%1 poster läggs till i budgetåret %2.").arg(plan.added.size()).arg(plan.to_year);
  if (plan.already_there > 0) {
    heading += QStringLiteral(" %1 poster finns redan där och lämnas som de är.").arg(plan.already_there);
  }
  if (!ui::qt::confirm_new_posts(heading, lines, parent)) return;
  // On false the flow stops here, so the message about added posts is shown only after
  // add_new_year has reported success.
  if (!budget::add_new_year(form, plan)) return;
  cash::show_files_anew(form);
  form.dialogs().message_box(core::w1252(std::to_string(plan.added.size()) + " poster har lagts till i budgetåret " +
                                         std::to_string(plan.to_year) + "."),
                             ui::MessageStyle::Plain, std::nullopt);
}

HistoryActions add_history_actions(ui::MainWindow& form, ui::qt::MainFrame& frame) {
  ui::MainWindow* f = &form;
  HistoryActions actions;
  actions.undo = new QAction(&frame);
  actions.undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  actions.redo = new QAction(&frame);
  actions.redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  actions.new_year = new QAction(QStringLiteral("&Nytt budgetår…"), &frame);

  QObject::connect(actions.undo, &QAction::triggered, &frame, [f] {
    // The focused box takes the command even if it has no typing to undo; the form's history is
    // then left alone.
    if (QLineEdit* box = text_box_with_focus()) return box->undo();
    cash::undo_click(*f);
  });
  QObject::connect(actions.redo, &QAction::triggered, &frame, [f] {
    if (QLineEdit* box = text_box_with_focus()) return box->redo();
    cash::redo_click(*f);
  });
  ui::qt::MainFrame* window = &frame;
  QObject::connect(actions.new_year, &QAction::triggered, &frame,
                   [f, window] { new_budget_year_with_dialogs(*f, window); });

  // The history keeps this function with bare pointers to the two actions, which belong to the
  // frame, so both must still exist whenever the history calls it.
  const auto follow = [f, undo = actions.undo, redo = actions.redo] {
    undo->setText(undo_text(f->history));
    undo->setEnabled(f->history.undo_step() != nullptr);
    redo->setText(redo_text(f->history));
    redo->setEnabled(f->history.redo_step() != nullptr);
  };
  form.history.add_observer(follow);
  // Called once by hand because the actions were created without text and would stay blank until
  // the first change in the history.
  follow();

  QMenu* edit = frame.edit_menu();
  // The first item is looked up before anything is inserted, so the menu becomes undo, redo,
  // separator, then the former items. In an empty menu `first` is null, and inserting before null
  // appends.
  const QList<QAction*> existing = edit->actions();
  QAction* first = existing.isEmpty() ? nullptr : existing.front();
  edit->insertActions(first, {actions.undo, actions.redo});
  // Apart from the items that follow; a menu shows no separator at its end.
  edit->insertSeparator(first);
  frame.file_menu()->insertAction(frame.quit_action(), actions.new_year);
  return actions;
}

}  // namespace app
