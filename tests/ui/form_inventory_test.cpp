/*
 * Holds the form's table of rows against the controls a live form really has, and the table
 * against itself. The first two tests compare names, counts and order, one on an untouched form
 * and one by handing altered control lists to the checker, which must throw. The others read the
 * table without a form: its tab stops, its links from a control to the caption naming it, and its
 * places turned into pixels.
 */
#include "ui/form_inventory.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "tests/support/fake_platform.h"

namespace {

TEST(FormInventory, EveryRowHasExactlyOneControlAndEveryControlOneRow) {
  testing_support::TestForm tf;
  std::map<std::string, int> controls;
  for (const ui::Control* control : tf->controls()) ++controls[control->name()];
  std::set<std::string> rows;
  for (const ui::FormRow& row : ui::form_inventory()) {
    EXPECT_TRUE(rows.insert(row.name).second) << row.name << " has two rows";
    // Indexing adds a zero count for a row without a control, so that row fails here as 0 against
    // 1. The map then holds every row, and its size after the loop can differ only through a
    // control without a row.
    EXPECT_EQ(controls[row.name], 1) << row.name;
    ASSERT_NE(tf->find(row.name), nullptr) << row.name;
    EXPECT_EQ(tf->find(row.name)->name(), row.name);
  }
  EXPECT_EQ(tf->controls().size(), ui::form_inventory().size());
  EXPECT_EQ(controls.size(), rows.size());
}

TEST(FormInventory, AFormWhoseControlsAreNotItsRowsIsRefused) {
  testing_support::TestForm tf;
  const std::vector<ui::Control*> all = tf->controls();
  EXPECT_NO_THROW(ui::check_against_inventory(all));

  std::vector<ui::Control*> missing = all;
  missing.erase(missing.begin() + 5);
  EXPECT_THROW(ui::check_against_inventory(missing), std::logic_error);

  std::vector<ui::Control*> one_more = all;
  one_more.push_back(all.front());
  EXPECT_THROW(ui::check_against_inventory(one_more), std::logic_error);

  std::vector<ui::Control*> swapped = all;
  // Length and names are unchanged, so only a check of position can refuse this list.
  std::swap(swapped[1], swapped[2]);
  try {
    ui::check_against_inventory(swapped);
    ADD_FAILURE() << "two controls out of their rows' order passed";
  } catch (const std::logic_error& error) {
    EXPECT_NE(std::string(error.what()).find("Label4"), std::string::npos) << error.what();
  }

  ui::Label stranger("Label4x", ui::LabelLook::Caption, "", false);
  std::vector<ui::Control*> misnamed = all;
  // The length still fits here, so the name alone must give the stranger away.
  misnamed[1] = &stranger;
  EXPECT_THROW(ui::check_against_inventory(misnamed), std::logic_error);
}

TEST(FormInventory, EveryControlThatTakesTheFocusHasOneTabStopAndNoLabelHasOne) {
  std::set<int> stops;
  for (const ui::FormRow& row : ui::form_inventory()) {
    SCOPED_TRACE(row.name);
    if (row.kind == ui::ControlKind::Label) {
      EXPECT_EQ(row.tab, -1);
    } else {
      EXPECT_GE(row.tab, 0);
      EXPECT_TRUE(stops.insert(row.tab).second) << "tab stop " << row.tab << " twice";
    }
  }
  // The stops are 0 to n - 1, without a gap, so the order is a chain.
  ASSERT_FALSE(stops.empty());
  EXPECT_EQ(*stops.begin(), 0);
  // With no duplicates, a first stop of 0 and a last of n - 1 leave no room for a gap: 0, 1, 3
  // would end at 3, not 2.
  EXPECT_EQ(*stops.rbegin(), static_cast<int>(stops.size()) - 1);
  const auto order = ui::tab_order();
  ASSERT_EQ(order.size(), stops.size());
  EXPECT_STREQ(order.front()->name, "Command1");
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i]->tab, static_cast<int>(i));
}

TEST(FormInventory, EveryCaptionThatNamesAControlIsACaptionOfTheForm) {
  std::set<std::string> named;
  for (const ui::FormRow& row : ui::form_inventory()) {
    if (!row.buddy) continue;
    SCOPED_TRACE(row.name);
    const ui::FormRow* caption = ui::find_form_row(row.buddy);
    ASSERT_NE(caption, nullptr) << row.buddy;
    EXPECT_NE(caption, &row);
    // A label that names a field is a caption, never a field of its own;
    // only the post's scroll bar names its field without being a label.
    if (caption->kind == ui::ControlKind::Label) {
      EXPECT_TRUE(caption->look == ui::LabelLook::Caption || caption->look == ui::LabelLook::CaptionCentred ||
                  caption->look == ui::LabelLook::PlainCaption)
          << row.buddy;
    } else {
      EXPECT_EQ(caption->kind, ui::ControlKind::ScrollBar) << row.buddy;
    }
    EXPECT_TRUE(named.insert(row.buddy).second) << row.buddy << " names two controls";
  }
}

// Each number is divided by itself: 29 and 44 give 1 and 2, whereas subtracting converted edges
// (73 gives 4) would make the height 3.
TEST(FormInventory, PlacesTurnIntoWholePixelsAtFifteenTwipsEach) {
  EXPECT_EQ(ui::pixel_rect({3000, 6360, 5055, 375}), (ui::PixelRect{200, 424, 337, 25}));
  // A part of a pixel is dropped, as the view drops it.
  EXPECT_EQ(ui::pixel_rect({14, 29, 15, 44}), (ui::PixelRect{0, 1, 1, 2}));
  EXPECT_EQ(ui::find_form_row("Nothing"), nullptr);
}

}  // namespace
