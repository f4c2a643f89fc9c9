/*
 * Checks three household names, turns them into captions and moves them between the window, the
 * holders table and their file. Typed text is first converted to Windows-1252, so every later
 * check works on single bytes. One chain of rules judges names whether they were typed or read
 * from disk, and its first fault comes back as a Swedish text. Reading a file gives a result that
 * tells missing, unusable and usable apart, and the loaders at the end choose from it between the
 * file's names, the standard ones and those already in the form. The captions are drawn from the
 * form's holders, so these must be replaced before the window is refreshed.
 */
#include "ui/household_names.h"

#include "core/cp1252.h"
#include "ui/file_messages.h"
#include "ui/main_window.h"

namespace ui {
namespace {

// Takes an unsigned byte: as a signed char, everything from 0x80 up would be negative and fail the
// range tests.
bool is_letter(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  switch (c) {
    case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:  // Š Œ Ž š œ ž Ÿ
      return true;
    default:
      return c >= 0xC0 && c != 0xD7 && c != 0xF7;  // À to ÿ, less × and ÷
  }
}

// What the item files cannot carry, or what a box shows as nothing: the
// controls and the five bytes Windows-1252 leaves undefined.
bool is_unstorable(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// Between letters a name may hold these, as "Anna-Lena" and "O'Neil" do.
bool is_joining(unsigned char c) { return c == '-' || c == '\'' || c == '.'; }

std::string quoted(const std::string& text) { return core::w1252("”") + text + core::w1252("”"); }

// Cuts trailing spaces from the code for display only; the comparison of two names uses the full
// code.
std::string code_shown(const std::string& name) {
  std::string code = core::holder_code(name);
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return code;
}

// Why one name cannot be stored or name a holder, or empty.
std::string single_name_fault(const std::string& name) {
  if (name.empty()) return core::w1252("namnet saknas. Skriv ett namn på minst två bokstäver.");
  const std::string what = "namnet " + quoted(name);
  int letters = 0;
  // One pass both counts letters and stops at the first byte with a message of its own, so "A 1"
  // is reported for its space and not for its length. 0xA0 is the no-break space, which looks the
  // same on screen.
  for (unsigned char c : name) {
    if (c == ' ' || c == 0xA0) {
      return what + core::w1252(" har ett mellanslag. Ett namn står i varje beskrivning följt av ett "
                                "mellanslag och får därför inte själv ha något; skriv till exempel "
                                "Anna-Lena.");
    }
    if (c == '"') return what + core::w1252(" har ett citattecken, som filerna inte kan lagra.");
    // This message leaves the name out, so the byte does not end up in the text shown.
    if (is_unstorable(c)) return core::w1252("namnet har ett tecken som filerna inte kan lagra.");
    if (is_letter(c)) ++letters;
  }
  // Joining marks do not count: "B-" has one letter and is refused here.
  if (letters < 2) {
    return what + core::w1252(" är för kort. Ett namn behöver minst två bokstäver, som Bo eller Li.");
  }
  // The front byte exists, since an empty name has already returned. "-Anna" has letters enough
  // and is stopped only by this test.
  if (!is_letter(static_cast<unsigned char>(name.front()))) {
    return what + core::w1252(" ska börja med en bokstav.");
  }
  // Catches what the first pass let through without counting, such as the 2 in "Anna2".
  for (unsigned char c : name) {
    if (!is_letter(c) && !is_joining(c)) {
      return what + core::w1252(" har tecknet ") + quoted(std::string(1, static_cast<char>(c))) +
             core::w1252(". Ett namn får bara ha bokstäver, bindestreck, apostrof och punkt.");
    }
  }
  return {};
}

// The longest start of `name` whose caption fits, in characters.
std::size_t longest_fitting(const std::string& name, const CaptionFit& fit, std::string_view control) {
  // Shortens from the end, one byte at a time. A byte is a character in Windows-1252, so the
  // result can be shown as a number of characters; it is 0 when not even a one-letter name fits.
  std::size_t most = name.size();
  while (most > 0 && !fit.fits(control, holder_caption(name.substr(0, most)))) --most;
  return most;
}

}  // namespace

// `slot` must be below core::Holders::count; it indexes the table unchecked.
std::string household_role(std::size_t slot) {
  static const char* const roles[core::Holders::count] = {"Första personen", "Andra personen", "Gemensamt"};
  return core::w1252(roles[slot]);
}

std::string holder_caption(const std::string& name) { return name + " ut"; }

std::string description_caption(const HouseholdNames& names) {
  return core::w1252("in/utåååå/") + names[0] + "/" + names[1] + "/" + names[2] + core::w1252(" benämning p?");
}

// The rules run from the single name to all three together, and later ones rely on the earlier:
// codes and captions are only compared once each name is valid by itself.
std::optional<std::string> household_names_fault(const HouseholdNames& names, const CaptionFit* fit) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (std::string why = single_name_fault(names[i]); !why.empty()) return household_role(i) + ": " + why;
  }
  // Compares each pair once and blames the later name: slot 1 against 0, then slot 2 against 0 and
  // 1.
  for (std::size_t i = 1; i < names.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (core::holder_code(names[i]) == core::holder_code(names[j])) {
        return household_role(i) + ": namnet " + quoted(names[i]) + " ger samma kod (" + code_shown(names[i]) +
               ") som " + household_role(j) + " " + quoted(names[j]) +
               core::w1252(". Välj ett namn som börjar annorlunda.");
      }
    }
  }
  if (!fit) return std::nullopt;
  // Holders built from the names under test supply the caption fields, so the form's own holders
  // are not needed or touched.
  const core::Holders placed = core::Holders::named(names);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& field = placed.at(i).caption_field;
    if (fit->fits(field, holder_caption(names[i]))) continue;
    return household_role(i) + ": namnet " + quoted(names[i]) +
           core::w1252(" får inte plats i fönstrets ruta ") + quoted(holder_caption(names[i])) +
           core::w1252(". Där ryms ett namn på högst ") + std::to_string(longest_fitting(names[i], *fit, field)) +
           core::w1252(" tecken som dessa. Välj ett kortare namn.");
  }
  // Names that each fit beside their sum can still be too long together, as this caption holds all
  // three.
  if (!fit->fits("Label2", description_caption(names))) {
    return "Namnen " + quoted(names[0]) + ", " + quoted(names[1]) + " och " + quoted(names[2]) +
           core::w1252(" får inte plats tillsammans i rubriken ovanför beskrivningsrutan (") +
           quoted(description_caption(names)) + core::w1252("). Välj kortare namn.");
  }
  return std::nullopt;
}

// Only converts, stopping at the first name that fails; the naming rules are left to
// household_names_fault.
TypedNames household_names_from_utf8(const std::array<std::string, core::Holders::count>& typed) {
  HouseholdNames names;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    auto stored = core::from_utf8(typed[i]);
    if (!stored) {
      return {std::nullopt, household_role(i) + ": namnet " + core::w1252("”") + core::w1252(typed[i]) +
                                core::w1252("” har ett tecken som filerna inte kan lagra (de rymmer bara "
                                            "Windows-1252, som har å, ä, ö och de flesta europeiska "
                                            "bokstäver).")};
    }
    names[i] = std::move(*stored);
  }
  return {names, {}};
}

HouseholdNames names_of(const core::Holders& holders) {
  HouseholdNames names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = holders.at(i).name;
  return names;
}

// Writes three names and then the end marker, which therefore stands at index 3, the count
// read_household_file demands.
std::string household_file_bytes(const HouseholdNames& names) {
  std::string bytes;
  for (const std::string& name : names) core::write_item(bytes, name);
  core::write_item(bytes, core::end_marker);
  return bytes;
}

void show_household_names(MainWindow& form) {
  for (const core::Holder& holder : form.holders.all()) {
    if (auto* label = dynamic_cast<Label*>(form.find(holder.caption_field))) {
      label->set_caption(holder_caption(holder.name));
    }
  }
  form.Label2.set_caption(description_caption(names_of(form.holders)));
}

HouseholdFile read_household_file(const std::string& path, const CaptionFit* fit) {
  HouseholdFile file;
  // Only a missing file returns here, with `present` false and no problem text. Any other trouble
  // goes on to load_items, whose error is reported.
  if (auto problem = core::check_readable(path); problem && problem->problem == core::FileProblem::Missing) {
    return file;
  }
  file.present = true;
  core::ItemTable table;
  const core::LoadResult load = core::load_items(path, table);
  if (!load.ok()) {
    file.problem = file_error_text(*load.error);
    return file;
  }
  // The end marker's index equals the number of items before it: a file with two names gives 2 and
  // is refused.
  if (load.end_index != static_cast<int>(core::Holders::count)) {
    file.problem = core::w1252("Filen kronhush ska hålla hushållets tre namn, ett per rad före slutraden \"SLUT\", "
                               "men håller ") +
                   std::to_string(load.end_index) + ".";
    return file;
  }
  HouseholdNames names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = table.at(static_cast<int>(i));
  if (auto fault = household_names_fault(names, fit)) {
    file.problem = core::w1252("Filen kronhush har namn som inte kan användas. ") + *fault;
    return file;
  }
  // Names and stamp are set only after every check, so a result with a problem carries neither.
  file.names = names;
  file.stamp = table.stamp();
  return file;
}

core::Holders household_holders_in(const std::string& data_dir, std::string* problem) {
  const std::string path = data_dir.empty() || data_dir == "." ? std::string(household_file)
                                                               : data_dir + "/" + household_file;
  // No fit is passed, so names too wide for the window are accepted here.
  const HouseholdFile file = read_household_file(path, nullptr);
  // Overwritten on every call: empty when the file was usable or missing.
  if (problem) *problem = file.problem;
  return file.names ? core::Holders::named(*file.names) : core::Holders::standard();
}

void read_household_names(MainWindow& form) {
  const HouseholdFile file = read_household_file(household_file, form.caption_fit);
  // With no file, the form keeps its holders and stamp, and nothing is said.
  if (!file.present) return;
  if (!file.names) {
    form.dialogs().message_box(
        file.problem + core::w1252(" Programmet använder namnen ") +
            core::Holders::standard().names_text(", ", " och ") +
            core::w1252(" och ändrar ingenting i filen kronhush. Hushållets namn sätts under Redigera > "
                        "Hushållets namn."),
        MessageStyle::Warning, std::nullopt);
    return;
  }
  form.holders = core::Holders::named(*file.names);
  form.household_stamp = file.stamp;
  show_household_names(form);
}

// Unlike the read at start, a missing file resets the holders to the standard names, because
// undoing the change that created the file removes it. An unusable file leaves holders, stamp and
// captions as they were.
void reread_household_names(MainWindow& form) {
  const HouseholdFile file = read_household_file(household_file, nullptr);
  if (file.present && !file.names) {
    form.dialogs().message_box(file.problem, MessageStyle::Warning, std::nullopt);
    return;
  }
  form.holders = file.names ? core::Holders::named(*file.names) : core::Holders::standard();
  // For a missing file this is a default stamp, which replaces that of the removed file.
  form.household_stamp = file.stamp;
  show_household_names(form);
}

}  // namespace ui
