/*
 * Pins the exact Swedish wording shown when a data file fails, and which typed texts are refused
 * for storing. A table of errors runs through one parameterised test that compares whole
 * sentences, so a changed comma or full stop fails it. A separate test covers the reasons for
 * refusing a text.
 */
#include "ui/file_messages.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/cp1252.h"

namespace {

// The error's three fields are the problem, the file's name and an errno value, 0 where no system
// call's error is given.
struct MessageCase {
  core::FileError error;
  const char* text;  // UTF-8
};

class FileErrorText : public ::testing::TestWithParam<MessageCase> {};

// The expected text is converted first, because the messages come out in Windows-1252 while the
// table is UTF-8.
TEST_P(FileErrorText, NamesTheFileAndTheProblemInSwedish) {
  EXPECT_EQ(ui::file_error_text(GetParam().error), core::w1252(GetParam().text));
}

// The errno value can choose the words as well as the problem. NotWritable with ENOSPC says the
// disk is full, while 9999, which has no wording of its own, is shown as a number. TooLarge with 0
// speaks of a file that was not read, with EFBIG of a save that was not made.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileErrorText,
    ::testing::Values(
        MessageCase{{core::FileProblem::NotReadable, "kronbudg", EISDIR}, "Filen kronbudg kan inte läsas (det är en mapp)."},
        MessageCase{{core::FileProblem::NotReadable, "kronkass", EACCES},
                    "Filen kronkass kan inte läsas (behörighet saknas)."},
        MessageCase{{core::FileProblem::NotWritable, "kronkass", ENOSPC},
                    "Filen kronkass kunde inte sparas (disken är full). Den gamla filen är oförändrad."},
        MessageCase{{core::FileProblem::NotWritable, "kronbudg", 9999},
                    "Filen kronbudg kunde inte sparas (systemfel 9999). Den gamla filen är oförändrad."},
        MessageCase{{core::FileProblem::Missing, "kronkass", ENOENT},
                    "Filen kronkass finns inte i programmets mapp."},
        MessageCase{{core::FileProblem::NoEndMarker, "kronbudg", 0},
                    "Filen kronbudg är skadad: den tar slut före slutraden \"SLUT\". Filen har inte ändrats."},
        MessageCase{{core::FileProblem::ChangedOutside, "kronbudg", 0},
                    "Filen kronbudg har ändrats utanför Kronvakt sedan den lästes. Inget har sparats; "
                    "filen har lästs in på nytt och fönstret visar vad den innehåller nu."},
        MessageCase{{core::FileProblem::WriteProtected, "kronkass", EACCES},
                    "Filen kronkass är skrivskyddad. Inget har sparats."},
        MessageCase{{core::FileProblem::DanglingLink, "kronkass", ENOENT},
                    "Filen kronkass är en länk till en fil som inte finns (den finns inte). "
                    "Kontrollera att mappen som länken pekar på är tillgänglig."},
        MessageCase{{core::FileProblem::NotRegular, "kronkass", 0},
                    "Filen kronkass är ingen vanlig fil utan en FIFO, en enhet eller en socket, "
                    "och kan inte läsas som datafil."},
        MessageCase{{core::FileProblem::TooLarge, "kronbudg", 0},
                    "Filen kronbudg är för stor för att vara en datafil (över 16 MB) och har inte lästs."},
        MessageCase{{core::FileProblem::TooLarge, "kronkass", EFBIG},
                    "Filen kronkass skulle bli för stor (över 16 MB). Inget har sparats."}));

// An empty result means the text can be stored. Only the capitals SLUT collide with the end line,
// so slut passes, as does a comma. For refused texts just the presence of a reason is checked, not
// its wording.
TEST(UnstorableText, SaysWhyOrNothing) {
  EXPECT_EQ(ui::unstorable_text_reason("Nöjen p, 600 kr"), "");
  EXPECT_EQ(ui::unstorable_text_reason("slut"), "");
  EXPECT_NE(ui::unstorable_text_reason("SLUT"), "");
  EXPECT_NE(ui::unstorable_text_reason("a\"b"), "");
  EXPECT_NE(ui::unstorable_text_reason("a\nb"), "");
}

}  // namespace
