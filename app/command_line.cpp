/*
 * Turns the argument list into one CommandLine value and holds the folder helpers used with it.
 * The table in flags() feeds both the parser and the usage text, so the two list the same flags.
 * parse_command_line prints nothing and touches no folder: a mistake comes back as a Refuse
 * carrying its text and exit code, for print_and_exit_code to deliver. ensure_folder and
 * enter_data_folder do the work on disk and hand a failure back as a finished line of text.
 */
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "kronvakt_version.h"

namespace app {
namespace {

const QString program = QStringLiteral("kronvakt");
const QString see_help = QStringLiteral(" (kronvakt --help visar hur programmet startas)");

QString refusal_line(const QString& what) {
  return program + QStringLiteral(": ") + what + see_help + '\n';
}

// The braces fill CommandLine by position (action, folder, output, exit code, export folder,
// import file), so a field added in the middle of the struct shifts the values here and in
// parse_command_line.
CommandLine refuse(const QString& what) {
  return CommandLine{Action::Refuse, {}, refusal_line(what), 2, {}, {}};
}

QString dashed(const QString& name) {
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The few reasons a folder cannot be made or entered that a user can act on.
QString folder_reason(const std::error_code& error) {
  // Compared with std::errc conditions, so the platform's own error values match by meaning. A
  // reason not listed here adds nothing to the message.
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
    return QStringLiteral(" (behörighet saknas)");
  }
  if (error == std::errc::read_only_file_system) return QStringLiteral(" (skrivskyddat filsystem)");
  if (error == std::errc::no_space_on_device) return QStringLiteral(" (disken är full)");
  if (error == std::errc::not_a_directory)
    return QStringLiteral(" (en del av sökvägen är ingen mapp)");
  return {};
}

}  // namespace

const std::vector<FlagSpec>& flags() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<FlagSpec> table = {
      {{QStringLiteral("h"), QStringLiteral("help")},
       {},
       QStringLiteral("Visa den här hjälpen och avsluta.")},
      {{QStringLiteral("v"), QStringLiteral("version")},
       {},
       QStringLiteral("Visa programmets version och avsluta.")},
      {{QStringLiteral("exportera")},
       QStringLiteral("UTMAPP"),
       QStringLiteral("Skriv kassabok.csv och budget.csv i UTMAPP och avsluta.")},
      {{QStringLiteral("importera")},
       QStringLiteral("FIL"),
       QStringLiteral("Registrera kontoutdraget FIL efter reglerna och avsluta.")},
  };
  return table;
}

QString usage_text() {
  QStringList columns;
  for (const FlagSpec& flag : flags()) {
    QStringList names;
    for (const QString& name : flag.names) names << dashed(name);
    QString column = names.join(QStringLiteral(", "));
    if (!flag.value_name.isEmpty()) column += ' ' + flag.value_name;
    columns << column;
  }
  // The widest column sets the width for the whole list: "--exportera UTMAPP" has 18 characters,
  // so "-h, --help" with its 10 is padded by 8 and the descriptions line up.
  qsizetype width = 0;
  for (const QString& column : columns) width = std::max(width, column.size());

  QString text = QStringLiteral(
      "Användning: kronvakt [FLAGGOR] [MAPP]\n"
      "Kronvakt, hushållets budget och kassabok.\n"
      "\n"
      "Programmet håller sina filer kronbudg och kronkass i MAPP, som skapas\n"
      "om den saknas. Utan MAPP används den aktuella mappen. Ett inledande ~\n"
      "i MAPP står för hemmappen.\n"
      "\n"
      "Flaggor:\n");
  // columns was filled in the order of flags(), so one index fits both.
  for (std::size_t i = 0; i < flags().size(); ++i) {
    const QString& column = columns[static_cast<qsizetype>(i)];
    text += QStringLiteral("  ") + column.leftJustified(width) + QStringLiteral("  ") +
            flags()[i].description + '\n';
  }
  return text;
}

QString expand_home(const QString& path, const QString& home) {
  if (path == QStringLiteral("~")) return home;
  if (!path.startsWith(QStringLiteral("~/"))) return path;
  // Slashes at the end of home are dropped because path.mid(1) brings its own: "/home/x/" with
  // "~/a" gives "/home/x/a". A home of "/" keeps its slash, and then "~/a" gives "/a", not "//a".
  QString base = home;
  while (base.size() > 1 && base.endsWith('/')) base.chop(1);
  return base == QStringLiteral("/") ? path.mid(1) : base + path.mid(1);
}

CommandLine parse_command_line(const QStringList& arguments, const QString& home) {
  QCommandLineParser parser;
  // A single dash starts a row of short flags: "-hv" means -h and -v, so a long name needs two
  // dashes.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  // Flags count as flags after MAPP too, so "kronvakt mapp --help" shows the help.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  std::vector<QCommandLineOption> options;
  for (const FlagSpec& flag : flags()) {
    options.emplace_back(flag.names, flag.description, flag.value_name);
    parser.addOption(options.back());
  }

  // parse() reports a mistake through its return value, where process() would print its own
  // message and end the program. The parser takes the first argument as the program's name, so an
  // empty list is given one.
  if (!parser.parse(arguments.isEmpty() ? QStringList{program} : arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
      return refuse(QStringLiteral("okänd flagga ") + dashed(unknown.first()));
    }
    // A flag that wants a value and got none (the parser's own words are
    // English, so the flag is named here instead).
    for (const FlagSpec& flag : flags()) {
      if (flag.value_name.isEmpty()) continue;
      for (const QString& name : flag.names) {
        if (arguments.contains(dashed(name))) {
          return refuse(QStringLiteral("flaggan ") + dashed(name) + QStringLiteral(" behöver ") +
                        flag.value_name);
        }
      }
    }
    return refuse(QStringLiteral("kommandoraden kan inte läsas"));
  }

  // Help, then version, is settled before the folders and values are checked, so "--help a b"
  // shows the help and does not complain about two folders.
  if (parser.isSet(QStringLiteral("help")))
    return CommandLine{Action::ShowHelp, {}, usage_text(), 0, {}, {}};
  if (parser.isSet(QStringLiteral("version"))) {
    return CommandLine{
        Action::ShowVersion, {}, QStringLiteral("Kronvakt " KRONVAKT_VERSION "\n"), 0, {}, {}};
  }

  const QStringList folders = parser.positionalArguments();
  if (folders.size() > 1) return refuse(QStringLiteral("ange högst en MAPP"));
  CommandLine command;
  if (!folders.isEmpty()) {
    // An empty MAPP is refused since an empty `folder` means the current folder: a script passing
    // an unset variable would otherwise work there unnoticed.
    if (folders.first().isEmpty()) return refuse(QStringLiteral("MAPP får inte vara tom"));
    command.folder = expand_home(folders.first(), home);
  }
  if (parser.isSet(QStringLiteral("exportera"))) {
    const QString out = parser.value(QStringLiteral("exportera"));
    if (out.isEmpty()) return refuse(QStringLiteral("UTMAPP får inte vara tom"));
    command.action = Action::Export;
    command.export_folder = expand_home(out, home);
  }
  if (parser.isSet(QStringLiteral("importera"))) {
    // This test relies on the export block having run first, since that block sets the action.
    // With neither flag the action keeps its default, Run.
    if (command.action == Action::Export) return refuse(QStringLiteral("ange --exportera eller --importera, inte båda"));
    const QString file = parser.value(QStringLiteral("importera"));
    if (file.isEmpty()) return refuse(QStringLiteral("FIL får inte vara tom"));
    command.action = Action::Import;
    command.import_file = expand_home(file, home);
  }
  return command;
}

std::optional<QString> ensure_folder(const QString& folder) {
  const std::filesystem::path path(folder.toStdString());
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  if (exists && !std::filesystem::is_directory(path, error)) {
    return program + QStringLiteral(": ") + folder + QStringLiteral(" är ingen mapp");
  }
  // exists is also false when the lookup itself fails, for example behind a closed parent folder.
  // create_directories then sets `error` anew, and the reason in the message comes from that
  // attempt.
  if (!exists) {
    std::filesystem::create_directories(path, error);
    if (error) {
      return program + QStringLiteral(": mappen ") + folder + QStringLiteral(" kan inte skapas") +
             folder_reason(error);
    }
  }
  return std::nullopt;
}

std::optional<QString> enter_data_folder(const QString& folder) {
  if (folder.isEmpty()) return std::nullopt;
  if (auto problem = ensure_folder(folder)) return problem;
  const std::filesystem::path path(folder.toStdString());
  std::error_code error;
  // From here on relative file names are resolved in the data folder, for the whole process.
  std::filesystem::current_path(path, error);
  if (error) {
    return program + QStringLiteral(": mappen ") + folder + QStringLiteral(" kan inte öppnas") +
           folder_reason(error);
  }
  return std::nullopt;
}

QStringList arguments_of(int argc, char* argv[]) {
  QStringList arguments;
  // The program's name at index 0 is kept, since parse_command_line expects it first.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

int print_and_exit_code(const CommandLine& command) {
  std::FILE* stream = command.action == Action::Refuse ? stderr : stdout;
  std::fputs(command.output.toLocal8Bit().constData(), stream);
  std::fflush(stream);
  return command.exit_code;
}

}  // namespace app
