#include "app/export_command.h"

#include <cstdio>
#include <sstream>

#include "export/folder_export.h"
#include "qt/qt_platform.h"

namespace app {

int run_export(const QString& out_dir, const QString& data_dir) {
  std::ostringstream messages;
  const int status = exporting::export_to_folder(
      out_dir.toLocal8Bit().toStdString(),
      data_dir.isEmpty() ? std::string(".") : data_dir.toLocal8Bit().toStdString(),
      ui::qt::system_decimal_separator(), messages);
  // Written plainly: the standard streams would be set up at every start.
  const std::string text = messages.str();
  std::fwrite(text.data(), 1, text.size(), status == 0 ? stdout : stderr);
  return status;
}

}  // namespace app
