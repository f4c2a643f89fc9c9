/*
 * Remembers which statement rows have been imported, so that a row met again in a later statement
 * is recognised. row_keys turns rows into keys, which imported_rows looks up and add_rows inserts.
 * On disk each month is one item: "ÅÅÅÅ-MM" followed by groups of day, amount, number and text,
 * all separated by tabs. ledger_to_items writes that form and ledger_from_items reads it, so the
 * two must be changed together.
 */
#include "import/ledger.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <tuple>

#include "core/cp1252.h"
#include "import/text_decoding.h"

namespace importing {
namespace {

std::string damaged() { return core::w1252("Filen kronimport är skadad och kan inte läsas."); }

template <class T>
bool number_field(std::string_view text, T& value) {
  // The whole field must be a number that fits the type; an empty field, trailing characters and
  // overflow are all refused.
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Gives at least one field, even for an empty item, so fields[0] can be read without a check. The
// views point into the item and must not outlive it.
std::vector<std::string_view> split_tabs(std::string_view item) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = item.find('\t', start);
    fields.push_back(item.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

}  // namespace

std::vector<LedgerKey> row_keys(const std::vector<StatementRow>& rows) {
  std::vector<LedgerKey> keys;
  keys.reserve(rows.size());
  std::map<std::tuple<Date, std::int64_t, std::string>, int> seen;
  for (const StatementRow& row : rows) {
    std::string text = clean_text(row.text);
    // Equal rows are numbered in their order: two purchases of -35,00 on the same day with the
    // same text get 1 and 2, and so stay two rows. The text is cleaned first, so it is the cleaned
    // texts that are compared.
    const int number = ++seen[{row.date, row.amount, text}];
    keys.push_back({row.date, row.amount, std::move(text), number});
  }
  return keys;
}

std::vector<bool> imported_rows(const Ledger& ledger, const std::vector<StatementRow>& rows) {
  std::vector<bool> marks;
  marks.reserve(rows.size());
  for (const LedgerKey& key : row_keys(rows)) marks.push_back(ledger.contains(key));
  return marks;
}

std::size_t add_rows(Ledger& ledger, const std::vector<StatementRow>& rows, const std::vector<bool>& chosen) {
  std::size_t added = 0;
  // All rows are numbered before the choice is looked at, so the keys agree with those of
  // imported_rows. If only the second of two equal rows is chosen, it is stored as number 2 and
  // the first stays unimported.
  std::vector<LedgerKey> keys = row_keys(rows);
  for (std::size_t i = 0; i < keys.size() && i < chosen.size(); ++i) {
    if (!chosen[i] || ledger.contains(keys[i])) continue;
    ledger.insert(std::move(keys[i]));
    ++added;
  }
  return added;
}

LedgerRead ledger_from_items(const core::ItemTable& table, int end_index) {
  LedgerRead read;
  if (end_index < 0 || end_index > core::max_items) {
    read.error = damaged();
    return read;
  }
  for (int i = 0; i < end_index; ++i) {
    const std::vector<std::string_view> fields = split_tabs(table.at(i));
    int year = 0;
    int month = 0;
    const std::string_view head = fields[0];
    // The month's range is not tested here; valid_date below tests it together with each day.
    // "2024-03", "05", "-3500", "1", "KAFFE" is five fields, one head and one group of four.
    if (head.size() != 7 || head[4] != '-' || !number_field(head.substr(0, 4), year) ||
        !number_field(head.substr(5, 2), month) || (fields.size() - 1) % 4 != 0) {
      read = LedgerRead{};
      read.error = damaged();
      return read;
    }
    for (std::size_t f = 1; f + 3 < fields.size(); f += 4) {
      LedgerKey key;
      key.date = {year, month, 0};
      // The order matters: number_field must fill in the day before valid_date looks at the date.
      if (fields[f].size() != 2 || !number_field(fields[f], key.date.day) || !valid_date(key.date) ||
          !number_field(fields[f + 1], key.amount) || !number_field(fields[f + 2], key.number) || key.number < 1) {
        // One bad entry discards everything read so far, so the caller gets either a whole ledger
        // or an error with an empty one.
        read = LedgerRead{};
        read.error = damaged();
        return read;
      }
      key.text = std::string(fields[f + 3]);
      read.ledger.insert(std::move(key));
    }
  }
  return read;
}

LedgerRead parse_ledger(std::string_view bytes) {
  core::ItemTable table;
  const core::LoadResult loaded = core::parse_items(bytes, table, std::string(ledger_file));
  if (!loaded.ok()) {
    LedgerRead read;
    read.error = damaged();
    return read;
  }
  return ledger_from_items(table, loaded.end_index);
}

// Gives nothing when the months need more than max_items items. The items are gathered before the
// table is touched, so it is then unchanged.
std::optional<int> ledger_to_items(const Ledger& ledger, core::ItemTable& table) {
  std::vector<std::string> items;
  int year = -1;
  int month = -1;
  for (const LedgerKey& key : ledger.keys()) {  // sorted by date first
    // A new item starts when the month changes, which gives one item per month only because the
    // keys come sorted by date.
    if (key.date.year != year || key.date.month != month) {
      year = key.date.year;
      month = key.date.month;
      char head[16];
      std::snprintf(head, sizeof head, "%04d-%02d", year, month);
      items.emplace_back(head);
      if (items.size() > static_cast<std::size_t>(core::max_items)) return std::nullopt;
    }
    char day[4];
    std::snprintf(day, sizeof day, "%02d", key.date.day);
    std::string& item = items.back();
    item += '\t';
    item += day;
    item += '\t';
    item += std::to_string(key.amount);
    item += '\t';
    item += std::to_string(key.number);
    item += '\t';
    // No tab may be left in the text, since split_tabs would take it for a field border and the
    // groups of four would shift.
    item += clean_text(key.text);
  }
  for (std::size_t i = 0; i < items.size(); ++i) table.set(static_cast<int>(i), std::move(items[i]));
  table.set(static_cast<int>(items.size()), std::string(core::end_marker));
  // The last index before the end marker; an empty ledger gives -1, with the marker as item 0.
  return static_cast<int>(items.size()) - 1;
}

std::string ledger_full_message() {
  return core::w1252("Filen kronimport rymmer inte fler månader av importerade rader.");
}

std::optional<std::string> render_ledger(const Ledger& ledger) {
  core::ItemTable table;
  const auto last = ledger_to_items(ledger, table);
  if (!last) return std::nullopt;
  std::string out;
  // A result that tests true is treated as a failure, and the text rendered so far is dropped.
  if (core::render_items(table, core::SaveRequest{*last, {}, {}}, std::string(ledger_file), out)) return std::nullopt;
  return out;
}

}  // namespace importing
