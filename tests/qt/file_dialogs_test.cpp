// The file dialogs in Swedish throughout, and what they give back.

#include "qt/file_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/qt/qt_test_support.h"

namespace {

// Every text the dialog shows a user or a screen reader: labels, buttons and
// their tool tips, the type list and the side list.
QStringList shown_texts(QFileDialog& dialog) {
  QStringList texts;
  for (auto* label : dialog.findChildren<QLabel*>()) texts << label->text();
  for (auto* button : dialog.findChildren<QAbstractButton*>()) {
    // A button that shows just an icon has no text, so its tool tip and accessible name are
    // gathered as well.
    texts << button->text() << button->toolTip() << button->accessibleName();
  }
  for (auto* combo : dialog.findChildren<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  }
  // A dialog without a side list adds nothing here.
  if (auto* side = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
    for (int i = 0; i < side->model()->rowCount(); ++i) {
      texts << side->model()->index(i, 0).data().toString();
    }
  }
  // A null QString equals an empty one, so both kinds go and the size of the list counts real
  // texts only.
  texts.removeAll(QString());
  return texts;
}

// The toolkit's English words that an old Swedish catalogue leaves.
const char* const english[] = {"Look in",       "Choose",    "Cancel",         "Folder", "Computer",
                               "Back",          "Forward",   "Parent",         "New Folder",
                               "List View",     "Detail View", "File name",    "Files of type",
                               "Directory",     "Directories", "&Save",        "&Open"};

void expect_swedish(QFileDialog& dialog) {
  const QStringList texts = shown_texts(dialog);
  // With no texts the search for English words below would pass without having looked at anything,
  // hence a lowest count first.
  ASSERT_GE(texts.size(), 10) << "the dialog's own widgets were not found";
  EXPECT_TRUE(texts.contains(QStringLiteral("Bakåt")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Leta i:")));
  for (const QString& text : texts) {
    for (const char* word : english) {
      // The match is case-sensitive and finds parts of a text, so "Folder" also catches "New
      // Folder".
      EXPECT_FALSE(text.contains(QLatin1String(word))) << text.toStdString();
    }
  }
  EXPECT_EQ(dialog.labelText(QFileDialog::LookIn), QStringLiteral("Leta i:"));
  EXPECT_EQ(dialog.labelText(QFileDialog::FileType), QStringLiteral("Filtyp:"));
  EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QStringLiteral("Avbryt"));
  // The checks reach into the toolkit's own child widgets, which a native dialog would not offer.
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
  // Every tool button tells what it does, in Swedish.
  for (const char* name : {"backButton", "forwardButton", "toParentButton", "newFolderButton",
                           "listModeButton", "detailModeButton"}) {
    // Looked up by object name, so a button that is missing stops the check before its tool tip is
    // read.
    auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_FALSE(button->toolTip().isEmpty()) << name;
  }
}

// Gives the text of the first button with the role, or an empty string when there is no button box
// or no such button, which then fails the caller's comparison.
QString button_text(QFileDialog& dialog, QDialogButtonBox::ButtonRole role) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  if (!box) return {};
  for (QAbstractButton* button : box->buttons()) {
    if (box->buttonRole(button) == role) return button->text();
  }
  return {};
}

// Runs `act` on the dialog once it is shown, then the dialog itself.
QString run(QFileDialog& dialog, std::function<void(QFileDialog&)> act) {
  // Queued before chosen_path is called, since that call returns only when the dialog is done. The
  // timer fires once events are handled, and `act` has to end the dialog by accepting or
  // cancelling it. With the dialog as context, the callback is dropped if the dialog goes first.
  QTimer::singleShot(0, &dialog, [&dialog, act] {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    act(dialog);
  });
  return ui::qt::chosen_path(dialog);
}

TEST(FileDialogs, TheFolderDialogIsSwedishAndGivesTheChosenFolder) {
  testing_support::qt_application();
  QTemporaryDir folder;
  // The subfolder must exist, as its name is typed into the dialog further down.
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("rapporter")));
  auto dialog = ui::qt::folder_dialog(nullptr, QStringLiteral("Exportera till kalkylblad: välj mapp"), folder.path());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Exportera till kalkylblad: välj mapp"));
  expect_swedish(*dialog);
  EXPECT_EQ(dialog->labelText(QFileDialog::FileName), QStringLiteral("Mapp:"));
  EXPECT_EQ(button_text(*dialog, QDialogButtonBox::AcceptRole), QStringLiteral("&Välj"));
  EXPECT_EQ(button_text(*dialog, QDialogButtonBox::RejectRole), QStringLiteral("Avbryt"));
  EXPECT_EQ(dialog->iconProvider()->type(QFileInfo(folder.path())), QStringLiteral("Mapp"));
  // The list is searched for a whole entry, so the label "Mapp:" cannot satisfy this.
  EXPECT_TRUE(shown_texts(*dialog).contains(QStringLiteral("Mappar")));

  const QString chosen = run(*dialog, [](QFileDialog& d) {
    auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    // A bare name is taken relative to the folder the dialog opened in: "rapporter" becomes that
    // folder's path followed by /rapporter.
    name->setText(QStringLiteral("rapporter"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  // Compared as directories, so a different spelling of the same path, such as a trailing slash,
  // does not matter.
  EXPECT_EQ(QDir(chosen), QDir(folder.filePath(QStringLiteral("rapporter"))));

  // A cancelled dialog gives an empty path, even though it was opened with a start folder.
  auto again = ui::qt::folder_dialog(nullptr, QStringLiteral("Välj"), folder.path());
  EXPECT_TRUE(run(*again, [](QFileDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }).isEmpty());
}

TEST(FileDialogs, TheSaveDialogIsSwedishProposesTheNameAndAddsTheSuffix) {
  testing_support::qt_application();
  QTemporaryDir folder;
  // The file is never created, so accepting the name meets no existing file to overwrite.
  const QString proposed = folder.filePath(QStringLiteral("månadsrapport-2026-03.pdf"));
  auto dialog = ui::qt::save_file_dialog(nullptr, QStringLiteral("Spara månadsrapport som PDF"), proposed,
                                         QStringLiteral("PDF (*.pdf)"));
  expect_swedish(*dialog);
  EXPECT_EQ(dialog->labelText(QFileDialog::FileName), QStringLiteral("Filnamn:"));
  EXPECT_EQ(button_text(*dialog, QDialogButtonBox::AcceptRole), QStringLiteral("&Spara"));
  EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("pdf"));
  // With no file on disk, the type has to come from the name's suffix.
  EXPECT_EQ(dialog->iconProvider()->type(QFileInfo(proposed)), QStringLiteral("PDF-fil"));
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  // The proposal is a full path, but the field shows only its last part; the folder part becomes
  // the dialog's directory.
  EXPECT_EQ(name->text(), QStringLiteral("månadsrapport-2026-03.pdf"));

  // Taken as proposed.
  EXPECT_EQ(run(*dialog, [](QFileDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }), proposed);

  // A name typed without its suffix gets it.
  auto typed = ui::qt::save_file_dialog(nullptr, QStringLiteral("Spara"), proposed, QStringLiteral("PDF (*.pdf)"));
  // Typing "mars" replaces the proposed name but keeps its folder. The default suffix pdf is then
  // added, giving mars.pdf there.
  const QString chosen = run(*typed, [](QFileDialog& d) {
    auto* field = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    field->setText(QStringLiteral("mars"));
    QTest::keyClick(field, Qt::Key_Return);
  });
  EXPECT_EQ(chosen, folder.filePath(QStringLiteral("mars.pdf")));

  // Escape gives an empty path here too, although a complete name was already proposed and Return
  // alone would have accepted it.
  auto cancelled = ui::qt::save_file_dialog(nullptr, QStringLiteral("Spara"), proposed, QStringLiteral("PDF (*.pdf)"));
  EXPECT_TRUE(run(*cancelled, [](QFileDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }).isEmpty());
}

}  // namespace
