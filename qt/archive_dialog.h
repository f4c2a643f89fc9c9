#pragma once
// "Flytta till arkivet": a window of its own that says which cash posts move
// from kronkass into the archive of closed years, with the choice to move
// this year's closed months too.

#include <QDialog>
#include <optional>

#include "ui/cash_archive.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui::qt {

class ArchiveDialog : public QDialog {
  Q_OBJECT
 public:
  ArchiveDialog(const ArchiveChoice& choice, QWidget* parent = nullptr);

  // Whether this year's closed months are to move as well.
  bool closed_months() const;

  QLabel* plan_label() const { return plan_; }
  QCheckBox* months_box() const { return months_; }
  QPushButton* move_button() const { return move_; }

 private:
  void show_choice();

  ArchiveChoice choice_;
  QLabel* plan_ = nullptr;
  QCheckBox* months_ = nullptr;
  QPushButton* move_ = nullptr;
};

// Shows the dialog and gives the choice: true to move the closed months too,
// false for the closed years only, nothing when the user cancels.
std::optional<bool> ask_archive_move(const ArchiveChoice& choice, QWidget* parent);

}  // namespace ui::qt
