#include "qt/help_window.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <QAction>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>

#include "app/menus.h"
#include "app/wiring.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/fake_platform.h"
#include "qt/main_frame.h"

namespace {

struct ShownFrame {
  ShownFrame() : frame((testing_support::qt_application(), *tf)) {
    app::wire_handlers(*tf);
    app::wire_menus(frame, *tf);
    frame.show();
    frame.activateWindow();
    QApplication::processEvents();
  }
  testing_support::TestForm tf;
  ui::qt::MainFrame frame;
};

TEST(Help, F1OpensTheGuideInAWindowOfItsOwn) {
  ShownFrame f;
  ASSERT_TRUE(f.frame.findChildren<ui::qt::HelpWindow*>().isEmpty());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  QList<ui::qt::HelpWindow*> opened = f.frame.findChildren<ui::qt::HelpWindow*>();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0]->isVisible());
  EXPECT_TRUE(opened[0]->isWindow());
  EXPECT_EQ(opened[0]->windowTitle(), QStringLiteral("Hjälp om Kronvakt"));
  // F1 again shows the same window.
  QTest::keyClick(f.frame.view().widget("Command1"), Qt::Key_F1);
  EXPECT_EQ(f.frame.findChildren<ui::qt::HelpWindow*>().size(), 1);
}

TEST(Help, TheGuideCoversWhatTheHouseholdNeeds) {
  (void)testing_support::qt_application();
  ui::qt::HelpWindow help;
  const QString text = help.toPlainText();
  for (const char* needed :
       {"kronbudg", "kronkass", "datamappen", "~/Kronvakt", "kronvakt MAPP", "in2026Familj Lön",
        "ut2026Tovard Nöjen p", "Pärmmärket", "Registrera en månad", "Kassa post år/mån", "Gul", "Grön",
        "Röd", "säkerhetskopior", "kronbudg-ÅÅÅÅ-MM-DD", "kronkass-ÅÅÅÅ-MM-DD", "30 nyaste",
        "Avsluta Kronvakt"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(needed))) << needed;
  }
}

// The guide speaks of the household's own holders: in the examples, the
// form's list and the genitives, and nowhere of the standard ones but where
// it says what the names are without kronhush.
TEST(Help, TheGuideNamesTheHouseholdsOwnHolders) {
  (void)testing_support::qt_application();
  const struct {
    std::array<std::string, 3> names;
    std::vector<const char*> shown;
  } cases[] = {
      {{"Anna", "Erik", "Hemmet"},
       {"ut2026Anna Nöjen p", "Annas nöjen", "ut2026Erik Kläder p", "Eriks kläder", "in2026Hemmet Lön",
        "Budgethållare: Anna, Erik eller Hemmet.", "för Anna, Erik och Hemmet."}},
      // A name ending in s, x or z takes no further s; a two-letter name is
      // written whole.
      {{"Hans", "Bo", "Hem"}, {"Hans nöjen", "Bos kläder", "ut2026Bo Kläder p", "ut2026Hem Hyra p 8000"}},
      {{"Max", "Inez", "Vi"}, {"Max nöjen", "Inez kläder"}},
      {{"\xC5sa", "\xD6rjan", "\xC4ngen"}, {"Åsas nöjen", "Örjans kläder", "in2026Ängen Lön"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names[0]);
    ui::qt::HelpWindow help(core::Holders::named(c.names));
    const QString text = help.toPlainText().simplified();
    for (const char* shown : c.shown) EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(text.contains(QStringLiteral("Tovards"))) << "a standard name where the household's is meant";
    EXPECT_FALSE(text.contains(QStringLiteral("ut2026Familj")));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\{[0-9]"))))
        << "a name left unfilled";
    // What the names are without kronhush is still told.
    EXPECT_TRUE(text.contains(QStringLiteral("Utan den filen heter de tre Tovard, Nelma och Familj.")));
  }
}

// A guide already open shows the names the household has now when it is
// opened again.
TEST(Help, TheGuideOpenedAgainShowsTheNamesSetMeanwhile) {
  ShownFrame f;
  f.frame.help_action()->trigger();
  QList<ui::qt::HelpWindow*> opened = f.frame.findChildren<ui::qt::HelpWindow*>();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0]->toPlainText().contains(QStringLiteral("ut2026Tovard Nöjen p")));
  f.tf->holders = core::Holders::named({"Anna", "Erik", "Hemmet"});
  f.frame.help_action()->trigger();
  ASSERT_EQ(f.frame.findChildren<ui::qt::HelpWindow*>().size(), 1);
  EXPECT_TRUE(opened[0]->toPlainText().contains(QStringLiteral("ut2026Anna Nöjen p")));
}

// The household's own names: where they are set, kept and what a name must be.
TEST(Help, TheGuideExplainsTheHouseholdsNames) {
  (void)testing_support::qt_application();
  ui::qt::HelpWindow help;
  const QString text = help.toPlainText().simplified();
  for (const char* needed : {"Hushållets namn", "kronhush", "Redigera > Hushållets namn…", "Anna, Erik och Hemmet",
                             "minst två bokstäver", "Anna-Lena", "ger båda Tov", "alla filer eller i ingen",
                             "görs namnbytet klart i alla filer vid nästa start"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(needed))) << needed;
  }
}

// The over/under-spend box follows the month shown at the same click; the
// printed report and the overview say what they compare.
TEST(Help, TheGuideSaysWhatTheResultsCompare) {
  (void)testing_support::qt_application();
  ui::qt::HelpWindow help;
  const QString text = help.toPlainText().simplified();
  for (const char* needed : {"gäller alltid den månad som då visas", "Visa enbart vald budget post",
                             "Jämfört med budget 2026", "Årets resultat januari–mars",
                             "inte har kommit än"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(needed))) << needed;
  }
  EXPECT_FALSE(text.contains(QStringLiteral("en gång till")));
}

TEST(Help, TheGuideExplainsTheFormsAndTheDateField) {
  (void)testing_support::qt_application();
  ui::qt::HelpWindow help;
  const QString text = help.toPlainText().simplified();
  for (const char* needed : {"Redigera > Ny budgetpost…", "Redigera > Ändra budgetposten…",
                             "Redigera > Registrera kassapost…", "Kvitto i pärmen", "Budgethållare",
                             "ÅÅÅÅ-MM-DD", "kalendern", "budgetpostens år", "1 234,50", "50 kr",
                             "Ett klick på en rad i listan till vänster", "öppnar Kronvakt dem först"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(needed))) << needed;
  }
  EXPECT_FALSE(text.contains(QStringLiteral("stod i fönstret innan")));
}

// The menu items that change the files as a whole, by their own names.
TEST(Help, TheGuideTellsOfUndoAndTheNewBudgetYear) {
  (void)testing_support::qt_application();
  ui::qt::HelpWindow help;
  const QString text = help.toPlainText().simplified();
  for (const char* needed : {"Redigera > Ångra", "Ctrl+Z", "Redigera > Gör om", "Ctrl+Y",
                             "Arkiv > Nytt budgetår…", "+3 gör 1 000 till 1 030", "hela kronor",
                             "Lägg till", "500 poster"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(needed))) << needed;
  }
}

// The archive: a year's files after the first, the order a move fills them
// in, and how a file is taken back by hand.
TEST(Help, TheGuideTellsOfTheArchivesFilesAndHowToTakeOneBack) {
  (void)testing_support::qt_application();
  ui::qt::HelpWindow help;
  const QString text = help.toPlainText().simplified();
  for (const char* needed : {"Arkiv > Flytta till arkivet…", "kassaarkiv/kronkass-2025",
                             "kassaarkiv/kronkass-2026-2", "kassaarkiv/kronkass-2026-3",
                             "fyller först årets sista fil upp till 500 poster", "kronkass aldrig full",
                             "alla arkivfiler för det året, i ordning", "årets sista arkivfil",
                             "Så tar du tillbaka en arkivfil för hand", "den sista först",
                             "kassaarkiv/flyttning", "hur många poster varje arkivfil hade innan"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(needed))) << needed;
  }
  // No longer true: a year that does not fit its file is not left behind.
  EXPECT_FALSE(text.contains(QString::fromUtf8("ett år som inte får plats flyttas inte")));
}

TEST(Help, AboutShowsTheVersionTheDataFolderAndTheLicence) {
  ShownFrame f;
  testing_support::TemporaryFolder folder;
  f.frame.about_action()->trigger();
  QList<QMessageBox*> boxes = f.frame.findChildren<QMessageBox*>();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0]->windowTitle(), QStringLiteral("Om Kronvakt"));
  const QString text = boxes[0]->text();
  EXPECT_TRUE(text.contains(QStringLiteral("Kronvakt ") + ui::qt::program_version()));
  EXPECT_TRUE(text.contains(QString::fromStdString(folder.path().string()).toHtmlEscaped()));
  EXPECT_TRUE(text.contains(QStringLiteral("GPL-3.0-or-later")));
  EXPECT_FALSE(ui::qt::program_version().isEmpty());
  boxes[0]->close();
}

TEST(Help, AboutShowsAFolderNameAsText) {
  EXPECT_TRUE(ui::qt::about_text(QStringLiteral("/hem/<b>Kassa & co")).contains(
      QStringLiteral("/hem/&lt;b&gt;Kassa &amp; co")));
}

}  // namespace
