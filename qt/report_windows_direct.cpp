// ReportWindows linked in, for the tests: nothing to load.

#include "qt/report_windows.h"

namespace ui::qt {

const ReportWindows* report_windows(QWidget*) { return kronvakt_report_windows(); }

}  // namespace ui::qt
