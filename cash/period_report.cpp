#include "cash/period_report.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "budget/budget_file.h"
#include "cash/cash_file.h"
#include "cash/cash_views.h"
#include "cash/month_report.h"
#include "core/conversions.h"
#include "ui/cash_archive.h"
#include "ui/file_messages.h"

namespace cash {
namespace {

// Shown and hidden one after the other, in the order given.
void show_all(std::span<ui::Label* const> labels) {
  for (ui::Label* label : labels) label->show();
}

void hide_all(std::span<ui::Label* const> labels) {
  for (ui::Label* label : labels) label->hide();
}

using Group = std::array<ui::Label*, 6>;

Group expense_group(ui::MainWindow& form) {
  return {&form.Label13, &form.Label15, &form.Label25, &form.Label16, &form.Label14, &form.Label22};
}

Group income_group(ui::MainWindow& form) {
  return {&form.Label18, &form.Label24, &form.Label17, &form.v_kin, &form.Label21, &form.Label23};
}

// The budgeted totals can only be compared once the budget year has filled them.
void show_budget_side(ui::MainWindow& form, bool single) {
  const bool expenses = !form.to_sum.caption().empty();
  const bool income = !form.in_sum.caption().empty();
  if (expenses) show_all(std::array{&form.Label14, &form.Label22});
  if (expenses && !single) {
    show_all(std::array{&form.Label13, &form.Label15, &form.Label25, &form.Label16});
  }
  if (income) show_all(std::array{&form.Label21, &form.Label23, &form.Label24});
  if (income && !single) {
    show_all(std::array{&form.Label17, &form.Label18, &form.Label24, &form.v_kin});
  }
}

bool nothing_listed(const ui::MainWindow& form) {
  return core::strict_number(form.checker1.caption(), form.decimal_separator()).value_or(0) == 0;
}

void show_figure(ui::Label& field, const ui::ReportFigure& figure) {
  field.set_caption(figure.text);
  field.set_background(figure.colour);
}

// The month's posts and figures, as the printed report has them too.
void show_month(ui::MainWindow& form, const MonthReport& report, const ui::ArchiveYear& archive) {
  start_listing(form, ui::CashListing::Month);
  for (const ui::ReportPost& post : report.posts) {
    if (post.archived) {
      if (const core::ItemTable* part = archive.table_of(post.part)) {
        add_listed_from_archive(form, post.line, post.index, *part, post.part);
      }
    } else {
      add_listed(form, post.line, post.index);
    }
  }
  form.checker1.set_caption(report.count);
  form.Label13.set_caption(report.registered_expenses);
  form.v_kin.set_caption(report.registered_income);
}

// Only the group of the selected post's direction stays on screen, even when
// none of its cash posts fell in the month.
void show_group_of_post(ui::MainWindow& form, const SelectedPost& post) {
  if (post.direction() == "ut") {
    hide_all(income_group(form));
    show_all(expense_group(form));
  } else if (post.direction() == "in") {
    hide_all(expense_group(form));
    show_all(income_group(form));
  }
}

// The month's over- or under-spend, as the report computed it from the
// figures it shows: only when it compared both sides with an open budget
// year, so no figure of an earlier report stays on screen.
void show_overall_result(ui::MainWindow& form, const MonthReport& report) {
  if (!report.overall) {
    hide_all(std::array{&form.Label26, &form.visa_totalen});
    return;
  }
  show_all(std::array{&form.Label26, &form.visa_totalen});
  form.visa_totalen.set_caption(*report.overall);
}

void show_scroll_value(ui::Label& field, const ui::ScrollBar& scroll) {
  field.set_caption(core::small_int_text(static_cast<std::int16_t>(scroll.value())));
}

}  // namespace

void hscroll3_change(ui::MainWindow& form) { show_scroll_value(form.v_year, form.HScroll3); }

void hscroll4_change(ui::MainWindow& form) { show_scroll_value(form.v_manad, form.HScroll4); }

void command7_click(ui::MainWindow& form) {
  // Loaded first, so that a file that cannot be read leaves the window as it was.
  const std::optional<int> end_index = load_cash_or_report(form);
  if (!end_index) return;
  // A closed year's posts were moved to its archive files; its months are
  // reported from there as well, every part in order.
  ui::ArchiveYear archive;
  if (const std::optional<int> year = archive_year_of(form)) {
    if (auto error = ui::load_archive_year(".", *year, archive)) {
      ui::report_file_error(form, *error);
      return;
    }
  }

  const bool single = single_post_mode(form);
  show_budget_side(form, single);
  const MonthReport report = month_report(form, form.cash_items, *end_index, archive.cash_parts());
  show_month(form, report, archive);

  if (nothing_listed(form)) {
    hide_all(std::array{&form.Label14, &form.Label15, &form.Label25, &form.Label18,
                        &form.Label24, &form.Label21, &form.Label22, &form.Label23});
  }
  form.Label14.set_caption(report.budgeted_expenses);
  form.Label21.set_caption(report.budgeted_income);
  show_figure(form.Label15, report.expense_difference);
  show_figure(form.Label18, report.income_difference);
  if (single) show_group_of_post(form, selected_post(form));
  show_overall_result(form, report);
}

}  // namespace cash
