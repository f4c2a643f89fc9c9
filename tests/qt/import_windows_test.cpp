// The import's windows on the offscreen platform: the preview shows the
// ledger's marks and the rules' posts, a post chosen in its list reaches the
// model, the choice of columns gives what was picked, and the rules window
// refuses what the file cannot hold.

#include "qt/import_windows.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "tests/qt/qt_test_support.h"
#include "tests/support/posts.h"

namespace {

using testing_support::cp;
using Model = ui::qt::ImportPreviewModel;

// Tests the import's windows against a small made-up statement, budget and set of rules. The
// preview tests hand an ImportPreview to its window and work through the table model, where a post
// chosen for one row also reaches the other row with the same text. The window's summary and the
// registration callback show what would be registered. The choice of columns and the rules window
// are tested on their own, by changing their widgets and reading back the result.
importing::Statement swedbank_like() {
  importing::Statement statement;
  statement.bank = importing::Bank::Swedbank;
  // Amounts are whole hundredths: -12050 is shown as -120,50. The sign gives the direction, and
  // two rows share the text Espresso so that one choice can be seen to serve both.
  statement.rows = {
      {{2026, 1, 31}, cp("ICA NÄRA ÅSEDA"), -12050, 3},
      {{2026, 1, 30}, "Espresso", -3500, 4},
      {{2026, 1, 29}, "Espresso", -3500, 5},
      {{2026, 1, 25}, cp("Lön jan"), 2500000, 6},
  };
  return statement;
}

// Holds posts of both directions in 2026 and one from 2025, so that a list for a row can be seen
// to leave out the wrong direction and the wrong year.
importing::BudgetPosts budget() {
  return importing::BudgetPosts({"ut2026Familj Mat", "ut2026Tovard Fika", cp("in2026Tovard Lön"), "ut2025Familj Mat"});
}

// A decimal mark and the first row's amount as it should look with it.
struct PreviewCase {
  char separator;
  const char* amount;
};

class PreviewWindow : public ::testing::TestWithParam<PreviewCase> {
 protected:
  // The application must exist before a test builds its window.
  PreviewWindow() { testing_support::qt_application(); }

  // The first row imported before; ICA and Lön have rules.
  std::unique_ptr<importing::ImportPreview> preview() {
    importing::Ledger ledger;
    // The ledger knows a row by a key made from the statement's rows. Entering the first key marks
    // the ICA row as imported and leaves the other three new.
    ledger.insert(importing::row_keys(swedbank_like().rows)[0]);
    // The rules are written in another case than the statement: "ica" must match ICA NÄRA ÅSEDA,
    // and "LÖN" must match Lön jan, where the letter ö has to be folded too.
    return std::make_unique<importing::ImportPreview>(
        swedbank_like(), std::vector<importing::Rule>{{"ica", "utFamilj Mat"}, {cp("LÖN"), cp("inTovard Lön")}},
        ledger, budget());
  }
};

TEST_P(PreviewWindow, MarksTheRowsImportedBeforeAndShowsEachRowsPost) {
  int registrations = 0;
  // The window takes over the preview, so the test reaches it afterwards only through the window
  // and its model.
  ui::qt::ImportPreviewWindow window(preview(), "utdrag.csv", GetParam().separator,
                                     [&](importing::ImportPreview&) {
                                       ++registrations;
                                       return ui::qt::RegistrationReply{false, "2 poster har registrerats i kronkass."};
                                     });
  Model& model = window.model();
  ASSERT_EQ(model.rowCount(), 4);
  // Reads a cell the way the table view does, by index and role, so the checks cover what is
  // shown.
  auto cell = [&](int row, int column, int role = Qt::DisplayRole) { return model.data(model.index(row, column), role); };

  // Imported before: marked, unticked, and its tick cannot be set.
  EXPECT_EQ(cell(0, Model::Remark).toString(), QStringLiteral("Importerad tidigare"));
  EXPECT_EQ(cell(0, Model::Tick, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
  EXPECT_FALSE(model.flags(model.index(0, Model::Tick)) & Qt::ItemIsUserCheckable);
  EXPECT_TRUE(cell(0, Model::Tick, Qt::BackgroundRole).isValid());
  // A row imported before still shows the post its rule gives, though it cannot be ticked.
  EXPECT_EQ(cell(0, Model::Post).toString(), QStringLiteral("Familj Mat"));
  EXPECT_EQ(cell(0, Model::Amount).toString(), QString::fromLatin1(GetParam().amount));
  EXPECT_EQ(cell(0, Model::Text).toString(), QStringLiteral("ICA NÄRA ÅSEDA"));

  // New rows are ticked; one without a rule says so.
  for (int row = 1; row < 4; ++row) {
    EXPECT_EQ(cell(row, Model::Tick, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked) << row;
    EXPECT_TRUE(model.flags(model.index(row, Model::Tick)) & Qt::ItemIsUserCheckable) << row;
  }
  EXPECT_EQ(cell(1, Model::Post).toString(), QStringLiteral("(ingen post)"));
  EXPECT_EQ(cell(1, Model::Remark).toString(), QStringLiteral("Ingen regel: välj post"));
  EXPECT_EQ(cell(3, Model::Post).toString(), QStringLiteral("Tovard Lön"));
  // Three rows are ticked, but the two Espresso rows have no post yet, so only the salary counts.
  EXPECT_EQ(window.summary(), QStringLiteral("1 rad registreras."));

  // A post chosen for one Espresso becomes the rule: the other takes it too.
  ASSERT_TRUE(model.setData(model.index(1, Model::Post), QStringLiteral("utTovard Fika"), Qt::EditRole));
  EXPECT_EQ(cell(2, Model::Post).toString(), QStringLiteral("Tovard Fika"));
  // Both Espresso rows have a post now: 1 + 2 = 3.
  EXPECT_EQ(window.summary(), QStringLiteral("3 rader registreras."));
  // A post of the wrong direction is no choice.
  EXPECT_FALSE(model.setData(model.index(3, Model::Post), QStringLiteral("utFamilj Mat"), Qt::EditRole));
  EXPECT_EQ(cell(3, Model::Post).toString(), QStringLiteral("Tovard Lön"));

  // Unticking the salary leaves the two Espresso rows.
  ASSERT_TRUE(model.setData(model.index(3, Model::Tick), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_EQ(window.summary(), QStringLiteral("2 rader registreras."));
  // The registration's reply is told in a box over the preview.
  QString told;
  // Set before the click, because the message box holds click() until it is closed. The timer
  // fires inside the box's own loop, reads the text and closes it.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      told = box->text();
      box->close();
    }
  });
  window.register_button().click();
  EXPECT_EQ(registrations, 1);
  EXPECT_EQ(told, QStringLiteral("2 poster har registrerats i kronkass."));
}

INSTANTIATE_TEST_SUITE_P(Separators, PreviewWindow,
                         ::testing::Values(PreviewCase{',', "-120,50"}, PreviewCase{'.', "-120.50"}));

TEST(PreviewPostList, OffersTheYearsPostsOfTheRowsDirection) {
  testing_support::qt_application();
  // Without rules or a ledger every row starts new and without a post.
  auto preview = std::make_unique<importing::ImportPreview>(swedbank_like(), std::vector<importing::Rule>{},
                                                            importing::Ledger{}, budget());
  ui::qt::ImportPreviewWindow window(std::move(preview), "utdrag.csv", ',',
                                     [](importing::ImportPreview&) { return ui::qt::RegistrationReply{}; });
  window.show();
  QTableView& table = window.table();
  const QModelIndex post = window.model().index(1, Model::Post);
  table.setCurrentIndex(post);
  // Opens the cell's editor, which the view creates as a child of its own; that is why the list
  // can be found under the table below.
  table.edit(post);
  auto* list = table.findChild<QComboBox*>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);  // money out in 2026: not the 2025 post, not Lön
  EXPECT_EQ(list->itemText(0), QStringLiteral("Familj Mat"));
  EXPECT_EQ(list->itemText(1), QStringLiteral("Tovard Fika"));
  list->setCurrentIndex(1);
  // Setting the index in code does not emit activated, which Qt keeps for a choice by the user, so
  // the test sends it itself.
  emit list->activated(1);
  // Row 2 is the other Espresso, not the row edited: the choice went through the model as a rule.
  EXPECT_EQ(window.model().data(window.model().index(2, Model::Post), Qt::DisplayRole).toString(),
            QStringLiteral("Tovard Fika"));
  // Two rows took the post, but only one rule was made.
  EXPECT_EQ(window.model().preview().rule_changes().size(), 1u);
}

TEST(ColumnChoice, GivesTheColumnsPickedBelowTheGuessedHeader) {
  testing_support::qt_application();
  importing::Grid grid;
  grid.rows = {{1, {{"Kontoutdrag"}}}, {2, {{"Datum"}, {"Beskrivning"}, {"Saldo"}, {"Belopp"}}},
               {3, {{"2026-01-05"}, {"Hyra"}, {"9 000,00"}, {"-6 500,00"}}}};
  importing::ColumnChoice guess;
  // Counts from 0 in the grid's rows, so 1 is the row numbered 2, the one with the column names.
  guess.header_row = 1;
  guess.text_column = 1;
  // A wrong guess on purpose: column 2 is the balance, and the test moves it to the amount.
  guess.amount_column = 2;
  ui::qt::ColumnChoiceDialog dialog(grid, guess);
  auto* amount = dialog.findChild<QComboBox*>(QStringLiteral("AmountColumn"));
  ASSERT_NE(amount, nullptr);
  // The list shows column numbers from 1, so index 3 reads "Kolumn 4".
  EXPECT_EQ(amount->itemText(3), QStringLiteral("Kolumn 4: Belopp"));
  EXPECT_EQ(amount->currentIndex(), 2);
  amount->setCurrentIndex(3);
  const importing::ColumnChoice choice = dialog.choice();
  EXPECT_EQ(choice.header_row, 1u);
  // The columns that were not touched keep the guess; only the amount moves from 2 to 3.
  EXPECT_EQ(choice.date_column, 0u);
  EXPECT_EQ(choice.text_column, 1u);
  EXPECT_EQ(choice.amount_column, 3u);
  auto* sample = dialog.findChild<QTableWidget*>(QStringLiteral("ColumnSample"));
  ASSERT_NE(sample, nullptr);
  ASSERT_EQ(sample->rowCount(), 1);  // the rows below the header
  EXPECT_EQ(sample->item(0, 3)->text(), QStringLiteral("-6 500,00"));
}

TEST(RulesWindow, ChangesAndRemovalsReachTheSaveAndBadLinesAreRefused) {
  testing_support::qt_application();
  std::vector<std::vector<importing::Rule>> saved;
  ui::qt::ImportRulesWindow window({{"ICA", "utFamilj Mat"}, {"Espresso", "utTovard Fika"}, {"SL", "utFamilj Resor"}},
                                   [&](const std::vector<importing::Rule>& rules) -> std::optional<std::string> {
                                     saved.push_back(rules);
                                     return std::nullopt;
                                   });
  QTableWidget& table = window.table();
  table.item(0, 1)->setText(QStringLiteral("utFamilj Storhandel"));
  // Removing Espresso moves SL up to row 1, which the lines below rely on.
  table.removeRow(1);
  std::string why;
  // Reads the rules from the table as it stands. On a bad line it gives nothing and puts the
  // reason in why.
  const auto rules = window.rules_shown(why);
  ASSERT_TRUE(rules) << why;
  EXPECT_EQ(*rules, (std::vector<importing::Rule>{{"ICA", "utFamilj Storhandel"}, {"SL", "utFamilj Resor"}}));

  // Three posts that must be refused: one without a direction, one with quotation marks and one
  // with nothing after the direction.
  for (const QString& post : {QStringLiteral("Familj Mat"), QStringLiteral("ut\"Mat\""), QStringLiteral("ut")}) {
    table.item(1, 1)->setText(post);
    EXPECT_FALSE(window.rules_shown(why)) << post.toStdString();
    // The message counts from 1, so table row 1 is "Regel 2".
    EXPECT_NE(why.find("Regel 2"), std::string::npos);
  }
  // The good post is put back first, so that the blank text is the only thing left to refuse.
  table.item(1, 1)->setText(QStringLiteral("utFamilj Resor"));
  table.item(1, 0)->setText(QStringLiteral("  "));
  EXPECT_FALSE(window.rules_shown(why));
  // Reading the rules, whether good or bad, does not save them.
  EXPECT_TRUE(saved.empty());
}

}  // namespace
