/*
 * Builds the set of holders from their names and finds one by code or name. A holder's position in
 * the array is its slot: it picks the window fields, and the lookups return it.
 */
#include "core/holders.h"

namespace core {
namespace {

// The window's three places, as its fields are named.
constexpr const char* sum_fields[Holders::count] = {"tv_sum", "nm_sum", "fa_sum"};
constexpr const char* caption_fields[Holders::count] = {"Label5", "Label6", "Label7"};

}  // namespace

// Cut or filled with blanks to exactly three characters, so it can equal characters 7 to 9 of a
// description: "Bo" gives "Bo ".
std::string holder_code(std::string_view name) {
  std::string code(name.substr(0, 3));
  code.resize(3, ' ');
  return code;
}

Holders Holders::standard() { return named({"Tovard", "Nelma", "Familj"}); }

Holders Holders::named(const std::array<std::string, count>& names) {
  std::array<Holder, count> holders;
  for (std::size_t i = 0; i < count; ++i) {
    holders[i] = {names[i], holder_code(names[i]), i == count - 1, sum_fields[i], caption_fields[i]};
  }
  return Holders(std::move(holders));
}

std::optional<std::size_t> Holders::slot_of_code(std::string_view code) const {
  for (std::size_t i = 0; i < count; ++i) {
    if (holders_[i].code == code) return i;
  }
  return std::nullopt;
}

// Matches exactly, and the lowest slot wins when two holders share a name or code.
std::optional<std::size_t> Holders::slot_of_word(std::string_view word) const {
  for (std::size_t i = 0; i < count; ++i) {
    if (holders_[i].name == word || holders_[i].code == word) return i;
  }
  return std::nullopt;
}

std::string Holders::names_text(std::string_view between, std::string_view before_last) const {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    // With ", " and " and " the standard names read "Tovard, Nelma and Familj".
    if (i > 0) text += i == count - 1 ? before_last : between;
    text += holders_[i].name;
  }
  return text;
}

}  // namespace core
