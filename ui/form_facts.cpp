// kronvakt_form_facts: what the scripts that drive the real window need to
// know of the form, read from its inventory so that they keep no copy.
//   kronvakt_form_facts title      the window's caption
//   kronvakt_form_facts rect NAME  a control's place and size in the client
//                                  area, in pixels: "x y width height"
#include <cstdio>
#include <string_view>

#include "ui/form_inventory.h"

int main(int argc, char** argv) {
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "title" && argc == 2) {
    std::printf("%s\n", ui::window_title);
    return 0;
  }
  if (what == "rect" && argc == 3) {
    const ui::FormRow* row = ui::find_form_row(argv[2]);
    if (!row) {
      std::fprintf(stderr, "kronvakt_form_facts: the form has no control %s\n", argv[2]);
      return 1;
    }
    const ui::PixelRect r = ui::pixel_rect(row->place);
    std::printf("%d %d %d %d\n", r.x, r.y, r.width, r.height);
    return 0;
  }
  std::fprintf(stderr, "usage: kronvakt_form_facts title | rect NAME\n");
  return 2;
}
