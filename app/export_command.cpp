#include "app/export_command.h"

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
  if (argc < 3 || argc > 4) {
    std::cerr << "Användning: kronvakt --exportera UTMAPP [MAPP]\n"
                 "Skriver kassabok.csv och budget.csv i UTMAPP från datafilerna i MAPP "
                 "(annars i den aktuella mappen).\n";
    return 2;
  }
  return run_export(QString::fromLocal8Bit(argv[2]),
                    argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString());
}

int run_export(const QString& out_dir, const QString& data_dir) {
  std::ostringstream messages;
  const int status = exporting::export_to_folder(
      out_dir.toLocal8Bit().toStdString(),
      data_dir.isEmpty() ? std::string(".") : data_dir.toLocal8Bit().toStdString(),
      ui::qt::system_decimal_separator(), messages);
  (status == 0 ? std::cout : std::cerr) << messages.str();
  return status;
}

}  // namespace app
