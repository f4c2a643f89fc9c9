#include "app/export_command.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstring>
#include <iostream>
#include <sstream>

#include "export/folder_export.h"
#include "ui/qt/qt_platform.h"

namespace app {

bool asks_for_export(int argc, char* argv[]) {
  return argc >= 2 && std::strcmp(argv[1], "--exportera") == 0;
}

int run_export_command(int argc, char* argv[]) {
  // No window: the core application gives the arguments in the system's
  // encoding and the system's number format.
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 3 || arguments.size() > 4) {
    std::cerr << "Användning: kronvakt --exportera UTMAPP [MAPP]\n"
                 "Skriver kassabok.csv och budget.csv i UTMAPP från datafilerna i MAPP "
                 "(annars i den aktuella mappen).\n";
    return 2;
  }
  const std::string out_dir = arguments[2].toStdString();
  const std::string data_dir = arguments.size() == 4 ? arguments[3].toStdString() : ".";
  std::ostringstream messages;
  const int status =
      exporting::export_to_folder(out_dir, data_dir, ui::qt::system_decimal_separator(), messages);
  (status == 0 ? std::cout : std::cerr) << messages.str();
  return status;
}

}  // namespace app
