#pragma once
// The program's command line: kronvakt [FLAGGOR] [MAPP]. Parsed before any
// window exists, so --help, --version and a mistake need no display.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace app {

enum class Action {
  Run,          // open the window in `folder`
  ShowHelp,     // print `output` on standard output, exit 0
  ShowVersion,  // print `output` on standard output, exit 0
  Refuse,       // print `output` (one line) on standard error, exit 2
  Export,       // write the spreadsheet files into `export_folder` from `folder`, no window
  Import,       // register the statement `import_file` in the cash book of `folder`, no window
};

struct CommandLine {
  Action action = Action::Run;
  // The data folder with a leading ~ expanded; empty: the current folder.
  QString folder;
  // The text to print for every action but Run, ending in a line break.
  QString output;
  int exit_code = 0;
  // For Export: the folder the spreadsheet files go into, ~ expanded.
  QString export_folder;
  // For Import: the bank's statement, as given (named from the current folder).
  QString import_file;
};

// One flag as the usage text lists it. A flag with a value names it in
// `value_name` ("UTMAPP"); a flag without one leaves it empty.
struct FlagSpec {
  QStringList names;  // short and long names without dashes, e.g. {"h", "help"}
  QString value_name;
  QString description;
};
const std::vector<FlagSpec>& flags();

// Parses `arguments` (the program's name first, as in argv). `home` stands for
// a leading ~ of the folder, since a desktop launcher passes it unexpanded.
CommandLine parse_command_line(const QStringList& arguments, const QString& home);

// "~" and "~/x" become the home folder and x inside it; "~user" and every
// other path are left as they are.
QString expand_home(const QString& path, const QString& home);

// The usage text of --help.
QString usage_text();

// Creates the folder (and its parents) when missing. Gives the Swedish
// one-line reason when something else stands at its name or it cannot be
// made.
std::optional<QString> ensure_folder(const QString& folder);

// Creates the folder (and its parents) when missing and makes it the working
// folder; an empty folder keeps the current one. Gives the Swedish one-line
// reason when that cannot be done, and then changes nothing.
std::optional<QString> enter_data_folder(const QString& folder);

// argv as text.
QStringList arguments_of(int argc, char* argv[]);

// Prints what a finished command line has to say; gives its exit code.
int print_and_exit_code(const CommandLine& command);

}  // namespace app
