#pragma once
// What registration, the month report and the list of all cash posts share:
// the selected budget post, the mode, loading the cash file, and the count
// and sums they fill.

#include <optional>
#include <string>
#include <string_view>

#include "core/item_file.h"
#include "ui/main_window.h"

namespace cash {

// The budget post at HScroll2's value, as the last budget load left it.
struct SelectedPost {
  std::string description;
  std::string amount;
  std::string direction() const;
  // What its cash posts carry after their date; empty for a description of
  // six characters or fewer.
  std::string tail() const;
};
SelectedPost selected_post(const ui::MainWindow& form);

// Check1 ticked: the cash views take only the posts of the selected post.
bool single_post_mode(const ui::MainWindow& form);

// Loads the cash file and gives its end index. When it cannot be loaded the
// user is told why and nothing is given; cash_items is then as it was.
std::optional<int> load_cash_or_report(ui::MainWindow& form);

// Adds an amount's value to the sum a label shows.
void add_to_sum(ui::Label& sum, std::string_view amount, char decimal_separator);

// Sets the count and the two registered sums to zero before a listing.
void reset_registered(ui::MainWindow& form);

// Empties List2 for a new listing by the given view.
void start_listing(ui::MainWindow& form, ui::CashListing listing);

// Adds a line to List2 for the cash post whose description is at `index` of
// cash_items, so the line knows its pair in the file.
void add_listed(ui::MainWindow& form, std::string line, int index);

// Adds a line to List2 for a post read from the archive: it is shown and
// counted, but it is not in kronkass. `part` is the archive file's number.
void add_listed_from_archive(ui::MainWindow& form, std::string line, int index,
                             const core::ItemTable& archive, int part);

// One more listed post in checker1.
void count_listed(ui::MainWindow& form);

}  // namespace cash
