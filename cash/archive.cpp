/*
 * Plans and carries out the move of older cash posts from kronkass into yearly archive files.
 * plan_archive_move groups the posts by year, and files() spreads each year over numbered parts.
 * Both the texts and the journal are drawn from that plan, and a year that does not fit is left
 * out of the journal and the moving count alike. move_to_archive first finishes an interrupted
 * move, then asks, then loads and plans afresh before handing over the journal, because the
 * indexes in a plan hold only for the table it was made from.
 */
#include "cash/archive.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "cash/cash_file.h"
#include "cash/cash_views.h"
#include "core/text_positions.h"
#include "core/cp1252.h"
#include "ui/data_files.h"
#include "ui/file_messages.h"
#include "ui/history.h"
#include "ui/month_report.h"

namespace cash {
namespace {

constexpr const char* menu_path = "Arkiv > Flytta till arkivet…";

// A field of digits only, as the program writes dates; nothing otherwise.
std::optional<int> digits_of(const std::string& field, std::size_t size) {
  if (field.size() != size) return std::nullopt;
  // The lambda takes unsigned char because isdigit is undefined for negative values, which a plain
  // char outside ASCII can have.
  if (!std::all_of(field.begin(), field.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
    return std::nullopt;
  }
  // Callers ask for 2 or 4 characters, all digits by now, so stoi can neither throw nor overflow.
  return std::stoi(field);
}

std::string posts_text(int count) {
  return std::to_string(count) + (count == 1 ? " post" : " poster");
}

// "2 poster till kassaarkiv/kronkass-2025", or for posts that fill one part
// and start the next "270 poster till kassaarkiv/kronkass-2025 och 460
// poster till kassaarkiv/kronkass-2025-2", for the posts among `which`.
std::string where_text(const std::vector<ui::ArchiveMoveYear>& files, const std::vector<int>& which) {
  std::vector<std::string> shares;
  for (const ui::ArchiveMoveYear& file : files) {
    const auto count = std::count_if(file.posts.begin(), file.posts.end(), [&](int post) {
      // The binary search needs `which` in ascending order. Both callers meet this, since posts
      // are collected by rising number and a month's subset keeps that order.
      return std::binary_search(which.begin(), which.end(), post);
    });
    if (count > 0) shares.push_back(posts_text(static_cast<int>(count)) + " till " + ui::archive_file(file.year, file.part));
  }
  std::string text;
  for (std::size_t k = 0; k < shares.size(); ++k) {
    // Only the last share is joined with "och": three shares read "a, b och c", two read "a och
    // b".
    if (k > 0) text += k + 1 == shares.size() ? " och " : ", ";
    text += shares[k];
  }
  return text;
}

}  // namespace

std::vector<ui::ArchiveMoveYear> ArchivePlan::Year::files() const {
  std::vector<ui::ArchiveMoveYear> files;
  ui::ArchiveMoveYear file;
  file.year = year;
  // Part 0 stands for a year with no archive part so far, so filling starts at part 1 with nothing
  // before it.
  file.part = already.part == 0 ? 1 : already.part;
  file.posts_before = already.part == 0 ? 0 : already.posts;
  for (int post : posts) {
    // The limit counts what the part already holds plus what is added here. With room for 3 more
    // and 5 posts to place, three join the current part and two open the next one, which starts
    // from zero.
    if (file.posts_before + static_cast<int>(file.posts.size()) >= ui::archive_max_posts) {
      // A last part that is already full receives nothing, so it gets no entry, though the part
      // number still moves on.
      if (!file.posts.empty()) files.push_back(file);
      file.part += 1;
      file.posts_before = 0;
      file.posts.clear();
    }
    file.posts.push_back(post);
  }
  if (!file.posts.empty()) files.push_back(std::move(file));
  return files;
}

bool ArchivePlan::Year::fits() const {
  const std::vector<ui::ArchiveMoveYear> parts = files();
  // Part numbers only rise, so checking the last one covers them all. A year moves whole or not at
  // all.
  return parts.empty() || parts.back().part <= ui::archive_max_parts;
}

int ArchivePlan::moving() const {
  int count = 0;
  for (const Year& year : years) {
    if (year.fits()) count += static_cast<int>(year.posts.size());
  }
  return count;
}

ui::ArchiveJournal ArchivePlan::journal() const {
  ui::ArchiveJournal journal;
  journal.cash_posts_before = cash_posts;
  for (const Year& year : years) {
    if (!year.fits()) continue;
    // files() builds a new vector on each call, so moving its elements out leaves the plan
    // unchanged.
    for (ui::ArchiveMoveYear& file : year.files()) journal.years.push_back(std::move(file));
  }
  return journal;
}

ArchivePlan plan_archive_move(const core::ItemTable& cash, int end_index, const std::string& today,
                              bool closed_months, const std::function<ui::ArchiveEnd(int year)>& archived) {
  ArchivePlan plan;
  // If today's date cannot be read, year becomes 0. No post then counts as older or as this
  // year's, and nothing is planned to move.
  plan.year = digits_of(core::chars(today, 7, 10), 4).value_or(0);
  plan.month = digits_of(core::chars(today, 1, 2), 2).value_or(0);
  plan.closed_months = closed_months;
  // A post takes two items, description then amount, so an end index of 10 means 5 posts and post
  // 3 has its description at item 6.
  plan.cash_posts = end_index / 2;
  std::map<int, ArchivePlan::Year> years;
  for (int post = 0; post < plan.cash_posts; ++post) {
    const std::string& description = cash.at(2 * post);
    const auto year = digits_of(CashPost::year(description), 4);
    const auto month = digits_of(CashPost::month(description), 2);
    if (!year || !month || *month < 1 || *month > 12 || *year < 1000) continue;
    // With today in March 2026, a post from November 2025 moves in either mode, one from February
    // 2026 only with closed_months, and one from March 2026 stays.
    const bool closed_year = *year < plan.year;
    const bool closed_month = closed_months && *year == plan.year && *month < plan.month;
    if (!closed_year && !closed_month) continue;
    ArchivePlan::Year& entry = years[*year];
    // The first moving post of a year sets up its entry, so `archived` is asked once per year in a
    // plan, and only for years with something to move.
    if (entry.posts.empty()) {
      entry.year = *year;
      entry.month_posts.assign(12, 0);
      entry.already = archived(*year);
    }
    entry.posts.push_back(post);
    // posts and months must grow together: plan_text pairs them by index.
    entry.months.push_back(*month);
    ++entry.month_posts[static_cast<std::size_t>(*month - 1)];
  }
  // The map iterates by ascending key, which puts the oldest year first.
  for (auto& [year, entry] : years) plan.years.push_back(std::move(entry));
  return plan;
}

std::string plan_text(const ArchivePlan& plan) {
  if (plan.years.empty()) {
    return core::w1252(plan.closed_months
                           ? "Kassafilen kronkass har inga poster från avslutade år eller månader att flytta."
                           : "Kassafilen kronkass har inga poster från avslutade år att flytta.");
  }
  std::string text = "Från kassafilen kronkass (" + posts_text(plan.cash_posts) + ") flyttas " +
                     posts_text(plan.moving()) + " till arkivet:\n";
  for (const ArchivePlan::Year& year : plan.years) {
    const std::string number = std::to_string(year.year);
    if (!year.fits()) {
      text += "  " + number + ": " + posts_text(static_cast<int>(year.posts.size())) +
              " flyttas inte: året har redan " + std::to_string(ui::archive_max_parts) + " arkivfiler.\n";
      continue;
    }
    const std::vector<ui::ArchiveMoveYear> files = year.files();
    if (year.year < plan.year) {
      text += "  " + number + ": " + where_text(files, year.posts) + "\n";
      continue;
    }
    // Posts from the current year are here only because closed months were included, so they are
    // listed month by month. Each month is matched against the files of the whole year, since a
    // part may fill up in the middle of a month.
    for (int m = 1; m <= 12; ++m) {
      if (year.month_posts[static_cast<std::size_t>(m - 1)] == 0) continue;
      std::vector<int> of_month;
      for (std::size_t k = 0; k < year.posts.size(); ++k) {
        if (year.months[k] == m) of_month.push_back(year.posts[k]);
      }
      // The month name is turned into UTF-8 to match the rest of the text, which is converted
      // once, at the end.
      text += "  " + core::to_utf8(ui::swedish_month_name(m)) + " " + number + ": " + where_text(files, of_month) +
              "\n";
    }
  }
  // Posts of years that did not fit are part of what remains, because moving() leaves them out.
  text += "Kvar i kronkass: " + posts_text(plan.cash_posts - plan.moving()) + ".";
  return core::w1252(text);
}

std::optional<ui::ArchiveChoice> archive_choice(ui::MainWindow& form) {
  const std::optional<int> end_index = load_cash_or_report(form);
  if (!end_index) return std::nullopt;
  std::map<int, ui::ArchiveEnd> ends;
  std::optional<core::FileError> problem;
  const auto archived = [&](int year) {
    // Both plans below ask about the same closed years. Keeping the answers avoids reading a
    // year's archive twice and makes the two plans start from the same state.
    auto found = ends.find(year);
    if (found != ends.end()) return found->second;
    ui::ArchiveEnd end;
    // The callback cannot stop the planning, so the first error is kept and checked once both
    // plans are made; until then they may rest on an empty ArchiveEnd.
    if (auto error = ui::archive_end(".", year, end); error && !problem) problem = error;
    ends[year] = end;
    return end;
  };
  const ArchivePlan years = plan_archive_move(form.cash_items, *end_index, form.today(), false, archived);
  const ArchivePlan months = plan_archive_move(form.cash_items, *end_index, form.today(), true, archived);
  if (problem) {
    ui::report_file_error(form, *problem);
    return std::nullopt;
  }
  ui::ArchiveChoice choice;
  choice.years_text = plan_text(years);
  choice.years_movable = years.moving() > 0;
  choice.months_text = plan_text(months);
  choice.months_movable = months.moving() > 0;
  // False in January, when no month of the year is closed, and also when today's month could not
  // be read and is 0.
  choice.months_possible = months.month > 1;
  if (choice.months_possible) {
    const std::string first = core::to_utf8(ui::swedish_month_name(1));
    const std::string last = core::to_utf8(ui::swedish_month_name(months.month - 1));
    // In April the caption spans the first to the third month; in February first and last are the
    // same, so only one name is written.
    choice.months_caption = core::w1252("Flytta även de avslutade månaderna i år (" + first +
                                        (months.month > 2 ? "–" + last : std::string()) + " " +
                                        std::to_string(months.year) + ")");
  }
  return choice;
}

void move_to_archive(ui::MainWindow& form,
                     const std::function<std::optional<bool>(const ui::ArchiveChoice&)>& ask) {
  // An earlier move must be settled before planning, as it can still change which posts kronkass
  // holds.
  if (ui::finish_archive_move(form) == ui::MoveOutcome::Failed) return;
  const std::optional<ui::ArchiveChoice> choice = archive_choice(form);
  if (!choice) return;
  const std::optional<bool> closed_months = ask(*choice);
  if (!closed_months) return;

  // Planned again from the files as they are now, with the counts the move
  // will check against.
  const std::optional<int> end_index = load_cash_or_report(form);
  if (!end_index) return;
  std::optional<core::FileError> problem;
  const auto archived = [&](int year) {
    ui::ArchiveEnd end;
    if (auto error = ui::archive_end(".", year, end); error && !problem) problem = error;
    return end;
  };
  const ArchivePlan plan = plan_archive_move(form.cash_items, *end_index, form.today(), *closed_months, archived);
  if (problem) {
    ui::report_file_error(form, *problem);
    return;
  }
  // Reached when no post qualifies or when each year concerned lacks room; no journal is then
  // written and no undo step opened.
  if (plan.moving() == 0) {
    form.dialogs().message_box(core::w1252("Ingen post har flyttats till arkivet."), ui::MessageStyle::Plain,
                               std::nullopt);
    return;
  }
  {
    // The archive files and kronkass, one step for undo.
    const ui::ChangeScope step(form.history, "Flytta " + posts_text(plan.moving()) + " till arkivet");
    // Any outcome but Done leaves without the success message. The block also ends the scope
    // before that message box opens.
    if (ui::move_cash_posts(form, plan.journal()) != ui::MoveOutcome::Done) return;
  }
  form.dialogs().message_box(
      core::w1252(posts_text(plan.moving()) + " har flyttats till arkivet i mappen kassaarkiv. Kvar i kassafilen " +
                  "kronkass: " + posts_text(plan.cash_posts - plan.moving()) + "."),
      ui::MessageStyle::Plain, std::nullopt);
}

std::string room_notice(int posts) {
  if (posts < archive_notice_from) return {};
  // max_items counts descriptions and amounts separately, hence the halving to get posts.
  const int left = core::max_items / 2 - posts;
  const std::string room = left <= 0 ? "Kassafilen kronkass är nu full."
                                     : "Kassafilen har plats för " + posts_text(left) + " till.";
  return core::w1252(room + " Flytta avslutade år till arkivet med " + menu_path);
}

}  // namespace cash
