/*
 * Checks the form's controls with no window: each test builds a control, calls it directly and
 * compares its state with what its handler or observer recorded. Handlers run inside the call that
 * causes them, so the record can be read on the next line. Scroll bars report through on_change,
 * buttons through on_click, and the list box tests count notices from set_observer.
 */
#include "ui/controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A scroll bar that records the Value seen by each change it raised.
struct RecordedBar {
  // The handler is attached after the bar is built, so the starting value is never in the record.
  // It holds this, so the object must stay where it was built.
  explicit RecordedBar(int min, int max, int value) : bar("bar", min, max, value, true) {
    bar.on_change([this] { seen.push_back(bar.value()); });
  }
  ui::ScrollBar bar;
  std::vector<int> seen;
};

// True means the value was accepted, not that it changed: the second 2026 returns true too.
TEST(ScrollBar, RaisesOneChangeInsideTheAssignment) {
  RecordedBar r(1999, 2060, 1999);
  EXPECT_TRUE(r.bar.set_value(2026));
  EXPECT_EQ(r.seen, std::vector<int>{2026});
  EXPECT_TRUE(r.bar.set_value(2026));  // the value it holds: nothing
  EXPECT_EQ(r.seen.size(), 1u);
}

// 0 and 13 lie just outside 1 to 12.
TEST(ScrollBar, RefusesAValueOutsideItsRange) {
  RecordedBar r(1, 12, 1);
  for (int value : {0, 13, -5}) EXPECT_FALSE(r.bar.set_value(value)) << value;
  EXPECT_EQ(r.bar.value(), 1);
  EXPECT_TRUE(r.seen.empty());
}

TEST(ScrollBar, LoweringMaxBelowValueMovesValueOnce) {
  RecordedBar r(0, 5, 3);
  r.bar.set_max(4);  // still above the value
  EXPECT_TRUE(r.seen.empty());
  r.bar.set_max(3);  // at the value
  EXPECT_TRUE(r.seen.empty());
  r.bar.set_max(1);
  EXPECT_EQ(r.seen, std::vector<int>{1});
  EXPECT_EQ(r.bar.value(), 1);
}

// With min 0 and max -1 the value follows max below min, and both ends are still accepted.
TEST(ScrollBar, MaxMayLieBelowMin) {
  RecordedBar r(0, 2, 0);
  r.bar.set_max(-1);  // an empty budget file
  EXPECT_EQ(r.seen, std::vector<int>{-1});
  EXPECT_TRUE(r.bar.accepts(0));
  EXPECT_TRUE(r.bar.accepts(-1));
  EXPECT_FALSE(r.bar.accepts(1));
  EXPECT_TRUE(r.bar.set_value(0));
  EXPECT_EQ(r.seen, (std::vector<int>{-1, 0}));
}

// The test for 5 stops the recursion: the nested change to 7 calls the handler again, which then
// sets nothing.
TEST(ScrollBar, TheChangeHandlerMayChangeTheBarAgain) {
  ui::ScrollBar bar("bar", 0, 10, 0, true);
  std::vector<int> seen;
  bar.on_change([&] {
    seen.push_back(bar.value());
    if (bar.value() == 5) bar.set_value(7);  // nested change runs to its end first
  });
  bar.set_value(5);
  EXPECT_EQ(seen, (std::vector<int>{5, 7}));
  EXPECT_EQ(bar.value(), 7);
}

// Hiding and showing must keep both the text and the colour.
TEST(Label, ReadsBackWhatWasWritten) {
  ui::Label field("f", ui::LabelLook::Field, "", false);
  ui::Label caption("c", ui::LabelLook::Caption, "Totalt in", false);
  EXPECT_EQ(field.background(), ui::white);
  EXPECT_EQ(caption.background(), ui::grey);
  field.set_caption("-75");
  field.set_background(ui::red);
  field.hide();
  field.show();
  EXPECT_EQ(field.caption(), "-75");
  EXPECT_EQ(field.background(), ui::red);
}

TEST(Button, AHiddenButtonCannotBeActivated) {
  ui::Button button("b", "B", false);
  int clicks = 0;
  button.on_click([&] { ++clicks; });
  button.click();
  EXPECT_EQ(clicks, 0);
  button.show();
  button.click();
  EXPECT_EQ(clicks, 1);
}

// The four notices are two adds, one clear and the first hide.
TEST(Control, TellsItsObserverOfEveryChange) {
  ui::ListBox list("l", true);
  int notices = 0;
  list.set_observer([&] { ++notices; });
  list.add("a");
  list.add("b");
  list.clear();
  list.hide();
  list.hide();  // no change
  EXPECT_EQ(notices, 4);
  EXPECT_TRUE(list.lines().empty());
}

TEST(ListBox, SelectsOneLineOfItsOwnOrNone) {
  ui::ListBox list("l", true);
  int notices = 0;
  list.set_observer([&] { ++notices; });
  for (const char* line : {"a", "b", "c"}) list.add(line);
  // Drops the three notices from the adds, so that only selections count.
  notices = 0;
  const struct {
    int select, selected;
  } cases[] = {{1, 1}, {2, 2}, {3, -1}, {0, 0}, {-2, -1}, {-1, -1}};
  // Cases build on each other: the selection goes from -1 to 1, 2, -1, 0, -1 and stays at -1.
  for (const auto& c : cases) {
    list.select(c.select);
    EXPECT_EQ(list.selected(), c.selected) << c.select;
  }
  EXPECT_EQ(notices, 5);  // every case but the last changed the selection
  list.select(2);
  list.clear();
  EXPECT_EQ(list.selected(), -1);
  list.add("a");
  EXPECT_EQ(list.selected(), -1);
}

}  // namespace
