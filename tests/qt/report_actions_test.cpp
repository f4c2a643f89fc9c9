// The month report as PDF, the selected line of List2 in the real widget, the
// Delete key there, and the Ja/Nej question.
#include "app/report_actions.h"
#include "app/wiring.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>

#include "cash/period_report.h"
#include "core/backups.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fault_injection.h"
#include "tests/support/posts.h"
#include "qt/main_view.h"
#include "qt/qt_platform.h"

namespace {

using testing_support::cp;
using testing_support::Post;

// Runs the report actions against a wired test form, a real MainView and data files in a temporary
// folder. Window sets these up; a report test then writes the files, picks a month with choose(),
// saves the PDF and checks the file, the messages and the questions. The words of the PDF are read
// back through pdftotext. The list tests click and type in the real List2 and compare the widget,
// the form's selection and kronkass. The last tests look at the menus and at the question box
// itself, whose modal loop is answered from timers.
struct Window {
  // The application is fetched before the view, which cannot be made without one; the comma
  // expression then passes on *tf.
  explicit Window(char separator = ',') : tf(separator, "03-31-2026"), view((testing_support::qt_application(), *tf)) {
    app::wire_handlers(*tf);
    // A budget file without posts, as a first start leaves it before its first post.
    testing_support::write_bytes("kronbudg", testing_support::item_file_bytes({}));
    // No menus are given here. The actions are made all the same, and Delete reaches the removal
    // through List2 itself.
    actions = app::add_report_actions(*tf, view, nullptr, nullptr, nullptr);
    view.show();
    QApplication::processEvents();
  }
  QListWidget* list2() { return qobject_cast<QListWidget*>(view.widget("List2")); }
  // Sets both year and month before either handler runs, so neither works on the new year with the
  // old month.
  void choose(int year, int month) {
    tf->HScroll3.set_value(year);
    tf->HScroll4.set_value(month);
    cash::hscroll3_change(*tf);
    cash::hscroll4_change(*tf);
  }
  // The order of the members matters: the folder and the form exist before the view and its
  // actions are built on them, and are destroyed after them.
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf;
  ui::qt::MainView view;
  app::ReportActions actions;
};

// Two posts of March 2026 and one of February, dated month-day-year. Tests count on the places:
// number 1 is the income that the Delete test removes. For March they give 250 out and 18000 in.
const std::vector<Post> march = {
    {"ut03-02-2026Tovard Nöjen p", "250"},
    {"in03-25-2026Familj Lön", "18000"},
    {"ut02-27-2026Nelma Kläder", "100"},
};

// The text of a PDF as pdftotext reads it, or nothing when it is not installed.
std::optional<QString> pdf_text(const QString& path) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) return std::nullopt;
  QProcess process;
  // -layout keeps the columns of a row on one line, and the lone dash sends the text to standard
  // output so that no extra file lands in the folder.
  process.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(MonthReportPdf, HoldsTheHeadingThePostsAndTheFigures) {
  Window w;
  testing_support::write_bytes("kronkass", testing_support::post_file_bytes(march));
  w.choose(2026, 3);
  // Written after the month is chosen, so the report has to read kronbudg when it is saved. The
  // 2027 line is there to be passed over: its 9999 must not reach a report for 2026.
  testing_support::write_bytes("kronbudg", testing_support::post_file_bytes({{"ut2026Familj Hyra", "5000"},
                                                                              {"in2026Familj Lön", "20000"},
                                                                              {"ut2027Familj Hyra", "9999"}}));
  // The budget panel on another year: the report keeps to its own.
  w.tf->byear.set_caption("2027");
  w.tf->to_sum.set_caption("9999");
  w.tf->in_sum.set_caption("0");
  const QString path = QDir::current().filePath(QStringLiteral("rapport.pdf"));

  ASSERT_TRUE(app::save_month_report_pdf(*w.tf, path));
  EXPECT_TRUE(w.tf.dialogs.questions.empty());
  EXPECT_EQ(w.tf.dialogs.messages,
            (std::vector<testing_support::ShownMessage>{
                {cp("Månadsrapporten har sparats som rapport.pdf i mappen " + QDir::currentPath().toStdString() + "."),
                 ui::MessageStyle::Plain, std::nullopt}}));
  EXPECT_TRUE(testing_support::read_bytes(path.toStdString()).starts_with("%PDF"));
  // Printing reads the file on its own and leaves the window as it was.
  EXPECT_TRUE(w.tf->List2.lines().empty());

  const std::optional<QString> text = pdf_text(path);
  // The skip comes after the checks that need no tool, so a machine without pdftotext still tests
  // the saving and the message.
  if (!text) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(text->contains(QStringLiteral("Månadsrapport mars 2026"))) << text->toStdString();
  // The day of printing is the form's own 03-31-2026 written year first, not the machine's clock.
  EXPECT_TRUE(text->contains(QStringLiteral("Utskriven 2026-03-31")));
  EXPECT_TRUE(text->contains(QStringLiteral("2026-03-02")));
  EXPECT_TRUE(text->contains(QStringLiteral("Tovard Nöjen p")));
  EXPECT_FALSE(text->contains(QStringLiteral("Kläder")));  // February
  EXPECT_TRUE(text->contains(QStringLiteral("4750")));     // 5000 budgeted less 250
  EXPECT_TRUE(text->contains(QStringLiteral("-2000")));    // 18000 against 20000
  EXPECT_TRUE(text->contains(QStringLiteral("Jämfört med budget 2026")));
  EXPECT_FALSE(text->contains(QStringLiteral("9999")));
  EXPECT_FALSE(text->contains(QStringLiteral("9749")));  // 9999 less 250
}

TEST(MonthReportPdf, AYearWithoutBudgetSaysSoAndComparesNothing) {
  Window w('.');
  // kronbudg keeps the empty contents Window gave it, which is what makes 2026 a year without a
  // budget.
  testing_support::write_bytes("kronkass", testing_support::post_file_bytes(march));
  w.choose(2026, 3);
  const QString path = QDir::current().filePath(QStringLiteral("utan.pdf"));
  ASSERT_TRUE(app::save_month_report_pdf(*w.tf, path));
  const std::optional<QString> text = pdf_text(path);
  if (!text) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(text->contains(QStringLiteral("Ingen budget för 2026 att jämföra med"))) << text->toStdString();
  EXPECT_FALSE(text->contains(QStringLiteral("Budget poster totalt")));
  EXPECT_FALSE(text->contains(QStringLiteral("jämfört mot Budget")));
  EXPECT_TRUE(text->contains(QStringLiteral("Registrerade utgifter")));
}

// A month of a closed year: its posts come from the year's archive file as
// well as from kronkass.
TEST(MonthReportPdf, AnArchivedMonthHasItsPostsFromTheArchive) {
  Window w;
  // Each of the two files holds one post of March 2025 and one that must stay out. With one source
  // missed the sum would be 40 or 1234 in place of 1274.
  testing_support::write_bytes("kronkass", testing_support::post_file_bytes({{"ut03-30-2025Familj Hyra", "40"},
                                                                             {"ut03-02-2026Tovard Nöjen p", "250"}}));
  std::filesystem::create_directory("kassaarkiv");
  testing_support::write_bytes("kassaarkiv/kronkass-2025",
                               testing_support::post_file_bytes({{"ut03-05-2025Nelma Kläder", "1234"},
                                                                 {"ut04-05-2025Nelma Skor", "777"}}));
  w.choose(2025, 3);
  const QString path = QDir::current().filePath(QStringLiteral("arkiv.pdf"));
  ASSERT_TRUE(app::save_month_report_pdf(*w.tf, path));
  const std::optional<QString> text = pdf_text(path);
  if (!text) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(text->contains(QStringLiteral("Månadsrapport mars 2025"))) << text->toStdString();
  EXPECT_TRUE(text->contains(QStringLiteral("Nelma Kläder")));
  EXPECT_TRUE(text->contains(QStringLiteral("2025-03-05")));
  EXPECT_TRUE(text->contains(QStringLiteral("Familj Hyra")));
  EXPECT_TRUE(text->contains(QStringLiteral("1274")));  // 1234 + 40
  EXPECT_FALSE(text->contains(QStringLiteral("Skor")));  // April
  EXPECT_FALSE(text->contains(QStringLiteral("Tovard")));  // 2026
}

TEST(MonthReportPdf, ABudgetFileThatCannotBeReadIsReportedAndNothingIsWritten) {
  Window w;
  testing_support::write_bytes("kronkass", testing_support::post_file_bytes(march));
  // A description without the amount that should follow it. \xF6 is ö in code page 1252; the
  // escape ends there because n is not a hexadecimal digit.
  testing_support::write_bytes("kronbudg", "\"in2026Familj L\xF6n\"\r\n");
  const QString path = QDir::current().filePath(QStringLiteral("rapport.pdf"));
  EXPECT_FALSE(app::save_month_report_pdf(*w.tf, path));
  ASSERT_EQ(w.tf.dialogs.messages.size(), 1u);
  EXPECT_NE(w.tf.dialogs.messages[0].text.find("kronbudg"), std::string::npos) << w.tf.dialogs.messages[0].text;
  EXPECT_FALSE(QFile::exists(path));
}

TEST(MonthReportPdf, ALongMonthGoesOnOverPages) {
  Window w('.');
  std::vector<Post> many;
  // The posts share one text and differ in amount, so the total 120 * 121 / 2 = 7260 shows that
  // none was lost at a page break.
  for (int i = 1; i <= 120; ++i) many.push_back({"ut05-10-2026Familj Mat", std::to_string(i)});
  testing_support::write_bytes("kronkass", testing_support::post_file_bytes(many));
  w.choose(2026, 5);
  const QString path = QDir::current().filePath(QStringLiteral("lang.pdf"));
  ASSERT_TRUE(app::save_month_report_pdf(*w.tf, path));
  const std::optional<QString> text = pdf_text(path);
  if (!text) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_TRUE(text->contains(QStringLiteral("Månadsrapport maj 2026 (forts.)")));
  EXPECT_TRUE(text->contains(QStringLiteral("7260")));  // 1 + 2 + ... + 120
  // pdftotext ends a page with a form feed, so two of them mean at least two pages.
  EXPECT_GE(text->count(QChar('\f')), 2);
}

TEST(MonthReportPdf, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
  Window w;
  testing_support::write_bytes("kronkass", testing_support::post_file_bytes(march));
  const QString path = QDir::current().filePath(QStringLiteral("saknas/rapport.pdf"));
  EXPECT_FALSE(app::save_month_report_pdf(*w.tf, path));
  ASSERT_EQ(w.tf.dialogs.messages.size(), 1u);
  EXPECT_EQ(w.tf.dialogs.messages[0].text,
            "Filen " + path.toStdString() + " kunde inte sparas (mappen finns inte). Ingen rapport har sparats.");
  EXPECT_FALSE(QFile::exists(path));
}

bool is_regular_file(const std::string& path) {
  // lstat() looks at the name itself: a link counts as not regular even when it leads to a regular
  // file, and so does a name that is missing.
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Whatever stands at the chosen name, the data files keep their bytes: a
// link or an old report there is replaced by the PDF only on Ja, a data file
// or a backup is refused before anything is asked, and a file that cannot be
// written whole leaves what stood there and tells why.
TEST(MonthReportPdf, OddNamesNeverReachTheDataFiles) {
  using testing_support::Call;
  using testing_support::InjectedFault;
  const std::string backups = core::backup_folder_name;
  const std::string budget = testing_support::item_file_bytes({"ut2026Tovard N\xF6jen p", "600"});
  const std::string cash = testing_support::post_file_bytes(march);
  const bool root = ::geteuid() == 0;
  enum class End { Saved, Declined, Refused, Failed };
  // rapport.pdf as a symbolic link to kronbudg may be replaced on Ja, since the link goes and
  // kronbudg stays. As a hard link to kronkass it is refused, because it is the data file under a
  // second name. A data file's own name is refused even when a link stands there, as with
  // kronimport, or nothing at all, as with kronkolumner.
  const struct {
    const char* what;
    std::string name;
    std::function<void()> prepare;
    std::optional<bool> answer;  // the Ja/Nej answer, when a question is to be asked
    End end;
    std::string why;  // the reason told when it failed
    // Made by a function so that the fault exists during the save and not while the case is
    // prepared. The default makes none.
    std::function<std::unique_ptr<InjectedFault>()> fault = [] { return nullptr; };
  } cases[] = {
      {"a new name", "rapport.pdf", [] {}, std::nullopt, End::Saved, ""},
      {"an old report, Ja", "rapport.pdf", [] { testing_support::write_bytes("rapport.pdf", "old"); }, true,
       End::Saved, ""},
      {"an old report, Nej", "rapport.pdf", [] { testing_support::write_bytes("rapport.pdf", "old"); }, false,
       End::Declined, ""},
      {"a link to kronbudg, Ja", "rapport.pdf", [] { std::filesystem::create_symlink("kronbudg", "rapport.pdf"); }, true,
       End::Saved, ""},
      {"a link to kronkass, Nej", "rapport.pdf", [] { std::filesystem::create_symlink("kronkass", "rapport.pdf"); },
       false, End::Declined, ""},
      {"kronbudg itself", "kronbudg", [] {}, std::nullopt, End::Refused, ""},
      // The household's names and the import's files are data as much.
      {"kronhush itself", "kronhush",
       [] { testing_support::write_bytes("kronhush", testing_support::item_file_bytes({"Anna", "Erik", "Hem"})); },
       std::nullopt, End::Refused, ""},
      {"kronregler itself", "kronregler",
       [] { testing_support::write_bytes("kronregler", testing_support::item_file_bytes({"ICA", "ut Mat"})); },
       std::nullopt, End::Refused, ""},
      {"a link to kronimport", "kronimport",
       [] {
         testing_support::write_bytes("ledger", testing_support::item_file_bytes({"2026-03-01|ICA|-120,00|1"}));
         std::filesystem::create_symlink("ledger", "kronimport");
       },
       std::nullopt, End::Refused, ""},
      {"kronkolumner not there yet", "kronkolumner", [] {}, std::nullopt, End::Refused, ""},
      {"a backup copy", backups + "/kronkass-2026-03-30",
       [backups] {
         std::filesystem::create_directory(backups);
         testing_support::write_bytes(backups + "/kronkass-2026-03-30", "copy");
       },
       std::nullopt, End::Refused, ""},
      {"another name of kronkass", "rapport.pdf", [] { std::filesystem::create_hard_link("kronkass", "rapport.pdf"); },
       std::nullopt, End::Refused, ""},
      {"a folder at the name", "rapport.pdf", [] { std::filesystem::create_directory("rapport.pdf"); }, std::nullopt,
       End::Failed, "det är en mapp"},
      {"a missing folder", "saknas/rapport.pdf", [] {}, std::nullopt, End::Failed, "mappen finns inte"},
      // Root writes into any folder: the refusal the system would give is made,
      // at the first open after the reads of kronkass and kronbudg.
      {"a read-only folder", "skyddad/rapport.pdf",
       [] {
         // Mode 0555, set next, stops an ordinary user from creating the file, so no fault is
         // injected then. The loop gives the folder 0755 back after the save.
         std::filesystem::create_directory("skyddad");
         ::chmod("skyddad", 0555);
       },
       std::nullopt, End::Failed, "behörighet saknas",
       [root] { return root ? std::make_unique<InjectedFault>(Call::Open, 3, EACCES) : nullptr; }},
      {"a full disk", "rapport.pdf", [] {}, std::nullopt, End::Failed, "disken är full",
       [] { return std::make_unique<InjectedFault>(Call::Write, 1, ENOSPC); }},
      {"a full disk over an old report", "rapport.pdf", [] { testing_support::write_bytes("rapport.pdf", "old"); }, true,
       End::Failed, "disken är full", [] { return std::make_unique<InjectedFault>(Call::Write, 1, ENOSPC); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new window for each case brings a new temporary folder, so nothing prepared for one case
    // is met by the next.
    Window w;
    testing_support::write_bytes("kronkass", cash);
    testing_support::write_bytes("kronbudg", budget);
    w.choose(2026, 3);
    // Runs after the data files are written, since a hard link cannot be made to a file that does
    // not exist, and before the state is recorded below.
    c.prepare();
    const QString path = QDir::current().filePath(QString::fromStdString(c.name));
    const std::string file = path.toStdString();
    const bool link = std::filesystem::is_symlink(file);
    // Empty for a missing name, a link or a folder, and the bytes are then not compared at the
    // end.
    const std::string before = is_regular_file(file) ? testing_support::read_bytes(file) : std::string();
    // Sorted, because a directory is listed in no fixed order. A temporary file left beside the
    // target would show as one name too many.
    const auto names = [] {
      std::vector<std::string> found;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) found.push_back(entry.path());
      std::sort(found.begin(), found.end());
      return found;
    };
    const std::vector<std::string> names_before = names();
    if (c.answer) w.tf.dialogs.yes_no_answers = {*c.answer};

    bool saved = false;
    {
      // The fault goes at the end of this block, before the data files are read back, so that it
      // cannot hit the test's own opens and writes.
      const auto fault = c.fault();
      saved = app::save_month_report_pdf(*w.tf, path);
      if (fault) {
        // A fault that was not reached would mean the save failed for another reason than the case
        // describes.
        EXPECT_TRUE(fault->hit());
      }
    }
    ::chmod("skyddad", 0755);

    EXPECT_EQ(saved, c.end == End::Saved);
    // Checked whatever the ending, so also after Ja on the link to kronbudg: a PDF written through
    // the link would show here.
    EXPECT_EQ(testing_support::read_bytes("kronbudg"), budget);
    EXPECT_EQ(testing_support::read_bytes("kronkass"), cash);
    if (c.answer) {
      ASSERT_EQ(w.tf.dialogs.questions.size(), 1u);
      EXPECT_EQ(w.tf.dialogs.questions[0].text,
                cp("Filen " + QFileInfo(path).fileName().toStdString() + " finns redan i mappen " +
                   QFileInfo(path).absolutePath().toStdString() + ". Vill du ersätta den?"));
    } else {
      EXPECT_TRUE(w.tf.dialogs.questions.empty());
    }
    switch (c.end) {
      case End::Saved:
        // For the replaced link this also shows that the link itself is gone, since
        // is_regular_file() does not follow it.
        EXPECT_TRUE(is_regular_file(file));
        EXPECT_TRUE(testing_support::read_bytes(file).starts_with("%PDF"));
        EXPECT_TRUE(testing_support::read_bytes(file).ends_with("%%EOF\n"));
        EXPECT_EQ(w.tf.dialogs.messages,
                  (std::vector<testing_support::ShownMessage>{
                      {cp("Månadsrapporten har sparats som " + QFileInfo(path).fileName().toStdString() +
                          " i mappen " + QFileInfo(path).absolutePath().toStdString() + "."),
                       ui::MessageStyle::Plain, std::nullopt}}));
        break;
      case End::Declined:
        EXPECT_TRUE(w.tf.dialogs.messages.empty());
        break;
      case End::Refused:
        EXPECT_EQ(w.tf.dialogs.messages,
                  (std::vector<testing_support::ShownMessage>{
                      {cp("Filen " + file +
                          " är en av Kronvakts datafiler eller säkerhetskopior och skrivs aldrig över. "
                          "Ingen rapport har sparats."),
                       ui::MessageStyle::Warning, std::nullopt}}));
        break;
      case End::Failed:
        EXPECT_EQ(w.tf.dialogs.messages,
                  (std::vector<testing_support::ShownMessage>{
                      {cp("Filen " + file + " kunde inte sparas (" + c.why + "). Ingen rapport har sparats."),
                       ui::MessageStyle::Warning, std::nullopt}}));
        break;
    }
    if (c.end != End::Saved) {
      // What stood there stands as it was, and nothing was left beside it.
      EXPECT_EQ(names(), names_before);
      EXPECT_EQ(std::filesystem::is_symlink(file), link);
      if (!before.empty()) {
        EXPECT_EQ(testing_support::read_bytes(file), before);
      }
    }
  }
}

TEST(CashList, TheSelectedLineGoesBothWays) {
  Window w;
  testing_support::write_bytes("kronkass", testing_support::post_file_bytes(march));
  w.tf->Command8.click();
  QListWidget* list = w.list2();
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(w.tf->List2.selected(), -1);

  // The focus alone selects nothing.
  list->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(w.tf->List2.selected(), -1);

  // An item view takes its clicks on the viewport, and visualItemRect() gives coordinates there.
  // The click and the arrow key carry the selection from the widget to the form; select() below
  // carries it back.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(w.tf->List2.selected(), 2);
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(w.tf->List2.selected(), 1);

  w.tf->List2.select(0);
  EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(0)});
  w.tf->Command8.click();  // listed anew: nothing selected
  EXPECT_TRUE(list->selectedItems().isEmpty());
  EXPECT_EQ(w.tf->List2.selected(), -1);
}

TEST(CashList, DeleteOnTheListAsksAndRemovesButNotInATextBox) {
  Window w;
  testing_support::write_bytes("kronkass", testing_support::post_file_bytes(march));
  w.tf->Command8.click();
  QListWidget* list = w.list2();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());

  // Delete in a text box edits the text and asks nothing.
  w.tf->Text1.show();
  QWidget* text1 = w.view.widget("Text1");
  // Text1 was shown first because a hidden widget does not take the focus. The removal's shortcut
  // belongs to List2, so with the focus here Delete stays with the text, although a post is
  // selected in the list.
  text1->setFocus();
  QTest::keyClick(text1, Qt::Key_Delete);
  EXPECT_TRUE(w.tf.dialogs.questions.empty());

  list->setFocus();
  // Queued before the key press, because the question is asked and answered while keyClick() is
  // still running.
  w.tf.dialogs.yes_no_answers = {true};
  QTest::keyClick(list, Qt::Key_Delete);
  ASSERT_EQ(w.tf.dialogs.questions.size(), 1u);
  EXPECT_EQ(w.tf.dialogs.questions[0].text,
            cp("Ta bort kassaposten in03-25-2026Familj Lön med summan 18000?"));
  // The whole file is compared, so the two posts left must keep their order and bytes. Place 1 in
  // the list is place 1 in the file.
  std::vector<Post> left = march;
  left.erase(left.begin() + 1);
  EXPECT_EQ(testing_support::read_bytes("kronkass"), testing_support::post_file_bytes(left));
  EXPECT_EQ(list->count(), 2);
}

TEST(ReportActions, GoIntoTheFileMenuBeforeQuitAndTheEditMenu) {
  testing_support::TemporaryFolder folder;
  testing_support::TestForm tf;
  ui::qt::MainView view((testing_support::qt_application(), *tf));
  QMenu file, edit;
  file.addAction(QStringLiteral("&Öppna"));
  QAction* quit = file.addAction(QStringLiteral("&Avsluta"));
  // quit is handed over as the place to insert before; actions merely appended would end up after
  // Avsluta.
  const app::ReportActions actions = app::add_report_actions(*tf, view, &file, quit, &edit);

  QStringList texts;
  for (QAction* action : file.actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  EXPECT_EQ(texts, (QStringList{QStringLiteral("&Öppna"), QStringLiteral("&Exportera till kalkylblad…"),
                                QStringLiteral("Skriv &ut månadsrapport…"),
                                QStringLiteral("Spara månadsrapport som &PDF…"),
                                QStringLiteral("&Avsluta")}));
  EXPECT_EQ(edit.actions(), QList<QAction*>{actions.remove_post});
  EXPECT_EQ(actions.remove_post->text(), QStringLiteral("&Ta bort vald kassapost…"));
  EXPECT_EQ(actions.remove_post->shortcut(), QKeySequence(QKeySequence::Delete));
  // Qt runs such a shortcut while a widget that has the action holds the focus. That is why List2
  // must have the action as well as the menu, and why Delete in a text box is left alone.
  EXPECT_EQ(actions.remove_post->shortcutContext(), Qt::WidgetShortcut);
  EXPECT_TRUE(view.widget("List2")->actions().contains(actions.remove_post));

  // From the menu it runs the same removal: with nothing listed it says so.
  actions.remove_post->trigger();
  // This form has not listed its posts, so the removal stops at a message.
  ASSERT_EQ(tf.dialogs.messages.size(), 1u);
  EXPECT_TRUE(tf.dialogs.messages[0].text.starts_with(cp("Visa först kassaposterna")));
}

// Clicks the button with this text in the question box once it is up.
void answer_question_with(const QString& button) {
  // Call this before the box is opened: yes_no_box() blocks, and the zero timer fires in the box's
  // own loop. The ASSERT leaves the lambda and not the calling test.
  QTimer::singleShot(0, [button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // The texts are compared with their ampersands, which mark the letter that works as a key.
    for (QAbstractButton* b : box->buttons()) {
      if (b->text() == button) b->click();
    }
  });
}

TEST(YesNoBox, JaAndNejAreTheButtonsAndNejIsTheDefault) {
  testing_support::qt_application();
  ui::qt::QtDialogs dialogs;
  answer_question_with(QStringLiteral("&Ja"));
  EXPECT_TRUE(dialogs.yes_no_box("Ta bort?", std::nullopt));
  answer_question_with(QStringLiteral("&Nej"));
  EXPECT_FALSE(dialogs.yes_no_box("Ta bort?", std::nullopt));

  // With no title given the box calls itself Kronvakt. Return presses the default button, so it
  // must answer as Nej does.
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Kronvakt"));
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("&Nej"));
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_FALSE(dialogs.yes_no_box("Ta bort?", std::nullopt));
  QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
  EXPECT_FALSE(dialogs.yes_no_box("Ta bort?", std::string("Titel")));
  // J alone is enough: a message box takes a button's marked letter without Alt, here the J of
  // &Ja.
  QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_J); });
  EXPECT_TRUE(dialogs.yes_no_box("Ta bort?", std::nullopt));
}

}  // namespace
