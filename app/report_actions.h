#pragma once
// The menu items beyond the window's own controls: the spreadsheet export,
// the month report on paper and as PDF, and taking back a cash post.

#include <QAction>
#include <QString>

#include "ui/main_window.h"

class QMenu;
class QWidget;

namespace ui::qt {
class MainView;
}

namespace app {

struct ReportActions {
  QAction* export_csv = nullptr;   // "Exportera till kalkylblad…"
  QAction* print = nullptr;        // "Skriv ut månadsrapport…"
  QAction* save_pdf = nullptr;     // "Spara månadsrapport som PDF…"
  QAction* remove_post = nullptr;  // "Ta bort vald kassapost…", Delete on List2
};

// Makes the four actions, owned by `view`. The first three go into
// `file_menu` before `before` (the quit item; the menu keeps its own
// separator before it), the last into `edit_menu`;
// either menu may be null. The removal also answers the Delete key while
// List2 has the focus, and nowhere else, so Delete keeps its meaning in the
// text boxes.
ReportActions add_report_actions(ui::MainWindow& form, ui::qt::MainView& view, QMenu* file_menu,
                                 QAction* before, QMenu* edit_menu);

// The flows behind the actions, for the actions and the widget tests.
void export_with_folder_dialog(ui::MainWindow& form, QWidget* parent);
void print_month_report_with_dialog(ui::MainWindow& form, QWidget* parent);
void save_month_report_pdf_with_dialog(ui::MainWindow& form, QWidget* parent);
// Writes the month report the window would show now as a PDF at `path`,
// asking Ja/Nej first when something stands there, and tells when it is
// saved. A link at the name is replaced by the file; a data file or backup
// is never replaced. False, after telling the user why, when it is not saved.
bool save_month_report_pdf(ui::MainWindow& form, const QString& path);

}  // namespace app
