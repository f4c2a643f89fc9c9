#pragma once
// The household's own names for its three budget holders: the rules a name
// keeps so that every description can carry it, the captions that show the
// names, and the file "kronhush" that keeps them between runs.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/data_files.h"
#include "core/holders.h"
#include "core/item_file.h"

namespace ui {

class MainWindow;

using core::household_file;

using HouseholdNames = std::array<std::string, core::Holders::count>;

// What each name is called, in the holders' order (Windows-1252):
// "Första personen", "Andra personen", "Gemensamt".
std::string household_role(std::size_t slot);

// Whether a caption fits its control's box in the window, as the window
// draws it. The window's own font decides; the model only asks.
class CaptionFit {
 public:
  virtual ~CaptionFit() = default;
  virtual bool fits(std::string_view control, const std::string& caption) const = 0;
};

// The caption beside a holder's sum ("Anna ut") and the one above the
// description box ("in/utåååå/Anna/Erik/Hemmet benämning p?").
std::string holder_caption(const std::string& name);
std::string description_caption(const HouseholdNames& names);

// Why these names cannot be the household's, in Swedish, naming the name and
// the reason; nothing when they can. Without a fit, the boxes are not asked.
std::optional<std::string> household_names_fault(const HouseholdNames& names, const CaptionFit* fit);

// Names as typed (UTF-8) in the file's characters, or why one cannot be
// stored there.
struct TypedNames {
  std::optional<HouseholdNames> names;
  std::string fault;
};
TypedNames household_names_from_utf8(const std::array<std::string, core::Holders::count>& typed);

HouseholdNames names_of(const core::Holders& holders);

// The bytes of "kronhush" holding these names.
std::string household_file_bytes(const HouseholdNames& names);

// The names a "kronhush" file holds, read by its path: nothing when there
// is no such file; else the names, or in `problem` why they cannot be used
// (Swedish). `stamp` receives the file's stamp when given.
struct HouseholdFile {
  bool present = false;
  std::optional<HouseholdNames> names;
  std::string problem;
  core::FileStamp stamp;
};
HouseholdFile read_household_file(const std::string& path, const CaptionFit* fit);

// The holders a data folder's "kronhush" names, the standard ones without it
// or when it cannot be used (then `problem`, if given, says why).
core::Holders household_holders_in(const std::string& data_dir, std::string* problem = nullptr);

// After "kronhush" was written back (undo, redo): the names it holds now,
// the standard ones when there is no such file, shown in the window.
void reread_household_names(MainWindow& form);

// Shows the form's holders in every caption that names them.
void show_household_names(MainWindow& form);

// At start: takes the names of "kronhush" when it is there. A file that
// cannot be read or holds names that cannot be used is told in Swedish; the
// standard names stay and nothing on disk changes.
void read_household_names(MainWindow& form);

}  // namespace ui
