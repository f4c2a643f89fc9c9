#pragma once
// The budget holders: who owns a budget post, by name and by the three
// characters (7 to 9) that a budget description holds for it. Every part
// that names, recognises or sums a holder reads this table, so a household
// with other names replaces the table and nothing else.
//
// The window has three fixed places for the holders, in this order: each
// holder's expenses are summed into its `sum_field`, with `caption_field`
// beside it. The last place is the shared holder, the household as a whole.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

struct Holder {
  std::string name;           // the full person name (Windows-1252): "Tovard"
  std::string code;           // characters 7 to 9 of its budget posts: "Tov"
  bool shared = false;        // the household as a whole, not one member
  std::string sum_field;      // the window field that sums its expenses: "tv_sum"
  std::string caption_field;  // the caption label beside that field: "Label5"
};

// What three characters of a description hold for a holder of this name: its
// first three, a shorter name followed by blanks ("Bo" gives "Bo ").
std::string holder_code(std::string_view name);

class Holders {
 public:
  static constexpr std::size_t count = 3;

  // Tovard, Nelma and Familj, the shared one.
  static Holders standard();
  // Three names for the window's three places; the last is the shared holder.
  static Holders named(const std::array<std::string, count>& names);

  const std::array<Holder, count>& all() const { return holders_; }
  const Holder& at(std::size_t slot) const { return holders_.at(slot); }
  std::size_t shared_slot() const { return count - 1; }

  // The place whose code is exactly `code` (case-sensitive), or nothing.
  std::optional<std::size_t> slot_of_code(std::string_view code) const;
  // The place whose full name or code is `word`, or nothing.
  std::optional<std::size_t> slot_of_word(std::string_view word) const;

  // The names as a prompt lists them: "Tovard Nelma eller Familj".
  std::string names_text(std::string_view between, std::string_view before_last) const;

  // The order in which the window adds the holders' sums into its total out:
  // the second place, the first, then the shared one.
  static constexpr std::array<std::size_t, count> total_order = {1, 0, 2};

 private:
  explicit Holders(std::array<Holder, count> holders) : holders_(std::move(holders)) {}
  std::array<Holder, count> holders_;
};

}  // namespace core
