// The two post forms as widgets: their fields by accessible name, what they
// show they will store, the date field's Swedish form whatever the locale,
// and a mistake that keeps the form open.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "qt/budget_post_form.h"
#include "qt/cash_post_form.h"
#include "tests/qt/qt_test_support.h"

namespace {

// Drives the budget and cash post forms the way a user would: sets values in their child widgets,
// reads back the line the form says it will store, and presses OK. field() finds a widget by its
// type and accessible name, so both are part of what is tested. press_ok() runs accept() and hands
// back the text of a box it closed, which is how a test tells a refusal from an accepted form.
template <class Widget>
Widget* field(QWidget& form, const char* name) {
  for (Widget* widget : form.findChildren<Widget*>()) {
    if (widget->accessibleName() == QString::fromUtf8(name)) return widget;
  }
  ADD_FAILURE() << "no field " << name;
  return nullptr;
}

// Presses OK with the form's own accept(), closing and recording any
// message box it shows.
std::vector<QString> press_ok(QDialog& dialog) {
  std::vector<QString> boxes;
  bool done = false;
  // accept() does not return while a message box is open, so the box is closed from a timer that
  // runs inside the box's own event loop and is queued before accept(). With no modal box up yet
  // it tries again after 10 ms. It handles one box per call: after closing one it does not start
  // the timer again.
  std::function<void()> close_box = [&] {
    if (done) return;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      QTimer::singleShot(10, close_box);
      return;
    }
    boxes.push_back(box->text());
    box->accept();
  };
  QTimer::singleShot(0, close_box);
  dialog.accept();
  done = true;
  // When accept() showed no box, the zero timer is still waiting. It runs here, sees done and
  // returns while the locals it refers to still exist.
  QApplication::processEvents();
  return boxes;
}

TEST(BudgetPostFormWidget, ShowsItsFieldsAndWhatItWillStore) {
  (void)testing_support::qt_application();
  const ui::BudgetPostEntry entry{false, 2026, 2, "Hyra", true, "8000"};
  ui::qt::BudgetPostForm form(QStringLiteral("Ändra budgetposten"), entry, '.');
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Ändra budgetposten"));
  EXPECT_EQ(field<QComboBox>(form, "Riktning")->currentText(), QStringLiteral("Utgift"));
  EXPECT_EQ(field<QSpinBox>(form, "Budgetår")->value(), 2026);
  EXPECT_EQ(field<QComboBox>(form, "Budgethållare")->currentText(), QStringLiteral("Familj"));
  EXPECT_EQ(field<QLineEdit>(form, "Benämning")->text(), QStringLiteral("Hyra"));
  EXPECT_TRUE(field<QCheckBox>(form, "Kvitto i pärmen")->isChecked());
  EXPECT_EQ(form.preview(), QStringLiteral("Sparas som: ut2026Familj Hyra p  8000"));

  field<QComboBox>(form, "Riktning")->setCurrentIndex(0);
  field<QComboBox>(form, "Budgethållare")->setCurrentIndex(1);
  field<QLineEdit>(form, "Benämning")->setText(QStringLiteral("Lön"));
  field<QCheckBox>(form, "Kvitto i pärmen")->setChecked(false);
  // The space between thousands goes away and the comma turns into the separator given to the
  // form: "1 234,50" is stored as 1234.50.
  field<QLineEdit>(form, "Summa")->setText(QStringLiteral("1 234,50"));
  EXPECT_EQ(form.preview(), QStringLiteral("Sparas som: in2026Nelma Lön  1234.50"));
  EXPECT_EQ(ui::budget_entry_description(form.entry()), core::w1252("in2026Nelma Lön"));
  // A double quote cannot be typed into the designation.
  QString quoted = QStringLiteral("a\"b");
  // validate() takes both arguments by reference, hence the named variables. The validator is
  // asked directly because setText() is not held back by it.
  int position = 0;
  EXPECT_EQ(field<QLineEdit>(form, "Benämning")->validator()->validate(quoted, position), QValidator::Invalid);
}

TEST(BudgetPostFormWidget, AMistakeIsToldAndTheFormStaysOpen) {
  (void)testing_support::qt_application();
  ui::qt::BudgetPostForm form(QStringLiteral("Ny budgetpost"), ui::BudgetPostEntry{false, 2026, 0, "", false, "100"},
                              ',');
  // Shown first, because isVisible() below would be false for a form that was never shown as well
  // as for one that closed.
  form.show();
  EXPECT_EQ(press_ok(form), std::vector<QString>{QStringLiteral("Ange en benämning")});
  EXPECT_TRUE(form.isVisible());
  EXPECT_NE(form.result(), QDialog::Accepted);

  field<QLineEdit>(form, "Benämning")->setText(QStringLiteral("Bio"));
  field<QLineEdit>(form, "Summa")->setText(QStringLiteral("hundra"));
  EXPECT_EQ(press_ok(form),
            std::vector<QString>{QStringLiteral("Summan ska vara ett belopp i kronor, till exempel 1 250,50")});
  EXPECT_TRUE(form.isVisible());

  field<QLineEdit>(form, "Summa")->setText(QStringLiteral("100"));
  EXPECT_TRUE(press_ok(form).empty());
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(CashPostFormWidget, TheDateReadsTheSwedishWayWhateverTheLocale) {
  (void)testing_support::qt_application();
  const QLocale before;
  // The form is built under a month-first locale, and the old default returns before the first
  // expectation so that later tests do not inherit it.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // The first number of a choice is the post's own, here 0 and 2, and differs from its place in
  // the box: place 1 holds post 2. entry() must give the post's number.
  const std::vector<ui::PostChoice> posts = {
      {0, core::w1252("Tovard Nöjen p  600"), core::w1252("ut2026Tovard Nöjen p"), "600"},
      {2, "Familj Hyra  8000", "ut2026Familj Hyra", "8000"}};
  ui::qt::CashPostForm form(posts, 1, {2026, 3, 15}, '.');
  QLocale::setDefault(before);

  auto* date = field<QDateEdit>(form, "Datum");
  EXPECT_EQ(date->displayFormat(), QStringLiteral("yyyy-MM-dd"));
  EXPECT_TRUE(date->calendarPopup());
  EXPECT_EQ(date->text(), QStringLiteral("2026-03-15"));
  auto* post = field<QComboBox>(form, "Budgetpost");
  EXPECT_EQ(post->currentText(), QStringLiteral("Familj Hyra  8000"));
  EXPECT_EQ(field<QLabel>(form, "Budgeterat")->text(), QStringLiteral("Budgeterat: 8000"));

  date->setDate(QDate(2026, 3, 5));
  field<QLineEdit>(form, "Summa")->setText(QStringLiteral("799,50"));
  // The year in ut2026Familj Hyra gives way to the date as month, day, year. The 5th of March
  // would reveal a swap of the two, since 05-03 is a valid date as well.
  EXPECT_EQ(form.preview(), QStringLiteral("Sparas som: ut03-05-2026Familj Hyra  799.50"));
  const ui::CashPostEntry entry = form.entry();
  EXPECT_EQ(entry.post, 2);
  EXPECT_EQ(entry.date, (ui::FormDate{2026, 3, 5}));

  post->setCurrentIndex(0);
  EXPECT_EQ(form.preview(), QStringLiteral("Sparas som: ut03-05-2026Tovard Nöjen p  799.50"));
  EXPECT_EQ(form.entry().post, 0);
}

TEST(CashPostFormWidget, ADateOfAnotherYearIsToldAndTheFormStaysOpen) {
  (void)testing_support::qt_application();
  ui::qt::CashPostForm form({{2, "Familj Hyra  8000", "ut2026Familj Hyra", "8000"}}, 0, {2026, 3, 15}, ',');
  form.show();
  // The last day of 2025 is refused and the day after it, 1 January 2026, is accepted, so the
  // limit is the year itself.
  field<QDateEdit>(form, "Datum")->setDate(QDate(2025, 12, 31));
  field<QLineEdit>(form, "Summa")->setText(QStringLiteral("100"));
  EXPECT_EQ(press_ok(form), std::vector<QString>{QStringLiteral(
                                "Datumet ligger inte i budgetpostens år 2026. Välj ett datum i 2026 eller en "
                                "budgetpost för 2025.")});
  EXPECT_TRUE(form.isVisible());
  field<QDateEdit>(form, "Datum")->setDate(QDate(2026, 1, 1));
  EXPECT_TRUE(press_ok(form).empty());
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

// A refused OK puts the focus back on the field its message is about: the
// amount when the amount cannot be read, else the form's other field. Each
// case starts with the focus on the field that should lose it.
TEST(PostFormWidgets, ARefusalFocusesTheFieldItIsAbout) {
  (void)testing_support::qt_application();
  ui::qt::BudgetPostForm budget(QStringLiteral("Ny budgetpost"), ui::BudgetPostEntry{false, 2026, 0, "", false, "100"},
                                ',');
  ui::qt::CashPostForm cash({{2, "Familj Hyra  8000", "ut2026Familj Hyra", "8000"}}, 0, {2026, 3, 15}, ',');
  budget.show();
  cash.show();
  auto* designation = field<QLineEdit>(budget, "Benämning");
  auto* budget_amount = field<QLineEdit>(budget, "Summa");
  auto* date = field<QDateEdit>(cash, "Datum");
  auto* cash_amount = field<QLineEdit>(cash, "Summa");
  struct Case {
    const char* what;
    QDialog* form;
    std::function<void()> enter;
    QWidget* focused_before;
    QWidget* focused_after;
  };
  // The cases run in order on the same two forms, so what one enters stays for the next. That is
  // why the amount cases first put back a good designation or date: the amount is then the one
  // thing wrong.
  const std::vector<Case> cases = {
      {"no designation", &budget, [&] { designation->setText(QString()); }, budget_amount, designation},
      {"binder mark in the designation", &budget, [&] { designation->setText(QStringLiteral("Bio p kort")); },
       budget_amount, designation},
      {"budget amount", &budget,
       [&] {
         designation->setText(QStringLiteral("Bio"));
         budget_amount->setText(QStringLiteral("hundra"));
       },
       designation, budget_amount},
      {"date of another year", &cash, [&] { date->setDate(QDate(2025, 12, 31)); }, cash_amount, date},
      {"cash amount", &cash,
       [&] {
         date->setDate(QDate(2026, 3, 5));
         cash_amount->setText(QStringLiteral("hundra"));
       },
       date, cash_amount},
  };
  for (const Case& c : cases) {
    c.enter();
    c.focused_before->setFocus();
    // focusWidget() gives the child a window would hand the focus to, even when that window is not
    // the active one, so both forms can be open at once.
    ASSERT_EQ(c.form->focusWidget(), c.focused_before) << c.what;
    EXPECT_EQ(press_ok(*c.form).size(), 1u) << c.what;
    EXPECT_TRUE(c.form->isVisible()) << c.what;
    EXPECT_EQ(c.form->focusWidget(), c.focused_after) << c.what;
  }
}

}  // namespace
