// A message box never breaks a file path across lines.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <functional>

#include "tests/qt/qt_test_support.h"
#include "qt/qt_platform.h"
#include "qt/text_codec.h"

namespace {

// In the expected texts '_' stands for a no-break space and '|' for the
// invisible mark that forbids a break after a slash.
QString marked(const char* text) {
  // Neither sign may stand for itself in an expected text, since both are replaced throughout.
  // They make visible two characters that could not be told apart from a blank or from nothing in
  // the source.
  QString out = QString::fromUtf8(text);
  out.replace(u'_', QChar::Nbsp);
  out.replace(u'|', QChar(0x2060));
  return out;
}

TEST(MessagePaths, KeepEachPathWholeAndLeaveOtherWordsAlone) {
  // A blank between two slashes belongs to the path and is bound. A blank after the last slash is
  // left free, as the text alone cannot tell "rapporter finns" from a folder name. A slash
  // followed by a blank, as in "ex/ 1999" or at the end of "/srv/", gets no mark.
  const std::pair<const char*, const char*> cases[] = {
      {"Mappen /home/anna/Mina dokument/rapporter finns inte. Inget har exporterats.",
       "Mappen /|home/|anna/|Mina_dokument/|rapporter finns inte. Inget har exporterats."},
      {"Filen kronbudg finns inte i programmets mapp.", "Filen kronbudg finns inte i programmets mapp."},
      {"Ange årtal ex/ 1999", "Ange årtal ex/ 1999"},
      {"Filen /tmp/a b/mars.pdf kunde inte sparas (mappen finns inte).",
       "Filen /|tmp/|a_b/|mars.pdf kunde inte sparas (mappen finns inte)."},
      // Two paths stay two, with the words between them free to break.
      {"Från /a b/c till /d e/f.", "Från /|a_b/|c till /|d_e/|f."},
      {"Datamapp (~/Kronvakt data/år2026) saknas.", "Datamapp (~/|Kronvakt_data/|år2026) saknas."},
      {"Mappen /srv/ finns.", "Mappen /|srv/ finns."},
      {"Kopian:\n/a b/c\nfinns.", "Kopian:\n/|a_b/|c\nfinns."},
  };
  for (const auto& [given, shown] : cases) {
    EXPECT_EQ(ui::qt::unbroken_paths(QString::fromUtf8(given)), marked(shown)) << given;
  }
}

// A last part with a blank, known only to the disk.
TEST(MessagePaths, AFolderThatExistsKeepsTheBlankInItsLastPart) {
  // The folder is really made on the disk, because its existence is what shows that "Mina
  // rapporter" is one name.
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Mina rapporter")));
  const QString path = folder.filePath(QStringLiteral("Mina rapporter"));
  // The marks after the slashes are taken out again, so that the result can be searched for the
  // path with nothing but its blanks changed.
  const QString shown =
      ui::qt::unbroken_paths(QStringLiteral("i mappen %1. Klart.").arg(path)).remove(QChar(0x2060));
  QString kept = path;
  kept.replace(u' ', QChar::Nbsp);
  EXPECT_TRUE(shown.contains(kept)) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral(". Klart.")));
}

// The lines of a word-wrapped label's text as the label lays it out.
QStringList shown_lines(QLabel* label) {
  QTextDocument document;
  // The lines break where the label breaks them only if the font, the margin and the width are the
  // same as the label's.
  document.setDefaultFont(label->font());
  document.setDocumentMargin(0);
  document.setPlainText(label->text());
  document.setTextWidth(label->contentsRect().width());
  (void)document.documentLayout()->documentSize();  // lays the text out
  QStringList lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      // textStart counts from the start of the block, not of the document, so the piece is cut
      // from the block's own text.
      lines << block.text().mid(line.textStart(), line.textLength());
    }
  }
  return lines;
}

TEST(MessagePaths, TheBoxShowsALongPathOnOneLine) {
  (void)testing_support::qt_application();
  const QString path = QStringLiteral("/home/anna/Mina dokument/Kronvakt rapporter/mars/månadsrapport-2026-03.pdf");
  const QString text = QStringLiteral(
                           "Filen %1 kunde inte sparas (behörighet saknas). Ingen rapport har sparats. "
                           "Välj en annan mapp och försök igen.")
                           .arg(path);
  QStringList lines;
  int label_width = 0, path_width = 0;
  // message_box does not return until the box is closed, so the box is read from a timer that
  // fires inside its event loop. Until the box is up, the function sets itself a new timer of 10
  // ms. The results go into variables outside it, and the Return key at the end closes the box and
  // lets the test go on.
  std::function<void()> read_box = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      QTimer::singleShot(10, read_box);
      return;
    }
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    lines = shown_lines(label);
    label_width = label->contentsRect().width();
    path_width = label->fontMetrics().horizontalAdvance(path);
    QTest::keyClick(box, Qt::Key_Return);
  };
  // Must be set before message_box is called, since the lines below that call wait for the box to
  // close.
  QTimer::singleShot(0, read_box);
  ui::qt::QtDialogs dialogs;
  dialogs.message_box(ui::qt::from_qstring(text).value(), ui::MessageStyle::Warning, std::nullopt);

  ASSERT_GE(lines.size(), 2) << "the message fits one line: nothing is tested";
  bool whole = false;
  for (QString line : lines) {
    // Bound blanks and marks are turned back, so the line can be compared with the path as it was
    // given.
    line.replace(QChar::Nbsp, u' ').remove(QChar(0x2060));
    if (line.contains(path)) whole = true;
  }
  EXPECT_TRUE(whole) << lines.join(u'\n').toStdString();
  // A line can hold the whole path only if the label is at least as wide as the path in the
  // label's font.
  EXPECT_GE(label_width, path_width);
}

}  // namespace
