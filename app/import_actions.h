#pragma once
// The import in the menus: "Arkiv > Importera kontoutdrag…" and
// "Redigera > Regler för import…".

#include <QAction>
#include <QString>

#include "qt/main_frame.h"
#include "ui/main_window.h"

namespace app {

// Gives "Importera kontoutdrag…", put in "Arkiv".
QAction* add_import_actions(ui::MainWindow& form, ui::qt::MainFrame& frame);

// Reads the statement at `path` (asking for its columns when its layout is
// unknown) and opens its preview window; tells the user why when it cannot.
void open_import_preview(ui::MainWindow& form, ui::qt::MainFrame& frame, const QString& path);

}  // namespace app
