/*
 * Checks how command-line words become an action with its folder, file, output and exit code, how
 * folders are created and entered, and when a display counts as missing. Most tests run a table of
 * cases through one loop, with SCOPED_TRACE naming the case that failed. Home folder and
 * environment are handed in as arguments, so the expected values do not depend on who runs the
 * tests. The folder tests do touch the disk and the process's working folder, and use relative
 * paths inside a TemporaryFolder.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <filesystem>
#include <map>

#include "app/display.h"
#include "kronvakt_version.h"
#include "tests/support/fake_platform.h"

// googletest finds PrintTo through the namespace of its argument, so the overload must stand in
// QString's own, which is not the global one when Qt is built with a namespace.
QT_BEGIN_NAMESPACE
// Readable failures: a text as its UTF-8.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

using app::Action;
using testing_support::TemporaryFolder;

const QString home = QStringLiteral("/home/anna");

// Puts the program's name first, as argv does. The words are read as UTF-8, so "två" arrives whole
// in any locale.
QStringList command(std::initializer_list<const char*> words) {
  QStringList arguments{QStringLiteral("kronvakt")};
  for (const char* word : words) arguments << QString::fromUtf8(word);
  return arguments;
}

struct RunCase {
  // The list does not own its words: they live as long as the `cases` array set up from braces, so
  // a case is used by reference and not kept beyond its test.
  std::initializer_list<const char*> words;
  const char* folder;
};

// A tilde counts only when it is the whole first part of the path: "~/Kronvakt" expands, while
// "~anna/Kronvakt" and "data/~/x" stay as typed. Nothing else is tidied, so "~/a//b" keeps both
// slashes. After "--" even "--help" is a folder.
TEST(CommandLine, RunsInTheFolderGivenWithALeadingTildeExpanded) {
  const RunCase cases[] = {
      {{}, ""},
      {{"data"}, "data"},
      {{"/srv/hushall/"}, "/srv/hushall/"},
      {{"~/Kronvakt"}, "/home/anna/Kronvakt"},
      {{"~"}, "/home/anna"},
      {{"~/a//b"}, "/home/anna/a//b"},
      {{"~/"}, "/home/anna/"},
      {{"~/a b/c"}, "/home/anna/a b/c"},
      {{"~anna/Kronvakt"}, "~anna/Kronvakt"},
      {{"data/~/x"}, "data/~/x"},
      {{"--", "-konstig"}, "-konstig"},
      {{"--", "--help"}, "--help"},
  };
  for (const RunCase& c : cases) {
    const app::CommandLine result = app::parse_command_line(command(c.words), home);
    SCOPED_TRACE(command(c.words).join(' ').toStdString());
    EXPECT_EQ(result.action, Action::Run);
    EXPECT_EQ(result.folder, QString::fromUtf8(c.folder));
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_TRUE(result.output.isEmpty());
  }
}

// Plain joining would turn home "/" and "~/Kronvakt" into "//Kronvakt", and a home that ends in a
// slash would give two as well.
TEST(CommandLine, TildeExpansionJoinsAnyHomeWithOneSlash) {
  struct Case {
    const char* home;
    const char* path;
    const char* expanded;
  } cases[] = {
      {"/home/anna/", "~/Kronvakt", "/home/anna/Kronvakt"},
      {"/", "~/Kronvakt", "/Kronvakt"},
      {"/", "~", "/"},
      {"/root", "~/", "/root/"},
      {"/root", "x~/y", "x~/y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::expand_home(QString::fromUtf8(c.path), QString::fromUtf8(c.home)),
              QString::fromUtf8(c.expanded))
        << c.home << " " << c.path;
  }
}

// Here even the program's name is absent, which command() would have put first, so the parser
// cannot count on a first element.
TEST(CommandLine, NoArgumentsAtAllIsTheCurrentFolder) {
  const app::CommandLine result = app::parse_command_line({}, home);
  EXPECT_EQ(result.action, Action::Run);
  EXPECT_TRUE(result.folder.isEmpty());
}

struct AnswerCase {
  std::initializer_list<const char*> words;
  Action action;
};

TEST(CommandLine, HelpAndVersionAnswerAndExitZero) {
  const QString version = QStringLiteral("Kronvakt " KRONVAKT_VERSION "\n");
  const AnswerCase cases[] = {
      {{"--help"}, Action::ShowHelp},         {{"-h"}, Action::ShowHelp},
      {{"data", "--help"}, Action::ShowHelp}, {{"--version"}, Action::ShowVersion},
      {{"-v"}, Action::ShowVersion},          {{"data", "--version"}, Action::ShowVersion},
  };
  for (const AnswerCase& c : cases) {
    const app::CommandLine result = app::parse_command_line(command(c.words), home);
    SCOPED_TRACE(command(c.words).join(' ').toStdString());
    EXPECT_EQ(result.action, c.action);
    EXPECT_EQ(result.exit_code, 0);
    // The usage text is compared with its own function, so its wording can change without touching
    // this test.
    EXPECT_EQ(result.output, c.action == Action::ShowHelp ? app::usage_text() : version);
  }
  // Looks at the build's version itself, not at the parser: numbers with at least one dot between
  // them, such as 1.2, and nothing after them but the line's end.
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^Kronvakt \\d+(\\.\\d+)+\\n$")).match(version).hasMatch());
}

struct RefusalCase {
  std::initializer_list<const char*> words;
  const char* line_start;
};

TEST(CommandLine, AMistakeIsOneSwedishLineAndExitTwo) {
  // Some cases settle which mistake is named. "-hx" is read as -h and -x, so x is the unknown one;
  // an unknown flag wins over --help beside it; and in "--exportera ut a b" the flag takes "ut",
  // which leaves two folders where one is allowed.
  const RefusalCase cases[] = {
      {{"--exportra"}, "kronvakt: okänd flagga --exportra"},
      {{"-x"}, "kronvakt: okänd flagga -x"},
      {{"-hx"}, "kronvakt: okänd flagga -x"},
      {{"data", "--okand"}, "kronvakt: okänd flagga --okand"},
      {{"--help", "--okand"}, "kronvakt: okänd flagga --okand"},
      {{"--help=ja"}, "kronvakt: kommandoraden kan inte läsas"},
      {{"en", "två"}, "kronvakt: ange högst en MAPP"},
      {{""}, "kronvakt: MAPP får inte vara tom"},
      {{"--exportera"}, "kronvakt: flaggan --exportera behöver UTMAPP"},
      {{"--exportera", ""}, "kronvakt: UTMAPP får inte vara tom"},
      {{"--exportera", "ut", "a", "b"}, "kronvakt: ange högst en MAPP"},
      {{"--importera"}, "kronvakt: flaggan --importera behöver FIL"},
      {{"--importera", ""}, "kronvakt: FIL får inte vara tom"},
      {{"--importera", "utdrag.csv", "--exportera", "ut"}, "kronvakt: ange --exportera eller --importera, inte båda"},
  };
  for (const RefusalCase& c : cases) {
    const app::CommandLine result = app::parse_command_line(command(c.words), home);
    SCOPED_TRACE(command(c.words).join(' ').toStdString());
    EXPECT_EQ(result.action, Action::Refuse);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_TRUE(result.output.startsWith(QString::fromUtf8(c.line_start)))
        << result.output.toStdString();
    EXPECT_TRUE(
        result.output.endsWith(QStringLiteral("(kronvakt --help visar hur programmet startas)\n")));
    // With the ending checked above, a single newline means that the whole message is one line.
    EXPECT_EQ(result.output.count('\n'), 1);
    EXPECT_TRUE(result.folder.isEmpty());
  }
}

// The flag takes the next word whatever it looks like, so "--exportera --help" exports to a folder
// named "--help". The word left over is the data folder, whether it stands before or after the
// flag.
TEST(CommandLine, ExportTakesItsOutputFolderAndTheDataFolder) {
  const struct {
    std::initializer_list<const char*> words;
    const char* out;
    const char* folder;
  } cases[] = {
      {{"--exportera", "ut"}, "ut", ""},
      {{"--exportera", "ut", "data"}, "ut", "data"},
      {{"data", "--exportera", "ut"}, "ut", "data"},
      {{"--exportera=ut"}, "ut", ""},
      {{"--exportera", "~/kalkyl", "~/Kronvakt"}, "/home/anna/kalkyl", "/home/anna/Kronvakt"},
      {{"--exportera", "--help"}, "--help", ""},
  };
  for (const auto& c : cases) {
    const app::CommandLine result = app::parse_command_line(command(c.words), home);
    SCOPED_TRACE(command(c.words).join(' ').toStdString());
    EXPECT_EQ(result.action, Action::Export);
    EXPECT_EQ(result.export_folder, QString::fromUtf8(c.out));
    EXPECT_EQ(result.folder, QString::fromUtf8(c.folder));
  }
  // Help asked for beside it is help, and nothing is written.
  EXPECT_EQ(app::parse_command_line(command({"--help", "--exportera", "ut"}), home).action,
            Action::ShowHelp);
}

// The file may follow as the next word or after "=", and a leading tilde is expanded in both the
// file and the data folder.
TEST(CommandLine, ImportTakesTheStatementAndTheDataFolder) {
  const struct {
    std::initializer_list<const char*> words;
    const char* file;
    const char* folder;
  } cases[] = {
      {{"--importera", "utdrag.csv"}, "utdrag.csv", ""},
      {{"--importera", "utdrag.csv", "data"}, "utdrag.csv", "data"},
      {{"data", "--importera=utdrag.csv"}, "utdrag.csv", "data"},
      {{"--importera", "~/Hämtade/utdrag.xlsx", "~/Kronvakt"}, "/home/anna/Hämtade/utdrag.xlsx", "/home/anna/Kronvakt"},
  };
  for (const auto& c : cases) {
    const app::CommandLine result = app::parse_command_line(command(c.words), home);
    SCOPED_TRACE(command(c.words).join(' ').toStdString());
    EXPECT_EQ(result.action, Action::Import);
    EXPECT_EQ(result.import_file, QString::fromUtf8(c.file));
    EXPECT_EQ(result.folder, QString::fromUtf8(c.folder));
  }
}

TEST(CommandLine, UsageTextNamesTheCommandAndEveryFlag) {
  const QString text = app::usage_text();
  EXPECT_TRUE(text.startsWith(QStringLiteral("Användning: kronvakt [FLAGGOR] [MAPP]\n")));
  // Goes through the flags' own list, so a new flag is checked here without a new case.
  for (const app::FlagSpec& flag : app::flags()) {
    for (const QString& name : flag.names) {
      // A one-letter name takes one dash and a longer one two: "h" is sought as "-h", "help" as
      // "--help".
      const QString dashed = (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
      EXPECT_TRUE(text.contains(dashed)) << dashed.toStdString();
    }
    EXPECT_TRUE(text.contains(flag.description)) << flag.description.toStdString();
  }
  // Counted in QString's units, where å is one, as on the screen; in UTF-8 it would be two.
  for (const QString& line : text.split('\n')) EXPECT_LE(line.size(), 79) << line.toStdString();
}

TEST(DataFolder, IsCreatedWhenMissingAndBecomesTheWorkingFolder) {
  TemporaryFolder temporary;
  // The order matters: the first folder is made with all its levels, so the other two exist
  // already and must be accepted, one of them with a slash at its end.
  for (const char* folder : {"ny/djup/mapp", "ny", "ny/djup/mapp/"}) {
    SCOPED_TRACE(folder);
    // The round before has moved the working folder; without going back, "ny" would be made inside
    // ny/djup/mapp.
    std::filesystem::current_path(temporary.path());
    EXPECT_EQ(app::enter_data_folder(QString::fromUtf8(folder)), std::nullopt);
    // Compares the folders themselves, not their spelling, so a closing slash or a symbolic link
    // on the way makes no difference.
    EXPECT_TRUE(
        std::filesystem::equivalent(std::filesystem::current_path(), temporary.path() / folder));
  }
}

TEST(DataFolder, AnEmptyFolderKeepsTheCurrentOne) {
  TemporaryFolder temporary;
  EXPECT_EQ(app::enter_data_folder(QString()), std::nullopt);
  // Holds because a TemporaryFolder is the working folder from the moment it is made; the tests
  // below build on that too.
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), temporary.path()));
}

TEST(DataFolder, AFolderThatCannotBeMadeIsRefusedByNameAndChangesNothing) {
  TemporaryFolder temporary;
  // A plain file in the way: it is no folder itself, and none can be made beneath it. The two
  // cases get different messages.
  testing_support::write_bytes(temporary.path() / "kronbudg", "\"SLUT\"\r\n");
  struct Case {
    const char* folder;
    const char* message;
  } cases[] = {
      {"kronbudg", "kronvakt: kronbudg är ingen mapp"},
      {"kronbudg/under",
       "kronvakt: mappen kronbudg/under kan inte skapas (en del av sökvägen är ingen mapp)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // An empty optional equals no text, so a call that wrongly succeeds fails here.
    EXPECT_EQ(app::enter_data_folder(QString::fromUtf8(c.folder)), QString::fromUtf8(c.message));
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), temporary.path()));
    EXPECT_EQ(testing_support::read_bytes(temporary.path() / "kronbudg"), "\"SLUT\"\r\n");
  }
}

// The export's folder is made as the data folder is, but not entered.
TEST(ExportFolder, IsMadeWhenMissingAndTheWorkingFolderStays) {
  TemporaryFolder temporary;
  testing_support::write_bytes(temporary.path() / "fil", "x");
  EXPECT_EQ(app::ensure_folder(QStringLiteral("ut/djup")), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_directory(temporary.path() / "ut/djup"));
  // Asking again for a folder that exists is no error.
  EXPECT_EQ(app::ensure_folder(QStringLiteral("ut/djup")), std::nullopt);
  EXPECT_EQ(app::ensure_folder(QStringLiteral("fil")), QStringLiteral("kronvakt: fil är ingen mapp"));
  EXPECT_EQ(app::ensure_folder(QStringLiteral("fil/ut")),
            QString::fromUtf8("kronvakt: mappen fil/ut kan inte skapas (en del av sökvägen är ingen mapp)"));
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), temporary.path()));
}

struct DisplayCase {
  std::map<std::string, QString> environment;
  bool missing;
};

TEST(Display, IsJudgedMissingOnlyWhenNoPlatformCanShowAWindow) {
  // A platform named in QT_QPA_PLATFORM decides which variable counts: xcb needs DISPLAY, and
  // WAYLAND_DISPLAY does not help it. In a list one usable name is enough, as in "xcb;offscreen",
  // while ";" names none.
  const DisplayCase cases[] = {
      {{}, true},
      {{{"DISPLAY", ":0"}}, false},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, false},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, false},
      {{{"QT_QPA_PLATFORM", "offscreen:fontengine=freetype"}}, false},
      {{{"QT_QPA_PLATFORM", "wayland"}}, false},
      {{{"QT_QPA_PLATFORM", "xcb"}}, true},
      {{{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {{{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}}, false},
      {{{"QT_QPA_PLATFORM", "xcb;offscreen"}}, false},
      {{{"QT_QPA_PLATFORM", ";"}}, true},
  };
  for (const DisplayCase& c : cases) {
    // The lookup reads the case's map in place of the process's environment, which stays
    // untouched. A variable that is not set comes back as an empty text.
    const QString missing = app::missing_display([&c](const char* name) {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? QString() : found->second;
    });
    std::string trace;
    for (const auto& [name, value] : c.environment) trace += name + "=" + value.toStdString() + " ";
    SCOPED_TRACE(trace);
    // An empty answer means that a window can be shown; otherwise the answer is the message.
    EXPECT_EQ(missing.isEmpty(), !c.missing);
    if (c.missing) {
      EXPECT_TRUE(missing.startsWith(QStringLiteral("kronvakt: ingen bildskärm")));
      // Unlike the parser's output, this message carries no newline of its own.
      EXPECT_FALSE(missing.contains('\n'));
    }
  }
}

}  // namespace
