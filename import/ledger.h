#pragma once
// The import ledger, "kronimport": a key for every bank row ever imported, so
// that the same statement read again, or one that overlaps it, does not put
// a transaction into the cash book twice. The key is the bank's date, amount
// and text and the row's number among the rows of its statement that are
// equal in all three: two coffees of 35 kr on the same day are keys 1 and 2,
// and a later statement holding the same two finds both already imported.
//
// In the item file the keys of one month share an item: "ÅÅÅÅ-MM", then for
// each key a tab, the day, a tab, the amount in öre, a tab, the number, a tab
// and the text (which holds no tab: the statement's texts are cleaned). So
// a file holds a thousand months, where one item per key would fill it within
// a year.

#include <compare>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_files.h"
#include "core/item_file.h"
#include "import/amounts.h"
#include "import/statement.h"

namespace importing {

inline constexpr std::string_view ledger_file = core::ledger_file;

struct LedgerKey {
  Date date;
  std::int64_t amount = 0;
  std::string text;
  int number = 1;  // 1 for the first of equal rows in the statement, 2 for the next ...
  friend auto operator<=>(const LedgerKey&, const LedgerKey&) = default;
  friend bool operator==(const LedgerKey&, const LedgerKey&) = default;
};

// The key of every row, in the rows' order.
std::vector<LedgerKey> row_keys(const std::vector<StatementRow>& rows);

class Ledger {
 public:
  bool contains(const LedgerKey& key) const { return keys_.contains(key); }
  std::size_t size() const { return keys_.size(); }
  const std::set<LedgerKey>& keys() const { return keys_; }
  void insert(LedgerKey key) { keys_.insert(std::move(key)); }

 private:
  std::set<LedgerKey> keys_;
};

// For each row of a statement, whether it was imported before.
std::vector<bool> imported_rows(const Ledger& ledger, const std::vector<StatementRow>& rows);

// Adds the keys of the chosen rows (chosen[i] for rows[i]); gives how many
// were new.
std::size_t add_rows(Ledger& ledger, const std::vector<StatementRow>& rows, const std::vector<bool>& chosen);

struct LedgerRead {
  Ledger ledger;
  std::string error;  // Swedish, when the items are no ledger
  bool ok() const { return error.empty(); }
};

LedgerRead ledger_from_items(const core::ItemTable& table, int end_index);
LedgerRead parse_ledger(std::string_view bytes);

// Into a table for core's save, giving the SaveRequest's last index; nothing
// when the keys span more months than the file holds (ledger_full_message
// says so to the user).
std::optional<int> ledger_to_items(const Ledger& ledger, core::ItemTable& table);
std::optional<std::string> render_ledger(const Ledger& ledger);
std::string ledger_full_message();

}  // namespace importing
