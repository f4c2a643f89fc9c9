#include "app/export_command.h"

#include <iostream>
#include <sstream>

#include "export/folder_export.h"
#include "ui/qt/qt_platform.h"

namespace app {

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
