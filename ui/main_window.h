#pragma once
// The main window's model: every control by its own name in its start state,
// and the four form-wide items the handlers share.

#include <array>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/item_file.h"
#include "ui/controls.h"
#include "ui/history.h"
#include "ui/platform.h"

namespace ui {

// The long help texts of Label19 and Label26, as Windows-1252.
std::string label19_caption();
std::string label26_caption();

// The cash post behind a line of List2: the slot of its description in the
// cash file and the pair as it read when it was listed.
struct ListedCashPost {
  int index = -1;
  std::string description;
  std::string amount;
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

  // Every control, in the order the tab order and the inventory list them.
  std::vector<Control*> controls();
  Control* find(const std::string& name);

  // Budget side.
  ListBox List1{"List1", false};
  Label Label4{"Label4", LabelLook::Caption, "Totalt antal poster", false};
  Label antal{"antal", LabelLook::Field, "", false};
  Label Label5{"Label5", LabelLook::Caption, "Tovard ut", false};
  Label tv_sum{"tv_sum", LabelLook::Field, "", false};
  Label Label6{"Label6", LabelLook::Caption, "Nelma ut", false};
  Label nm_sum{"nm_sum", LabelLook::Field, "", false};
  Label Label7{"Label7", LabelLook::Caption, "Familj ut", false};
  Label fa_sum{"fa_sum", LabelLook::Field, "", false};
  Label Label9{"Label9", LabelLook::Caption, "Totalt in", false};
  Label in_sum{"in_sum", LabelLook::Field, "", false};
  Label Label8{"Label8", LabelLook::Caption, "Totalt ut", false};
  Label to_sum{"to_sum", LabelLook::Field, "", false};
  Label kv_sum{"kv_sum", LabelLook::Field, "", false};

  // Middle: post editor and budget year.
  ScrollBar HScroll2{"HScroll2", 0, 0, 0, false};
  Label v_post{"v_post", LabelLook::FieldLeft, "", false};
  Label Label19{"Label19", LabelLook::PlainCaption, label19_caption(), false};
  Button Command6{"Command6", core::w1252("Posten ovan väljs för registrering"), false};
  Button Command4{"Command4", "Ta bort ovan post", false};
  Button Command3{"Command3", core::w1252("Ersätt posten ovan med nedan skrivna post"), false};
  Button Command5{"Command5", core::w1252("Lägg upp en ny budget post med nedan skrivna post"), false};
  Label Label2{"Label2", LabelLook::CaptionCentred,
               core::w1252("in/utåååå/Tovard/Nelma/Familj benämning p?"), false};
  Label Label3{"Label3", LabelLook::Caption, "Summa", false};
  TextBox Text1{"Text1", false};
  TextBox Text2{"Text2", false};
  Label Label1{"Label1", LabelLook::CaptionCentred, core::w1252("Budget år"), false};
  ScrollBar HScroll1{"HScroll1", 1999, 2060, 1999, false};
  Label byear{"byear", LabelLook::Field, "", false};
  Button Command1{"Command1", core::w1252("Hämta samtliga budget poster"), true};
  Button Command2{"Command2", core::w1252("Ny budget post/ Ändra budget post / Registrera Kassa post"),
                  false};

  // Cash side.
  CheckBox Check1{"Check1", "Check1", false};
  Label Label12{"Label12", LabelLook::CaptionCentred,
                core::w1252("Visa enbart vald budget post (se vänster)"), false};
  Button Command7{"Command7", core::w1252("Kassa post år/mån"), true};
  Button Command8{"Command8", "Visa alla kassa poster", true};
  ListBox List2{"List2", true};
  Label Label10{"Label10", LabelLook::CaptionCentred, core::w1252("Årtal"), true};
  ScrollBar HScroll3{"HScroll3", 1999, 2060, 1999, true};
  Label v_year{"v_year", LabelLook::Field, "", true};
  Label Label11{"Label11", LabelLook::CaptionCentred, core::w1252("Månad"), true};
  ScrollBar HScroll4{"HScroll4", 1, 12, 1, true};
  Label v_manad{"v_manad", LabelLook::Field, "", true};
  Label Label20{"Label20", LabelLook::CaptionCentred, "Antal registrerade poster", true};
  Label checker1{"checker1", LabelLook::Field, "", true};
  Label Label23{"Label23", LabelLook::CaptionCentred, "Budget poster totalt in", false};
  Label Label21{"Label21", LabelLook::Field, "", false};
  Label Label22{"Label22", LabelLook::CaptionCentred, "Budget poster totalt ut", false};
  Label Label14{"Label14", LabelLook::Field, "", false};
  Label Label17{"Label17", LabelLook::CaptionCentred, "Registrerade inkomster", true};
  Label v_kin{"v_kin", LabelLook::Field, "", true};
  Label Label24{"Label24", LabelLook::PlainCaption, core::w1252("+- jämfört mot Budget"), false};
  Label Label18{"Label18", LabelLook::Field, "", false};
  Label Label16{"Label16", LabelLook::CaptionCentred, "Registrerade utgifter", true};
  Label Label13{"Label13", LabelLook::Field, "", true};
  Label Label25{"Label25", LabelLook::PlainCaption, core::w1252("+- jämfört mot Budget"), false};
  Label Label15{"Label15", LabelLook::Field, "", false};
  Label Label26{"Label26", LabelLook::PlainCaption, label26_caption(), false};
  Label visa_totalen{"visa_totalen", LabelLook::FieldDefaultText, "", false};

  // Bottom right.
  Button Command9{"Command9", "Avsluta", true};
  Control Picture1{"Picture1", true};

  // Form-wide state.
  core::ItemTable budget_items;
  core::ItemTable cash_items;
  std::array<std::string, core::ItemTable::size> post_lines{};
  int budget_last = 0;
  // Line k of List2 shows list2_posts[k]; filled by the cash views.
  std::vector<ListedCashPost> list2_posts;
  CashListing list2_listing = CashListing::None;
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
