#include "cash/month_report.h"

#include <array>

#include "cash/cash_file.h"
#include "cash/cash_views.h"
#include "core/conversions.h"
#include "core/cp1252.h"

namespace cash {
namespace {

// As the window keeps a running sum: the caption read back, the amount
// added, the result written, post after post.
void add_amount(std::string& sum, const std::string& amount, char separator) {
  sum = core::number_text(core::leading_number(sum, separator) + core::leading_number(amount, separator),
                          separator);
}

ReportFigure difference(bool applies, double value, char separator) {
  ReportFigure figure;
  figure.text = applies ? core::number_text(value, separator) : "0";
  figure.colour = core::leading_number(figure.text, separator) < 0 ? ui::red : ui::green;
  return figure;
}

}  // namespace

MonthReport month_report(const ui::MainWindow& form, const core::ItemTable& cash, int end_index) {
  const char separator = form.decimal_separator();
  MonthReport report;
  report.year = form.v_year.caption();
  report.month = form.v_manad.caption();
  const double month_value = core::leading_number(report.month, separator);
  for (int m = 1; m <= 12; ++m) {
    if (month_value == m) report.month_number = m;
  }
  report.single_post = single_post_mode(form);
  const std::optional<SelectedPost> post =
      report.single_post ? std::optional(selected_post(form)) : std::nullopt;
  const std::string post_direction = post ? post->direction() : std::string();
  if (post) report.selected_description = post->description;

  const double year_value = core::leading_number(report.year, separator);
  std::string expenses = "0", income = "0";
  for (int i = 0; i <= end_index - 1; i += 2) {
    const std::string& description = cash.at(i);
    const std::string& amount = cash.at(i + 1);
    if (core::leading_number(CashPost::year(description), separator) != year_value) continue;
    if (core::leading_number(CashPost::month(description), separator) != month_value) continue;
    if (post && cash_tail(description) != post->tail()) continue;
    const std::string direction = CashPost::direction(description);
    if (direction == "ut") add_amount(expenses, amount, separator);
    if (direction == "in") add_amount(income, amount, separator);
    report.posts.push_back({i, budget::chars(description, 3, 12), direction,
                            cash_tail(description) + "  " + amount, cash_tail(description), amount});
  }
  report.count = core::number_text(static_cast<double>(report.posts.size()), separator);
  report.registered_expenses = expenses;
  report.registered_income = income;

  const auto own_amount = [&] {
    return core::number_text(core::leading_number(post->amount, separator), separator);
  };
  report.budgeted_expenses = post && post_direction == "ut" ? own_amount() : form.to_sum.caption();
  report.budgeted_income = post && post_direction == "in" ? own_amount() : form.in_sum.caption();
  report.expense_difference =
      difference(!post || post_direction == "ut",
                 core::leading_number(report.budgeted_expenses, separator) -
                     core::leading_number(expenses, separator),
                 separator);
  report.income_difference =
      difference(!post || post_direction == "in",
                 core::leading_number(income, separator) -
                     core::leading_number(report.budgeted_income, separator),
                 separator);
  report.expenses_shown = !post || post_direction != "in";
  report.income_shown = !post || post_direction != "ut";

  const bool compared = !post && !form.to_sum.caption().empty() && !form.in_sum.caption().empty() &&
                        !report.posts.empty() && form.kv_sum.visible();
  if (compared) {
    report.overall = core::number_text(
        core::leading_number(report.income_difference.text, separator) +
            core::leading_number(report.expense_difference.text, separator) +
            core::leading_number(form.kv_sum.caption(), separator),
        separator);
  }
  return report;
}

}  // namespace cash
