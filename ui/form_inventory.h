#pragma once
// The main window's form as one table: a row per control with everything the
// program knows of it (place, start state, tab stop, what a screen reader
// calls it). The model builds each control from its row, the view places and
// orders the widgets by it, and the tests and the end-to-end driver read it,
// so a control's numbers are written once.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls.h"

namespace ui {

// The window's caption.
inline constexpr const char window_title[] = "Kronvakt v2.1 Registrera";

// The client area in twips; 15 twips to a pixel.
inline constexpr int client_width_twips = 14805;
inline constexpr int client_height_twips = 7335;
inline constexpr int twips_per_pixel = 15;

enum class ControlKind { Label, TextBox, ListBox, CheckBox, Button, ScrollBar, Picture };

// The kind of row each type of the model stands for.
template <class T>
consteval ControlKind kind_of();
template <> consteval ControlKind kind_of<Label>() { return ControlKind::Label; }
template <> consteval ControlKind kind_of<TextBox>() { return ControlKind::TextBox; }
template <> consteval ControlKind kind_of<ListBox>() { return ControlKind::ListBox; }
template <> consteval ControlKind kind_of<CheckBox>() { return ControlKind::CheckBox; }
template <> consteval ControlKind kind_of<Button>() { return ControlKind::Button; }
template <> consteval ControlKind kind_of<ScrollBar>() { return ControlKind::ScrollBar; }
template <> consteval ControlKind kind_of<Control>() { return ControlKind::Picture; }

// Place and size in twips, from the client area's top-left corner.
struct Twips {
  int left = 0, top = 0, width = 0, height = 0;
};

// The same in pixels, as the screen shows it.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct ScrollRange {
  int min = 0, max = 0, value = 0;
};

// The long help texts of Label19 and Label26, as Windows-1252.
std::string label19_caption();
std::string label26_caption();

struct FormRow {
  const char* name;
  ControlKind kind;
  Twips place;
  bool shown;                              // at start
  const char* caption = "";                // UTF-8: a label's, button's or check box's
  std::string (*long_caption)() = nullptr;  // instead of caption, for the two help texts
  LabelLook look = LabelLook::Caption;
  ScrollRange range{};
  int tab = -1;                            // place in the tab order, from 0; -1 for none
  const char* buddy = nullptr;             // the control whose caption names this one
  const char* accessible_name = nullptr;   // UTF-8, for a control without a caption
  const char* description = nullptr;       // UTF-8, for a field without a caption

  // Modifiers, so that each row reads as the control's own line.
  constexpr FormRow tab_stop(int index) const {
    FormRow row = *this;
    row.tab = index;
    return row;
  }
  constexpr FormRow named_by(const char* caption_control) const {
    FormRow row = *this;
    row.buddy = caption_control;
    return row;
  }
  constexpr FormRow called(const char* utf8_name) const {
    FormRow row = *this;
    row.accessible_name = utf8_name;
    return row;
  }
  constexpr FormRow described(const char* utf8_description) const {
    FormRow row = *this;
    row.description = utf8_description;
    return row;
  }
};

namespace rows {

inline constexpr bool shown = true;
inline constexpr bool hidden = false;

constexpr FormRow label(const char* name, const char* caption, Twips place, bool start,
                        LabelLook look) {
  return {.name = name, .kind = ControlKind::Label, .place = place, .shown = start,
          .caption = caption, .look = look};
}
constexpr FormRow help_text(const char* name, std::string (*caption)(), Twips place, bool start) {
  return {.name = name, .kind = ControlKind::Label, .place = place, .shown = start,
          .long_caption = caption, .look = LabelLook::PlainCaption};
}
// A display field: starts empty, the handlers write into it.
constexpr FormRow field(const char* name, Twips place, bool start, LabelLook look = LabelLook::Field) {
  return label(name, "", place, start, look);
}
constexpr FormRow button(const char* name, const char* caption, Twips place, bool start) {
  return {.name = name, .kind = ControlKind::Button, .place = place, .shown = start, .caption = caption};
}
constexpr FormRow scroll_bar(const char* name, ScrollRange range, Twips place, bool start) {
  return {.name = name, .kind = ControlKind::ScrollBar, .place = place, .shown = start, .range = range};
}
constexpr FormRow list_box(const char* name, Twips place, bool start) {
  return {.name = name, .kind = ControlKind::ListBox, .place = place, .shown = start};
}
constexpr FormRow text_box(const char* name, Twips place, bool start) {
  return {.name = name, .kind = ControlKind::TextBox, .place = place, .shown = start};
}
constexpr FormRow check_box(const char* name, const char* caption, Twips place, bool start) {
  return {.name = name, .kind = ControlKind::CheckBox, .place = place, .shown = start, .caption = caption};
}
constexpr FormRow picture(const char* name, Twips place, bool start) {
  return {.name = name, .kind = ControlKind::Picture, .place = place, .shown = start};
}

using enum LabelLook;

// In the order of the model's members and of the window's regions.
inline constexpr FormRow form[] = {
    // Budget side: a budget year's posts and their sums.
    list_box("List1", {120, 120, 3735, 5130}, hidden).tab_stop(1).called("Budget poster"),
    label("Label4", "Totalt antal poster", {240, 5280, 1335, 255}, hidden, Caption),
    field("antal", {1800, 5280, 855, 255}, hidden).named_by("Label4"),
    label("Label5", "Tovard ut", {240, 5520, 735, 255}, hidden, Caption),
    field("tv_sum", {1800, 5520, 855, 255}, hidden).named_by("Label5"),
    label("Label6", "Nelma ut", {240, 5760, 615, 255}, hidden, Caption),
    field("nm_sum", {1800, 5760, 855, 255}, hidden).named_by("Label6"),
    label("Label7", "Familj ut", {240, 6000, 735, 255}, hidden, Caption),
    field("fa_sum", {1800, 6000, 855, 255}, hidden).named_by("Label7"),
    label("Label9", "Totalt in", {240, 6360, 735, 255}, hidden, Caption),
    field("in_sum", {1800, 6360, 855, 255}, hidden).named_by("Label9"),
    label("Label8", "Totalt ut", {240, 6600, 735, 255}, hidden, Caption),
    field("to_sum", {1800, 6600, 855, 255}, hidden).named_by("Label8"),
    // No caption beside it; the cash side's help text calls it the sum of
    // "Totalt in"-"Totalt ut".
    field("kv_sum", {1800, 6960, 855, 255}, hidden).described("Totalt in - Totalt ut"),

    // Middle: the post browser and editor above, the budget year below.
    scroll_bar("HScroll2", {0, 0, 0}, {4200, 120, 4095, 255}, hidden).tab_stop(4).called("Budget post"),
    // Named by the scroll bar that chooses the post it shows.
    field("v_post", {4200, 480, 4095, 255}, hidden, FieldLeft).named_by("HScroll2"),
    help_text("Label19", label19_caption, {4200, 840, 3735, 1815}, hidden),
    button("Command6", "Posten ovan väljs för registrering", {4200, 2760, 3855, 495}, hidden).tab_stop(10),
    button("Command4", "Ta bort ovan post", {4200, 3360, 3855, 375}, hidden).tab_stop(8),
    button("Command3", "Ersätt posten ovan med nedan skrivna post", {4200, 3840, 3855, 375}, hidden)
        .tab_stop(7),
    button("Command5", "Lägg upp en ny budget post med nedan skrivna post", {4200, 4320, 3855, 375}, hidden)
        .tab_stop(9),
    label("Label2", "in/utåååå/Tovard/Nelma/Familj benämning p?", {4200, 4800, 3255, 255}, hidden,
          CaptionCentred),
    label("Label3", "Summa", {7440, 4800, 615, 255}, hidden, Caption),
    text_box("Text1", {4200, 5040, 3135, 285}, hidden).tab_stop(5).named_by("Label2").called("Beskrivning"),
    text_box("Text2", {7320, 5040, 735, 285}, hidden).tab_stop(6).named_by("Label3").called("Summa"),
    label("Label1", "Budget år", {3000, 5520, 735, 255}, hidden, CaptionCentred),
    scroll_bar("HScroll1", {1999, 2060, 1999}, {3000, 5760, 1095, 255}, hidden).tab_stop(2).called("Budget år"),
    field("byear", {4200, 5760, 735, 255}, hidden).named_by("Label1"),
    button("Command1", "Hämta samtliga budget poster", {3000, 6360, 5055, 375}, shown).tab_stop(0),
    button("Command2", "Ny budget post/ Ändra budget post / Registrera Kassa post", {3000, 6840, 5055, 495},
           hidden)
        .tab_stop(3),

    // Cash side: the cash posts, the report's year and month, its figures.
    // The check box is only as wide as its square, so its own caption never
    // shows: the caption beside it names it.
    check_box("Check1", "Check1", {8400, 480, 255, 255}, hidden).tab_stop(15).named_by("Label12"),
    label("Label12", "Visa enbart vald budget post (se vänster)", {8760, 480, 2895, 255}, hidden,
          CaptionCentred),
    button("Command7", "Kassa post år/mån", {8280, 840, 1815, 375}, shown).tab_stop(13),
    button("Command8", "Visa alla kassa poster", {10200, 840, 1815, 375}, shown).tab_stop(14),
    list_box("List2", {8160, 1320, 3975, 5715}, shown).tab_stop(16).called("Kassa poster"),
    label("Label10", "Årtal", {12240, 600, 375, 255}, shown, CaptionCentred),
    scroll_bar("HScroll3", {1999, 2060, 1999}, {12240, 840, 735, 255}, shown).tab_stop(11).called("Årtal"),
    field("v_year", {12960, 840, 495, 255}, shown).named_by("Label10"),
    label("Label11", "Månad", {13440, 600, 495, 255}, shown, CaptionCentred),
    scroll_bar("HScroll4", {1, 12, 1}, {13560, 840, 735, 255}, shown).tab_stop(12).called("Månad"),
    field("v_manad", {14280, 840, 495, 255}, shown).named_by("Label11"),
    label("Label20", "Antal registrerade poster", {12240, 2040, 1815, 255}, shown, CaptionCentred),
    field("checker1", {14040, 2040, 735, 255}, shown).named_by("Label20"),
    label("Label23", "Budget poster totalt in", {12360, 2520, 1575, 255}, hidden, CaptionCentred),
    field("Label21", {14040, 2520, 735, 255}, hidden).named_by("Label23"),
    label("Label22", "Budget poster totalt ut", {12360, 2760, 1575, 255}, hidden, CaptionCentred),
    field("Label14", {14040, 2760, 735, 255}, hidden).named_by("Label22"),
    label("Label17", "Registrerade inkomster", {12360, 3240, 1695, 255}, shown, CaptionCentred),
    field("v_kin", {14040, 3240, 735, 255}, shown).named_by("Label17"),
    label("Label24", "+- jämfört mot Budget", {12360, 3480, 1575, 255}, hidden, PlainCaption),
    field("Label18", {14040, 3480, 735, 255}, hidden).named_by("Label24"),
    label("Label16", "Registrerade utgifter", {12360, 3960, 1455, 255}, shown, CaptionCentred),
    field("Label13", {14040, 3960, 735, 255}, shown).named_by("Label16"),
    label("Label25", "+- jämfört mot Budget", {12360, 4200, 1575, 255}, hidden, PlainCaption),
    field("Label15", {14040, 4200, 735, 255}, hidden).named_by("Label25"),
    help_text("Label26", label26_caption, {12240, 4800, 2415, 1815}, hidden),
    // The help text above it says what the overall result is.
    field("visa_totalen", {12480, 6480, 1095, 255}, hidden, FieldDefaultText).named_by("Label26"),

    // Bottom right.
    button("Command9", "Avsluta", {12480, 6960, 1335, 375}, shown).tab_stop(18),
    picture("Picture1", {13920, 6960, 855, 345}, shown).tab_stop(17).called("Kronvakt"),
};

}  // namespace rows

inline constexpr std::size_t form_size = std::size(rows::form);

// The rows, in the order of the model's controls.
constexpr std::span<const FormRow> form_inventory() { return rows::form; }

// The row of a control; a name that has none, or a model type that is not
// the row's kind, does not compile.
consteval std::size_t form_row_index(std::string_view name, ControlKind kind) {
  for (std::size_t i = 0; i < form_size; ++i) {
    if (std::string_view(rows::form[i].name) == name) {
      if (rows::form[i].kind != kind) throw "the control's type is not the kind its row gives";
      return i;
    }
  }
  throw "the form has no control of this name";
}

// The row of a control by name at run time, or null.
const FormRow* find_form_row(std::string_view name);

// Throws std::logic_error unless the controls are the rows' own, one for each
// row and in the rows' order: a row without a member, or the other way round,
// stops the form from being built at all.
void check_against_inventory(const std::vector<Control*>& controls);

PixelRect pixel_rect(const Twips& place);

// The controls that take the focus, in the tab order.
std::vector<const FormRow*> tab_order();

}  // namespace ui
