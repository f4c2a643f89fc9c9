/*
 * Checks how a new form starts out, the wording of two help captions and the bounds of the post
 * line table. The tests that need a form each build their own TestForm, so a change made in one
 * cannot reach another; the caption test calls free functions and needs none.
 */
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/fake_platform.h"

namespace {

TEST(MainWindow, ShowsOnlyTheStartControls) {
  testing_support::TestForm tf;
  const std::set<std::string> shown = {
      "Command1", "Command7", "Command8", "Command9", "Picture1", "List2",   "Label10",
      "HScroll3", "v_year",   "Label11",  "HScroll4", "v_manad",  "Label20", "checker1",
      "Label17",  "v_kin",    "Label16",  "Label13"};
  const auto controls = tf->controls();
  EXPECT_EQ(controls.size(), 59u);
  std::set<std::string> names;
  for (ui::Control* control : controls) {
    names.insert(control->name());
    // A control outside the list must be hidden, so this fails both for a start control that is
    // hidden and for another one that shows.
    EXPECT_EQ(control->visible(), shown.count(control->name()) == 1) << control->name();
  }
  EXPECT_EQ(names.size(), controls.size());  // every control once
}

TEST(MainWindow, StartsWithTheScrollBarRanges) {
  testing_support::TestForm tf;
  EXPECT_EQ(tf->HScroll1.min(), 1999);
  EXPECT_EQ(tf->HScroll1.max(), 2060);
  EXPECT_EQ(tf->HScroll3.value(), 1999);
  EXPECT_EQ(tf->HScroll4.min(), 1);
  EXPECT_EQ(tf->HScroll4.max(), 12);
  EXPECT_EQ(tf->HScroll2.value(), 0);
  EXPECT_EQ(tf->Check1.value(), 0);
  EXPECT_EQ(tf->budget_last, 0);
}

TEST(MainWindow, HelpTextsAreExact) {
  const std::string l26 = ui::label26_caption();
  EXPECT_EQ(std::count(l26.begin(), l26.end(), '"'), 6);
  EXPECT_NE(l26.find("rutorna \"+- j\xE4mf\xF6rt mot Budget\" samt"), std::string::npos);
  EXPECT_NE(l26.find("(summan av \"Totalt in\"-\"Totalt ut\")."), std::string::npos);
  EXPECT_EQ(l26.substr(0, 14), "Rutan nedanf\xF6r");

  const std::string l19 = ui::label19_caption();
  EXPECT_NE(l19.find("registrerat ned.  Kommer"), std::string::npos);
  EXPECT_EQ(l19.find("   "), std::string::npos);
  EXPECT_EQ(l19.substr(0, 13), "INFORMATION! ");
  // Lengths count Windows-1252 bytes, where å is the single byte E5, so "denna månad." is 12 long.
  EXPECT_EQ(l19.substr(l19.size() - 12), "denna m\xE5nad.");
}

TEST(MainWindow, PostLinesStayInsideTheTable) {
  testing_support::TestForm tf;
  // Index 1000 is the last one kept. Writes to 1001 and -1 are dropped, and reading there gives an
  // empty text.
  tf->set_post_line(1000, "last");
  tf->set_post_line(1001, "outside");
  tf->set_post_line(-1, "outside");
  EXPECT_EQ(tf->post_line(1000), "last");
  EXPECT_EQ(tf->post_line(1001), "");
  EXPECT_EQ(tf->post_line(-1), "");
}

}  // namespace
