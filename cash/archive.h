#pragma once
// "Flytta till arkivet…": which cash posts of closed years (and, when the
// household asks, of the closed months of this year) move from kronkass into
// the archive, what the dialog says about it, and the move itself (carried
// out by ui/cash_archive, which start-up uses to finish a move cut short).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/item_file.h"
#include "ui/cash_archive.h"
#include "ui/main_window.h"

namespace cash {

// When a registration starts pointing to the archive.
inline constexpr int archive_notice_from = 450;

struct ArchivePlan {
  struct Year {
    int year = 0;
    std::vector<int> posts;        // post numbers in kronkass, ascending
    std::vector<int> month_posts;  // 12 counts, January first
    std::vector<int> months;       // each post's month, as `posts`
    ui::ArchiveEnd already;        // the year's last archive part now
    // The part files that take the posts, in order: the last part filled to
    // ui::archive_max_posts, then new parts.
    std::vector<ui::ArchiveMoveYear> files() const;
    bool fits() const;  // no part past ui::archive_max_parts is needed
  };
  int year = 0;   // today's
  int month = 0;  // today's
  bool closed_months = false;
  int cash_posts = 0;  // in kronkass now
  std::vector<Year> years;  // oldest first
  // What moves, less a year that would need a part past the last one.
  int moving() const;
  ui::ArchiveJournal journal() const;
};

// Which posts of `cash` (end index `end_index`) move. A post of a year before
// today's moves, and with `closed_months` one of today's year in a month
// before today's; a post whose year or month cannot be read stays, as does
// one of a later date. `archived` gives a year's last archive part now.
ArchivePlan plan_archive_move(const core::ItemTable& cash, int end_index, const std::string& today,
                              bool closed_months, const std::function<ui::ArchiveEnd(int year)>& archived);

// What the dialog says about a plan (Windows-1252).
std::string plan_text(const ArchivePlan& plan);

// Both choices of the dialog, from the cash file and the archive as they are
// now; nothing, after telling the user why, when a file cannot be read.
std::optional<ui::ArchiveChoice> archive_choice(ui::MainWindow& form);

// The menu item: finishes a move cut short, asks through `ask` (given the
// choice; answers true to move the closed months too, false for the closed
// years only, nothing to cancel), moves and tells the user what moved.
void move_to_archive(ui::MainWindow& form,
                     const std::function<std::optional<bool>(const ui::ArchiveChoice&)>& ask);

// What a registration says once the cash file holds `posts` posts, or empty
// below the notice's mark (Windows-1252).
std::string room_notice(int posts);

}  // namespace cash
