/*
 * Reads the cells of an HTML page into a Grid in one pass from left to right, without building a
 * tree. Tags only switch the state between outside, in a row and in a cell, and text is kept only
 * while a cell is open. All tables of the page end up in the same Grid, one after another.
 */
#include "import/html_table.h"

#include <charconv>

#include "import/text_decoding.h"

namespace importing {
namespace {

// Only the text is folded, so the word must be given in folded form. A position at the end of the
// text gives false.
bool starts_with_folded(std::string_view text, std::size_t at, std::string_view word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (fold_char(text[at + i]) != word[i]) return false;
  return true;
}

// The tag name at text[at] (just after '<' and an optional '/'), folded.
std::string tag_name(std::string_view text, std::size_t at) {
  std::string name;
  while (at < text.size()) {
    const char c = fold_char(text[at]);
    // Stops at the first other character: "<TD class=x>" gives "td", and "<!DOCTYPE" gives an
    // empty name, which the scanner passes over as an unknown tag.
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) break;
    name += c;
    ++at;
  }
  return name;
}

// Case matters here, since "Aring" and "aring" are different letters. An unknown name gives 0, and
// the scanner then keeps the '&' as plain text.
char32_t named_entity(std::string_view name) {
  struct Entity {
    std::string_view name;
    char32_t cp;
  };
  static constexpr Entity entities[] = {
      {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
      {"nbsp", 0xA0},    {"aring", 0xE5},   {"auml", 0xE4},    {"ouml", 0xF6},    {"Aring", 0xC5},
      {"Auml", 0xC4},    {"Ouml", 0xD6},    {"eacute", 0xE9},  {"Eacute", 0xC9},  {"uuml", 0xFC},
      {"Uuml", 0xDC},    {"aelig", 0xE6},   {"oslash", 0xF8},  {"AElig", 0xC6},   {"Oslash", 0xD8},
      {"euro", 0x20AC},  {"ndash", 0x2013}, {"minus", 0x2212},
  };
  for (const Entity& e : entities)
    if (e.name == name) return e.cp;
  return 0;
}

// Decodes a character reference at text[at] == '&'; gives the code point and
// moves `at` past it, or gives 0 and leaves `at` where it was.
char32_t reference(std::string_view text, std::size_t& at) {
  const std::size_t semicolon = text.find(';', at);
  // At most nine characters may stand between '&' and ';', so a plain '&' in a text is not joined
  // to a semicolon far away.
  if (semicolon == std::string_view::npos || semicolon - at > 10) return 0;
  const std::string_view body = text.substr(at + 1, semicolon - at - 1);
  char32_t cp = 0;
  if (body.size() > 1 && body[0] == '#') {
    unsigned value = 0;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    // "&#229;" and "&#xE5;" both give 0xE5. Zero is refused below because it is the sign of
    // failure.
    const std::string_view digits = body.substr(hex ? 2 : 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    if (error != std::errc() || end != digits.data() + digits.size() || value == 0 || value > 0x10FFFF) return 0;
    cp = value;
  } else {
    cp = named_entity(body);
  }
  if (cp != 0) at = semicolon + 1;
  return cp;
}

}  // namespace

bool looks_like_html_table(std::string_view text) {
  // A page begins with a tag; a bank's text that names "<table>" in a CSV
  // file does not make it one.
  const std::string_view start = trim(text);
  if (!start.starts_with('<')) return false;
  // Only the first 64 KiB are folded and searched, which bounds the work on a large file.
  const std::string folded = fold_case(start.substr(0, 64 * 1024));
  return folded.find("<table") != std::string::npos || folded.find("<html") != std::string::npos;
}

Grid read_html_table(std::string_view text) {
  Grid grid;
  GridRow row;
  std::string cell;
  bool in_row = false;
  bool in_cell = false;
  int line = 1;

  // Harmless when no cell is open: it then only throws away blanks gathered between cells. Every
  // tag that ends a cell can therefore call it without asking.
  auto end_cell = [&] {
    if (in_cell && row.cells.size() < max_columns) row.cells.push_back({clean_text(cell), false});
    cell.clear();
    in_cell = false;
  };
  auto end_row = [&] {
    // The open cell must be closed first, or the last cell of a row without </td> would be lost.
    end_cell();
    bool any = false;
    for (const Cell& c : row.cells) any = any || !c.text.empty();
    if (in_row && any) grid.rows.push_back(std::move(row));
    row = GridRow{};
    in_row = false;
  };

  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Line breaks inside comments, tags and scripts are jumped over by the branches below, so each
    // of them counts its own.
    if (c == '\n') ++line;
    if (c == '<') {
      if (text.compare(i, 4, "<!--") == 0) {
        const std::size_t close = text.find("-->", i + 4);
        for (std::size_t k = i; k < std::min(close, text.size()); ++k) line += text[k] == '\n';
        // A comment that is never closed swallows the rest of the page.
        i = close == std::string_view::npos ? text.size() : close + 3;
        continue;
      }
      const bool closing = i + 1 < text.size() && text[i + 1] == '/';
      const std::string name = tag_name(text, i + (closing ? 2 : 1));
      std::size_t close = text.find('>', i);
      if (close == std::string_view::npos) close = text.size();
      for (std::size_t k = i; k < close; ++k) line += text[k] == '\n';
      i = close + 1;
      if (name == "script" || name == "style") {
        if (!closing) {
          // Their content is no text of the table.
          std::size_t k = i;
          while (k < text.size() && !(text[k] == '<' && starts_with_folded(text, k + 1, "/" + name))) {
            line += text[k] == '\n';
            ++k;
          }
          // Stops at the '<' of the closing tag, which the next round reads as an ordinary tag and
          // skips.
          i = k;
        }
        continue;
      }
      if (name == "tr") {
        // Both <tr> and </tr> end the open row, so a row without its closing tag ends where the
        // next begins.
        end_row();
        if (!closing) {
          in_row = true;
          row.line = line;
        }
      } else if (name == "td" || name == "th") {
        end_cell();
        if (!closing) {
          // A cell outside any row opens one itself, so a page that leaves out <tr> still gives
          // its cells.
          if (!in_row) {
            in_row = true;
            row.line = line;
          }
          in_cell = true;
        }
      } else if (name == "table") {
        end_row();
      } else if (name == "br" || name == "p" || name == "div") {
        // A blank keeps the words apart: "A<br>B" becomes "A B" and not "AB".
        cell += ' ';
      }
      continue;
    }
    if (in_cell) {
      if (c == '&') {
        std::size_t at = i;
        const char32_t cp = reference(text, at);
        if (cp != 0) {
          append_cp1252(cell, cp);
          // Jumping past the whole reference keeps a decoded '<' from being read as the start of a
          // tag.
          i = at;
          continue;
        }
      }
      cell += c;
    }
    ++i;
  }
  // Saves a last row that the page never closed.
  end_row();
  return grid;
}

}  // namespace importing
