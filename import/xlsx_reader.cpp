/*
 * Reads one sheet of an .xlsx workbook, held in memory, into a Grid of text cells. read_xlsx
 * follows the package's own links: the root relationships name the workbook, the workbook names
 * its sheets, and the workbook's relationships give the paths of the chosen sheet and of the
 * shared strings, which must be loaded before the cells that refer to them by index. Package
 * unpacks these parts under one common size bound, and Xml scans each of them. libzip is reached
 * through a table of function pointers, so its loaded flag has to be checked before a Package is
 * made.
 */
#include "import/xlsx_reader.h"

#include <dlfcn.h>
#include <zip.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/cp1252.h"
#include "import/text_decoding.h"
#include "import/xml_scanner.h"

namespace importing {
namespace {

std::string damaged() { return core::w1252("Kalkylarket är skadat och kan inte läsas."); }
std::string too_large() {
  return core::w1252("Kalkylarket packas upp till mer än 50 MiB och läses inte: så stort är inget kontoutdrag.");
}

// libzip is bound when the first workbook is read, not when the program
// starts: it brings libcrypto and three compressors, whose loading and
// binding would otherwise cost every start more than the rest of the window.
// Only its declarations come from zip.h; the program does not link it.
struct Libzip {
  // The types are taken from the declarations in zip.h, so calls through these pointers are
  // checked by the compiler like ordinary calls.
  decltype(&::zip_error_init) error_init = nullptr;
  decltype(&::zip_error_fini) error_fini = nullptr;
  decltype(&::zip_source_buffer_create) source_buffer_create = nullptr;
  decltype(&::zip_source_free) source_free = nullptr;
  decltype(&::zip_open_from_source) open_from_source = nullptr;
  decltype(&::zip_discard) discard = nullptr;
  decltype(&::zip_name_locate) name_locate = nullptr;
  decltype(&::zip_stat_init) stat_init = nullptr;
  decltype(&::zip_stat_index) stat_index = nullptr;
  decltype(&::zip_fopen_index) fopen_index = nullptr;
  decltype(&::zip_fread) fread = nullptr;
  decltype(&::zip_fclose) fclose = nullptr;
  bool loaded = false;
};

// The cast to the pointer's declared type is unchecked: the name passed must be that of the
// function the member was declared from.
template <typename Function>
bool bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

Libzip load_libzip() {
  Libzip zip;
  // RTLD_NOW resolves the library's symbols here, so an unresolved one fails the load and not a
  // later call. The handle is not closed, as the pointers are valid only while the library stays
  // loaded.
  void* library = ::dlopen(KRONVAKT_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return zip;
  // One missing function ends the chain and leaves loaded false; the pointers after it are then
  // still null.
  zip.loaded = bind(library, "zip_error_init", zip.error_init) && bind(library, "zip_error_fini", zip.error_fini) &&
               bind(library, "zip_source_buffer_create", zip.source_buffer_create) &&
               bind(library, "zip_source_free", zip.source_free) &&
               bind(library, "zip_open_from_source", zip.open_from_source) &&
               bind(library, "zip_discard", zip.discard) && bind(library, "zip_name_locate", zip.name_locate) &&
               bind(library, "zip_stat_init", zip.stat_init) && bind(library, "zip_stat_index", zip.stat_index) &&
               bind(library, "zip_fopen_index", zip.fopen_index) && bind(library, "zip_fread", zip.fread) &&
               bind(library, "zip_fclose", zip.fclose);
  return zip;
}

const Libzip& libzip() {
  // A function-local static is initialised once, on the first call, even with several threads; the
  // outcome of that one load is kept for the rest of the run.
  static const Libzip zip = load_libzip();
  return zip;
}

std::string no_libzip() {
  return core::w1252("Kalkylbladsfiler (.xlsx) kan inte läsas: biblioteket libzip (" KRONVAKT_LIBZIP_SONAME
                     ") saknas. Installera paketet libzip4 och försök igen.");
}

struct ZipCloser {
  // zip_discard closes the archive without writing anything back, which suits one opened for
  // reading.
  void operator()(zip_t* archive) const { libzip().discard(archive); }
};

// Reads named parts out of the zip, counting every byte inflated against one bound.
class Package {
 public:
  Package(std::string_view bytes, std::size_t limit) : limit_(limit) {
    zip_error_t error;
    libzip().error_init(&error);
    // The 0 tells libzip not to free the buffer. It reads from the caller's bytes for as long as
    // the archive is open, so they must outlive the Package.
    zip_source_t* source = libzip().source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source != nullptr) {
      archive_.reset(libzip().open_from_source(source, ZIP_RDONLY, &error));
      // An archive that opened owns the source and releases it itself; only after a failed open
      // does the source still belong to this code.
      if (!archive_) libzip().source_free(source);
    }
    libzip().error_fini(&error);
  }
  bool open() const { return archive_ != nullptr; }
  bool over_limit() const { return over_limit_; }

  // The part's bytes; nothing when it is missing, damaged or over the bound.
  std::optional<std::string> read(std::string name) {
    // Part names may be written from the package root with a leading slash, while zip entries are
    // stored without it.
    if (!name.empty() && name.front() == '/') name.erase(0, 1);
    zip_int64_t index = libzip().name_locate(archive_.get(), name.c_str(), 0);
    if (index < 0) index = libzip().name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return std::nullopt;
    zip_stat_t stat;
    libzip().stat_init(&stat);
    if (libzip().stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0) return std::nullopt;
    // What is left for this part. A part adds at most this much to used_, so the subtraction
    // cannot wrap below zero.
    const std::size_t room = limit_ - used_;
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > room) {
      over_limit_ = true;
      return std::nullopt;
    }
    zip_file_t* file = libzip().fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) return std::nullopt;
    // Inflated straight into the string, sized as the directory declares
    // (within the bound) and one byte more, so that a part longer than it
    // says is seen; counted as it inflates, since the declared size may lie.
    std::string out;
    std::size_t length = 0;
    const std::size_t declared = (stat.valid & ZIP_STAT_SIZE) ? static_cast<std::size_t>(stat.size) : 0;
    // With a declared size of 100 the string gets 101 bytes: an honest part leaves one unused and
    // the next read returns 0, while a longer one fills it and makes the loop grow the string.
    out.resize(std::min(room, declared + 1));
    bool ok = true;
    for (;;) {
      if (length == out.size()) {
        if (out.size() >= room) {
          // Full to the bound: one more byte is one too many.
          char probe;
          const zip_int64_t more = libzip().fread(file, &probe, 1);
          // Zero means the part ends exactly at the bound and is accepted; a positive count means
          // it goes on, and a negative one is a read error, reported as damage and not as size.
          if (more != 0) {
            over_limit_ = more > 0;
            ok = false;
          }
          break;
        }
        out.resize(std::min(room, std::max<std::size_t>(out.size() * 2, 1 << 16)));
      }
      const zip_int64_t got = libzip().fread(file, out.data() + length, out.size() - length);
      if (got < 0) {
        ok = false;
        break;
      }
      if (got == 0) break;
      length += static_cast<std::size_t>(got);
    }
    out.resize(length);
    libzip().fclose(file);
    if (!ok) return std::nullopt;
    used_ += out.size();
    return out;
  }

 private:
  std::unique_ptr<zip_t, ZipCloser> archive_;
  std::size_t limit_;
  std::size_t used_ = 0;
  bool over_limit_ = false;
};

// A part's XML, read with the scanner; a part in an encoding it does not
// know fails as damaged.
class Xml {
 public:
  explicit Xml(const std::string& bytes) : utf8_(xml_as_utf8(bytes, storage_)), scanner_(utf8_.value_or("")) {}
  bool next() { return utf8_ && scanner_.next(); }
  bool start(std::string_view name) const { return scanner_.start(name); }
  bool end(std::string_view name) const { return scanner_.end(name); }
  std::string attribute(std::string_view name) const { return scanner_.attribute(name).value_or(std::string()); }
  // Appends the element's text, nested elements' too, in Windows-1252.
  void text(std::string& out) { scanner_.text(out); }
  // next() returns false both at the end and on an error, so callers ask this after their loop to
  // tell the two apart.
  bool failed() const { return !utf8_ || scanner_.failed(); }

 private:
  // Members are initialised in this order, whatever the constructor's list says: storage_ must
  // exist before xml_as_utf8 is given it, and utf8_ before the scanner reads from it. The views
  // own nothing, so the bytes passed in must also outlive the Xml.
  std::string storage_;
  std::optional<std::string_view> utf8_;
  XmlScanner scanner_;
};

struct Relationship {
  std::string id;
  std::string type;
  std::string target;
};

std::vector<Relationship> read_relationships(const std::string& bytes, bool& failed) {
  std::vector<Relationship> out;
  Xml xml(bytes);
  while (xml.next())
    if (xml.start("Relationship")) out.push_back({xml.attribute("Id"), xml.attribute("Type"), xml.attribute("Target")});
  failed = xml.failed();
  return out;
}

// A relationship's target, relative to the folder of the part that names it.
std::string resolve(const std::string& folder, std::string t) {
  if (!t.empty() && t.front() == '/') return t.substr(1);
  std::string base = folder;
  // From "xl/worksheets/", the target "../sharedStrings.xml" becomes "xl/sharedStrings.xml". The
  // trailing slash is removed first so that rfind finds the one before it; steps above the root
  // leave the base empty.
  while (t.starts_with("../")) {
    t.erase(0, 3);
    if (!base.empty()) base.pop_back();
    const std::size_t slash = base.rfind('/');
    base = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
  }
  return base + t;
}

// Column index from a reference such as "AB12": A is 0.
std::optional<std::size_t> column_of(std::string_view reference) {
  // Letters count as digits from 1 to 26 in base 26: AB is 1 * 26 + 2 = 28, and less one gives
  // index 27. The limit of three letters keeps the number small, and a reference that starts with
  // no capital letter gives nothing.
  std::size_t column = 0;
  int letters = 0;
  for (char c : reference) {
    if (c >= 'A' && c <= 'Z') {
      column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
      if (++letters > 3) return std::nullopt;
    } else {
      break;
    }
  }
  if (letters == 0) return std::nullopt;
  return column - 1;
}

// A row's number and a shared string's index, read as the toolkit reads
// numbers (blanks around them, a sign), as they always were.
int row_number(const std::string& text, bool& ok) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toInt(&ok);
}
std::optional<std::size_t> string_index(const std::string& cp1252_text) {
  bool ok = false;
  const qulonglong index =
      QString::fromLatin1(cp1252_text.data(), static_cast<qsizetype>(cp1252_text.size())).toULongLong(&ok);
  if (!ok) return std::nullopt;
  return static_cast<std::size_t>(index);
}

}  // namespace

SheetRead read_xlsx(std::string_view bytes, std::string_view sheet_name, std::size_t unpack_limit) {
  SheetRead result;
  if (!libzip().loaded) {
    result.error = no_libzip();
    return result;
  }
  Package package(bytes, unpack_limit);
  if (!package.open()) {
    result.error = damaged();
    return result;
  }
  // Tells the two failures apart for the user: read() returns nothing in both cases, and only the
  // package knows whether the bound was the reason.
  auto fail = [&](SheetRead& r) -> SheetRead& {
    r.error = package.over_limit() ? too_large() : damaged();
    return r;
  };

  // The workbook part, from the package's own relationships.
  std::string workbook_path = "xl/workbook.xml";
  if (auto root = package.read("_rels/.rels")) {
    bool failed = false;
    for (const Relationship& r : read_relationships(*root, failed))
      if (r.type.ends_with("/officeDocument")) workbook_path = resolve("", r.target);
  } else if (package.over_limit()) {
    return fail(result);
  }
  const std::size_t slash = workbook_path.rfind('/');
  // The folder keeps its slash, "xl/" for "xl/workbook.xml", as resolve expects; a workbook at the
  // root gives an empty folder.
  const std::string folder = slash == std::string::npos ? std::string() : workbook_path.substr(0, slash + 1);

  const auto workbook = package.read(workbook_path);
  if (!workbook) return fail(result);
  struct Sheet {
    std::string name;  // UTF-8
    std::string id;
  };
  std::vector<Sheet> sheets;
  bool date1904 = false;
  {
    Xml xml(*workbook);
    while (xml.next()) {
      if (xml.start("sheet")) sheets.push_back({xml.attribute("name"), xml.attribute("id")});
      if (xml.start("workbookPr")) {
        const std::string d = xml.attribute("date1904");
        date1904 = d == "1" || d == "true";
      }
    }
    // A workbook without sheets stops here, which the call to sheets.front() below relies on.
    if (xml.failed() || sheets.empty()) return fail(result);
  }

  // For "xl/workbook.xml" this is "xl/_rels/workbook.xml.rels".
  const std::string rels_path = folder + "_rels/" + workbook_path.substr(folder.size()) + ".rels";
  const auto rels_bytes = package.read(rels_path);
  if (!rels_bytes) return fail(result);
  bool rels_failed = false;
  const std::vector<Relationship> rels = read_relationships(*rels_bytes, rels_failed);
  if (rels_failed) return fail(result);

  // Both names are brought to QString so that case is ignored for letters such as Å too. When no
  // sheet has the wanted name, the first one is read.
  const QString wanted = QString::fromUtf8(core::to_utf8(sheet_name).c_str());
  const Sheet* chosen = &sheets.front();
  for (const Sheet& s : sheets)
    if (QString::fromUtf8(s.name.data(), static_cast<qsizetype>(s.name.size())).compare(wanted, Qt::CaseInsensitive) == 0)
      chosen = &s;
  std::string sheet_path;
  std::string strings_path;
  for (const Relationship& r : rels) {
    if (r.id == chosen->id) sheet_path = resolve(folder, r.target);
    if (r.type.ends_with("/sharedStrings")) strings_path = resolve(folder, r.target);
  }
  if (sheet_path.empty()) return fail(result);

  std::vector<std::string> shared;
  // A workbook need not have shared strings; one that names the part but cannot deliver it fails.
  if (!strings_path.empty()) {
    const auto strings = package.read(strings_path);
    if (!strings) return fail(result);
    Xml xml(*strings);
    std::string current;
    std::string phonetic;
    bool in_item = false;
    while (xml.next()) {
      if (xml.start("si")) {
        in_item = true;
        current.clear();
      } else if (xml.end("si")) {
        // An item without text is stored as well, since cells refer to items by position and a gap
        // would shift those after it.
        shared.push_back(std::move(current));
        current.clear();
        in_item = false;
      } else if (xml.start("rPh")) {
        phonetic.clear();
        xml.text(phonetic);  // the phonetic reading is no part of the text
      } else if (in_item && xml.start("t")) {
        // An item with mixed formatting has several <t> elements, which are appended to one
        // string.
        xml.text(current);
      }
    }
    if (xml.failed()) return fail(result);
  }

  const auto sheet = package.read(sheet_path);
  if (!sheet) return fail(result);
  // Built apart from the result, so a failure midway returns an error with no half-read grid.
  Grid grid;
  grid.date1904 = date1904;
  {
    Xml xml(*sheet);
    GridRow row;
    int last_row = 0;
    std::size_t next_column = 0;
    bool in_row = false;
    // The cell being read.
    std::string type;
    std::size_t column = 0;
    std::string value;
    bool has_value = false;
    bool bad_reference = false;
    while (xml.next()) {
      if (xml.start("row")) {
        bool ok = false;
        const int r = row_number(xml.attribute("r"), ok);
        row = GridRow{};
        // Line numbers must rise: rows marked 3, unmarked and 2 become 3, 4 and 5.
        row.line = ok && r > last_row ? r : last_row + 1;
        last_row = row.line;
        next_column = 0;
        in_row = true;
      } else if (xml.end("row")) {
        bool any = false;
        for (const Cell& c : row.cells) any = any || !trim(c.text).empty();
        // Rows of blank cells are dropped, so a row's index in the grid can differ from its place
        // in the sheet; row.line keeps the latter.
        if (any) grid.rows.push_back(std::move(row));
        row = GridRow{};
        in_row = false;
      } else if (in_row && xml.start("c")) {
        type = xml.attribute("t");
        const std::string reference = xml.attribute("r");
        // A cell without a reference stands right after the one before it: following B2 it gets
        // column 2, which is C.
        const auto c = reference.empty() ? std::optional<std::size_t>(next_column) : column_of(reference);
        bad_reference = !c;
        column = c.value_or(0);
        next_column = column + 1;
        value.clear();
        has_value = false;
      } else if (in_row && xml.start("v")) {
        value.clear();
        xml.text(value);
        has_value = true;
      } else if (in_row && xml.start("is")) {
        value.clear();
        xml.text(value);  // an inline string: its <t> runs together
        has_value = true;
      } else if (in_row && xml.end("c")) {
        if (bad_reference) return fail(result);
        // The width is checked before the resize below, so a far-off reference cannot stretch the
        // row. Cells with no value, such as those that carry formatting alone, are passed over.
        if (!has_value || column >= max_columns) continue;
        Cell cell;
        if (type == "s") {
          const auto index = string_index(value);
          // An index outside the table fails the whole read, so that no row is returned with its
          // text silently missing.
          if (!index || *index >= shared.size()) return fail(result);
          cell.text = shared[*index];
        } else if (type.empty() || type == "n") {
          cell.text = value;
          // No type means a number. Dates are commonly stored as day counts too, so the flag and
          // the grid's date1904 go along for whoever interprets the cell.
          cell.number = true;
        } else {
          cell.text = value;  // inlineStr, str (a formula's text), b, e, d
        }
        // Columns the file leaves out become empty cells, which keeps each cell at its own column
        // index: a row with only A and D gets four cells.
        if (row.cells.size() <= column) row.cells.resize(column + 1);
        row.cells[column] = std::move(cell);
      }
    }
    if (xml.failed()) return fail(result);
  }
  result.grid = std::move(grid);
  return result;
}

}  // namespace importing
