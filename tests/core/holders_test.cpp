// The holders table, the character positions of a description and its
// layout check, which reads the table.

#include "core/holders.h"

#include <gtest/gtest.h>

#include "core/description_layout.h"
#include "core/text_positions.h"

namespace {

// Slot order matters: two persons first, then the shared holder in slot 2. In names_text the first
// argument joins the names before the last, and the second stands before the last one.
TEST(Holders, TheStandardTableNamesTovardNelmaAndTheFamily) {
  const core::Holders holders = core::Holders::standard();
  const struct {
    const char* name;
    const char* code;
    bool shared;
    const char* sum_field;
    const char* caption_field;
  } rows[] = {{"Tovard", "Tov", false, "tv_sum", "Label5"},
              {"Nelma", "Nel", false, "nm_sum", "Label6"},
              {"Familj", "Fam", true, "fa_sum", "Label7"}};
  // The rows are indexed by slot, so the table above needs one row for every slot up to
  // Holders::count.
  for (std::size_t slot = 0; slot < core::Holders::count; ++slot) {
    const core::Holder& h = holders.at(slot);
    EXPECT_EQ(h.name, rows[slot].name);
    EXPECT_EQ(h.code, rows[slot].code);
    EXPECT_EQ(h.shared, rows[slot].shared);
    EXPECT_EQ(h.sum_field, rows[slot].sum_field);
    EXPECT_EQ(h.caption_field, rows[slot].caption_field);
  }
  EXPECT_EQ(holders.shared_slot(), 2u);
  EXPECT_EQ(holders.names_text(" ", " eller "), "Tovard Nelma eller Familj");
  EXPECT_EQ(holders.names_text(", ", " eller "), "Tovard, Nelma eller Familj");
}

// Padding keeps a code at exactly three characters, so a short name like "Bo" fills the same width
// in a description as a long one.
TEST(Holders, CodesAreTheFirstThreeCharactersPaddedWithBlanks) {
  const std::pair<const char*, const char*> cases[] = {
      {"Tovard", "Tov"}, {"Bo", "Bo "}, {"A", "A  "}, {"", "   "}, {"Ann", "Ann"}};
  for (const auto& [name, code] : cases) EXPECT_EQ(core::holder_code(name), code) << name;
}

// A code must match with its padding: "Bo " is found by code, while "Bo" is found only as a word.
// Case counts in both lookups, so "nel" finds nothing.
TEST(Holders, FindsAPlaceByCodeExactlyAndByNameOrCode) {
  const core::Holders holders = core::Holders::named({"Bo", "Nelma", "Hem"});
  const struct {
    const char* text;
    std::optional<std::size_t> by_code, by_word;
  } cases[] = {
      {"Bo ", 0, 0},   {"Bo", std::nullopt, 0},   {"Nel", 1, 1},  {"Nelma", std::nullopt, 1},
      {"nel", std::nullopt, std::nullopt},          {"Hem", 2, 2},  {"Tov", std::nullopt, std::nullopt},
      {"Tovard", std::nullopt, std::nullopt},       {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(holders.slot_of_code(c.text), c.by_code) << c.text;
    EXPECT_EQ(holders.slot_of_word(c.text), c.by_word) << c.text;
  }
  // Being shared follows from the third place, not from the name: "Hem" is shared here just as
  // "Familj" is in the standard table.
  EXPECT_TRUE(holders.at(2).shared);
  EXPECT_FALSE(holders.at(0).shared);
  EXPECT_EQ(holders.names_text(" ", " eller "), "Bo Nelma eller Hem");
}

// Positions count from 1 and the end is included, so 1 to 2 of "abcdef" is "ab". An end past the
// text is cut back, but a start of 0 gives nothing instead of being moved to 1.
TEST(TextPositions, TakeWhatExistsOfTheField) {
  EXPECT_EQ(core::chars("abcdef", 1, 2), "ab");
  EXPECT_EQ(core::chars("abcdef", 5, 9), "ef");
  EXPECT_EQ(core::chars("abcdef", 7, 9), "");
  EXPECT_EQ(core::chars("abcdef", 0, 2), "");
  EXPECT_EQ(core::chars("abcdef", 4, 3), "");
  EXPECT_EQ(core::chars_from("abcdef", 3), "cdef");
  EXPECT_EQ(core::chars_from("abcdef", 7), "");
  EXPECT_EQ(core::chars_from("abcdef", 0), "");
}

// The code is the three characters after a two-letter direction and a four-digit year. "Hemmet"
// therefore passes as "Hem", while "Bob" does not match "Bo ". Only the first fault is reported,
// in the order direction, year, person: "ut1998Bo Mat" is a Year fault even under the standard
// table, where "Bo " is unknown too.
TEST(DescriptionLayout, ChecksTheCodeAgainstTheTable) {
  const core::Holders standard = core::Holders::standard();
  const core::Holders household = core::Holders::named({"Bo", "Ann", "Hem"});
  const struct {
    const char* description;
    std::optional<core::LayoutFault> standard_fault, household_fault;
  } cases[] = {
      {"ut1999Tovard Bio", std::nullopt, core::LayoutFault::Person},
      {"in2024Familj Lön", std::nullopt, core::LayoutFault::Person},
      {"ut2024Bo Mat", core::LayoutFault::Person, std::nullopt},
      {"ut2024Bob Mat", core::LayoutFault::Person, core::LayoutFault::Person},
      {"in2024Hemmet Lön", core::LayoutFault::Person, std::nullopt},
      {"ut1998Bo Mat", core::LayoutFault::Year, core::LayoutFault::Year},
      {"Ut2024Bo Mat", core::LayoutFault::Direction, core::LayoutFault::Direction},
      {"ut2024tovard Bio", core::LayoutFault::Person, core::LayoutFault::Person},
  };
  for (const auto& c : cases) {
    // None of these descriptions holds an amount, so the separator must not change the result.
    for (char separator : {',', '.'}) {
      EXPECT_EQ(core::description_layout_fault(c.description, separator, standard), c.standard_fault)
          << c.description;
      EXPECT_EQ(core::description_layout_fault(c.description, separator, household), c.household_fault)
          << c.description;
    }
  }
}

}  // namespace
