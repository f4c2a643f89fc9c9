#pragma once
// The main window's model: every control by its own name, built from its row
// of the form's inventory (ui/form_inventory.h) in its start state, and the
// four form-wide items the handlers share.

#include <array>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/holders.h"
#include "core/item_file.h"
#include "ui/controls.h"
#include "ui/form_inventory.h"
#include "ui/history.h"
#include "ui/platform.h"

namespace ui {

class CaptionFit;

// The cash post behind a line of List2: the slot of its description in the
// cash file and the pair as it read when it was listed.
struct ListedCashPost {
  int index = -1;
  std::string description;
  std::string amount;
  bool archived = false;  // from the archive of closed years: index is its slot there
  int part = 0;           // which of its year's archive files, 0 for kronkass
  friend bool operator==(const ListedCashPost&, const ListedCashPost&) = default;
};

// Which cash view filled List2 last.
enum class CashListing { None, Month, All };

struct Platform {
  Dialogs& dialogs;
  const Clock& clock;
  Program& program;
  char decimal_separator;  // of the system number format: ',' or '.'
};

class MainWindow {
 public:
  explicit MainWindow(Platform platform);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  Dialogs& dialogs() { return platform_.dialogs; }
  std::string today() const { return platform_.clock.today(); }
  char decimal_separator() const { return platform_.decimal_separator; }
  // Ends the program; the caller returns at once.
  void end_program();
  bool ended() const { return ended_; }

  // Every control, in the order of the form's inventory (the view's tab
  // order is the rows' own).
  const std::vector<Control*>& controls() const { return roll_; }
  Control* find(const std::string& name) const;

 private:
  // Filled by the controls below as they are built, in their order.
  std::vector<Control*> roll_;
  FormSeat seat(std::size_t row) { return {form_inventory()[row], roll_}; }

 public:
// A control of the form, built from the row of its own name; a name without
// a row, or a type that is not the row's kind, does not compile.
#define KRONVAKT_CONTROL(Type, name) Type name{seat(::ui::form_row_index(#name, ::ui::kind_of<Type>()))}

  // Budget side: the chosen budget year's posts and sums.
  KRONVAKT_CONTROL(ListBox, List1);   // the year's budget posts, one line each
  KRONVAKT_CONTROL(Label, Label4);    // "Totalt antal poster"
  KRONVAKT_CONTROL(Label, antal);     // how many posts the budget year has
  KRONVAKT_CONTROL(Label, Label5);    // "Tovard ut"
  KRONVAKT_CONTROL(Label, tv_sum);    // the year's expenses of Tovard
  KRONVAKT_CONTROL(Label, Label6);    // "Nelma ut"
  KRONVAKT_CONTROL(Label, nm_sum);    // the year's expenses of Nelma
  KRONVAKT_CONTROL(Label, Label7);    // "Familj ut"
  KRONVAKT_CONTROL(Label, fa_sum);    // the year's expenses of the family
  KRONVAKT_CONTROL(Label, Label9);    // "Totalt in"
  KRONVAKT_CONTROL(Label, in_sum);    // the year's income, whoever's
  KRONVAKT_CONTROL(Label, Label8);    // "Totalt ut"
  KRONVAKT_CONTROL(Label, to_sum);    // the year's expenses: tv_sum + nm_sum + fa_sum
  KRONVAKT_CONTROL(Label, kv_sum);    // planned surplus in_sum - to_sum, green or red

  // Middle: the post browser and editor, and the budget year.
  KRONVAKT_CONTROL(ScrollBar, HScroll2);  // chooses the selected post among all posts of the file
  KRONVAKT_CONTROL(Label, v_post);        // the selected post's line, yellow when it has the binder mark
  KRONVAKT_CONTROL(Label, Label19);       // help text: what registering the selected post means
  KRONVAKT_CONTROL(Button, Command6);     // registers a cash post against the selected post
  KRONVAKT_CONTROL(Button, Command4);     // deletes the selected post
  KRONVAKT_CONTROL(Button, Command3);     // replaces the selected post with Text1 and Text2
  KRONVAKT_CONTROL(Button, Command5);     // adds Text1 and Text2 as a new post
  KRONVAKT_CONTROL(Label, Label2);        // the parts of a post's description, above Text1
  KRONVAKT_CONTROL(Label, Label3);        // "Summa", above Text2
  KRONVAKT_CONTROL(TextBox, Text1);       // a post's description as typed
  KRONVAKT_CONTROL(TextBox, Text2);       // a post's amount as typed
  KRONVAKT_CONTROL(Label, Label1);        // "Budget år"
  KRONVAKT_CONTROL(ScrollBar, HScroll1);  // chooses the budget year
  KRONVAKT_CONTROL(Label, byear);         // the budget year, four digits
  KRONVAKT_CONTROL(Button, Command1);     // opens the budget year
  KRONVAKT_CONTROL(Button, Command2);     // opens the post browser and editor

  // Cash side: the cash posts and the report of a year and month.
  KRONVAKT_CONTROL(CheckBox, Check1);     // ticked: the cash views take only the selected post's
  KRONVAKT_CONTROL(Label, Label12);       // says what Check1 does
  KRONVAKT_CONTROL(Button, Command7);     // the report of the chosen year and month
  KRONVAKT_CONTROL(Button, Command8);     // lists every cash post
  KRONVAKT_CONTROL(ListBox, List2);       // the listed cash posts, one line each
  KRONVAKT_CONTROL(Label, Label10);       // "Årtal"
  KRONVAKT_CONTROL(ScrollBar, HScroll3);  // chooses the report year
  KRONVAKT_CONTROL(Label, v_year);        // the report year
  KRONVAKT_CONTROL(Label, Label11);       // "Månad"
  KRONVAKT_CONTROL(ScrollBar, HScroll4);  // chooses the report month
  KRONVAKT_CONTROL(Label, v_manad);       // the report month, 1 to 12
  KRONVAKT_CONTROL(Label, Label20);       // "Antal registrerade poster"
  KRONVAKT_CONTROL(Label, checker1);      // how many cash posts are listed
  KRONVAKT_CONTROL(Label, Label23);       // "Budget poster totalt in"
  KRONVAKT_CONTROL(Label, Label21);       // budgeted income, for the month
  KRONVAKT_CONTROL(Label, Label22);       // "Budget poster totalt ut"
  KRONVAKT_CONTROL(Label, Label14);       // budgeted expenses, for the month
  KRONVAKT_CONTROL(Label, Label17);       // "Registrerade inkomster"
  KRONVAKT_CONTROL(Label, v_kin);         // income of the listed cash posts
  KRONVAKT_CONTROL(Label, Label24);       // "+- jämfört mot Budget", for the income
  KRONVAKT_CONTROL(Label, Label18);       // income against the budget: v_kin - Label21, green or red
  KRONVAKT_CONTROL(Label, Label16);       // "Registrerade utgifter"
  KRONVAKT_CONTROL(Label, Label13);       // expenses of the listed cash posts
  KRONVAKT_CONTROL(Label, Label25);       // "+- jämfört mot Budget", for the expenses
  KRONVAKT_CONTROL(Label, Label15);       // expenses against the budget: Label14 - Label13, green or red
  KRONVAKT_CONTROL(Label, Label26);       // help text: how the overall result is reckoned
  KRONVAKT_CONTROL(Label, visa_totalen);  // overall result of the two differences and kv_sum

  // Bottom right.
  KRONVAKT_CONTROL(Button, Command9);     // "Avsluta": asks, then ends the program
  KRONVAKT_CONTROL(Control, Picture1);    // the logo's top-left corner

#undef KRONVAKT_CONTROL

  // Form-wide state.
  core::ItemTable budget_items;
  core::ItemTable cash_items;
  std::array<std::string, core::ItemTable::size> post_lines{};
  int budget_last = 0;
  // Line k of List2 shows list2_posts[k]; filled by the cash views.
  std::vector<ListedCashPost> list2_posts;
  CashListing list2_listing = CashListing::None;
  // The budget holders that every part names, checks and sums by.
  core::Holders holders = core::Holders::standard();
  // What "kronhush" held when its names were read or saved; nothing known
  // while the standard names are in use.
  core::FileStamp household_stamp;
  // Whether a caption fits its box, when there is a window to ask.
  const CaptionFit* caption_fit = nullptr;
  // The changes this run made to the data files, for undo and redo.
  History history;

  // The line of post_lines at an index, empty outside 0..1000.
  const std::string& post_line(int index) const;
  void set_post_line(int index, std::string line);

 private:
  Platform platform_;
  bool ended_ = false;
};

}  // namespace ui
