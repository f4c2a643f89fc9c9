#pragma once
// The program's top-level window: the fixed client area of the form as the
// central widget, with a menu bar above it for what goes beyond the form. The
// window grows by the menu bar's height; the client area keeps its size and
// every control its place. The frame only builds the menus; app/ connects
// their actions.

#include <QMainWindow>

#include "ui/main_window.h"
#include "qt/main_view.h"

class QAction;
class QMenu;

namespace ui::qt {

class MainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainFrame(MainWindow& form, QWidget* parent = nullptr);

  MainView& view() const { return *view_; }

  // "Arkiv": items of their own go before quit_action(); a separator keeps
  // them apart from "Avsluta".
  QMenu* file_menu() const { return file_menu_; }
  QAction* quit_action() const { return quit_action_; }
  // Puts these items of "Arkiv" last before "Avsluta", group by group, with a
  // separator between the groups; any other item stays above them.
  void arrange_file_menu(const QList<QList<QAction*>>& groups);
  // "Redigera", between "Arkiv" and "Visa": shown only while it holds items.
  QMenu* edit_menu() const { return edit_menu_; }
  // "Visa".
  QMenu* view_menu() const { return view_menu_; }
  QAction* overview_action() const { return overview_action_; }
  // "Hjälp".
  QMenu* help_menu() const { return help_menu_; }
  QAction* help_action() const { return help_action_; }
  QAction* about_action() const { return about_action_; }

  // Height of the menu bar above the client area, in pixels.
  int menu_bar_height() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void keep_quit_separator();
  void fit_client_area();

  MainView* view_ = nullptr;
  QMenu* file_menu_ = nullptr;
  QAction* quit_separator_ = nullptr;
  QAction* quit_action_ = nullptr;
  QMenu* edit_menu_ = nullptr;
  QMenu* view_menu_ = nullptr;
  QAction* overview_action_ = nullptr;
  QMenu* help_menu_ = nullptr;
  QAction* help_action_ = nullptr;
  QAction* about_action_ = nullptr;
};

}  // namespace ui::qt
