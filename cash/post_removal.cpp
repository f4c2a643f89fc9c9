/*
 * Removes the cash post behind the selected line of List2. The line is matched to its stored pair,
 * the user is asked, and the file is loaded again to check that the pair is still in its slot
 * before it is saved without it. Afterwards the last view is run again, so that the lines and
 * their indexes fit the file.
 */
#include "cash/post_removal.h"

#include "cash/all_cash_posts.h"
#include "cash/cash_file.h"
#include "cash/cash_views.h"
#include "cash/period_report.h"
#include "core/conversions.h"
#include "core/cp1252.h"
#include "ui/cash_archive.h"
#include "ui/file_messages.h"

namespace cash {
namespace {

void tell(ui::MainWindow& form, const std::string& utf8_text) {
  form.dialogs().message_box(core::w1252(utf8_text), ui::MessageStyle::Warning, std::nullopt);
}

// Whether the file just loaded (end index `end_index`) still holds the
// listed pair at its slot.
bool still_in_place(const ui::MainWindow& form, const ui::ListedCashPost& post, int end_index) {
  // The range tests come first, so that at is not called with a slot outside the loaded pairs.
  // With an end index of 6 the last valid slot is 4, as 4 + 1 < 6.
  return post.index >= 0 && post.index % 2 == 0 && post.index + 1 < end_index &&
         form.cash_items.at(post.index) == post.description &&
         form.cash_items.at(post.index + 1) == post.amount;
}

}  // namespace

void list_cash_posts_again(ui::MainWindow& form) {
  switch (form.list2_listing) {
    case ui::CashListing::Month: command7_click(form); break;
    case ui::CashListing::All: command8_click(form); break;
    case ui::CashListing::None: break;
  }
}

std::string removal_question(const ui::ListedCashPost& post) {
  // A post of a damaged file can be megabytes long; its start tells it.
  return core::w1252("Ta bort kassaposten ") + core::shortened(post.description, question_part) +
         core::w1252(" med summan ") + core::shortened(post.amount, question_part) + "?";
}

void remove_selected_cash_post(ui::MainWindow& form) {
  // The sizes must agree, since the line number is used directly as an index into list2_posts.
  const bool listed = form.list2_listing != ui::CashListing::None &&
                      form.list2_posts.size() == form.List2.lines().size();
  if (!listed) {
    tell(form,
         "Visa först kassaposterna med \"Kassa post år/mån\" eller \"Visa alla kassa poster\" "
         "och välj sedan den post i listan som ska tas bort.");
    return;
  }
  const int line = form.List2.selected();
  if (line < 0) {
    tell(form, "Välj först den kassapost i listan som ska tas bort.");
    return;
  }
  // A copy: listing again replaces the lines.
  const ui::ListedCashPost post = form.list2_posts[static_cast<std::size_t>(line)];
  if (post.archived) {
    tell(form, "Kassaposten " + core::to_utf8(post.description) + " ligger i arkivet (" +
                   ui::archive_file(static_cast<int>(core::leading_number(CashPost::year(post.description), '.')),
                                  post.part) +
                   ") och tas inte bort härifrån. Bara posterna i kassafilen kronkass kan tas bort.");
    return;
  }
  if (!form.dialogs().yes_no_box(removal_question(post), std::nullopt)) return;

  // Loaded after the answer, not before, as the file may have changed while the question was open.
  const std::optional<int> end_index = load_cash_or_report(form);
  if (!end_index) return;
  if (!still_in_place(form, post, *end_index)) {
    tell(form,
         "Kassaposten finns inte längre på sin plats i filen kronkass: filen har ändrats sedan "
         "listan visades. Ingen post har tagits bort; listan visar nu vad filen innehåller.");
    list_cash_posts_again(form);
    return;
  }
  // A named object, so it lasts until the function returns and spans both the save and the new
  // listing.
  const ui::ChangeScope step(form.history, "Ta bort kassaposten " + post.description);
  // save_cash takes the last item's index, one less than the end index: with 6 items and a post at
  // 2, items 0, 1, 4 and 5 are written.
  if (auto error = save_cash(form, *end_index - 1, post.index)) {
    ui::report_file_error(form, *error);
    // Only a file changed by others makes the list outdated; after other failures the lines stay
    // as they are.
    if (error->problem == core::FileProblem::ChangedOutside) list_cash_posts_again(form);
    return;
  }
  list_cash_posts_again(form);
}

}  // namespace cash
