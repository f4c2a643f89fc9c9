#pragma once
// A small pull reader for the XML of workbook parts, over the part's bytes as
// they were inflated: no copy of the document, no string per character, cell
// texts decoded once, straight into Windows-1252. Qt's stream reader spent
// half a millisecond per thousand bytes of a sheet on building its strings.
//
// It refuses what a workbook never holds and an XML reader must not trust: a
// document type (its entities could inflate a small part to gigabytes), an
// entity other than the five predefined ones and character references,
// characters that XML forbids, invalid UTF-8, tags that do not match, text
// outside the root, a second root, a cut document and nesting deeper than
// `max_depth`. Names are matched by their local part ("r:id" is "id"), as the
// reader before it did with namespace processing; the prefixes' declarations
// are not checked, nor are attributes named twice (the first counts).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace importing {

// The part's bytes as UTF-8: as they are (less a mark) when they are UTF-8,
// else converted into `storage` from UTF-16 (by its mark or its first "<"),
// ISO-8859-1, Windows-1252 or US-ASCII as the XML declaration names them.
// Nothing for another encoding.
std::optional<std::string_view> xml_as_utf8(std::string_view bytes, std::string& storage);

class XmlScanner {
 public:
  static constexpr std::size_t max_depth = 256;

  // `utf8` must outlive the scanner.
  explicit XmlScanner(std::string_view utf8);

  // The next start or end tag; false at the end of the document or on an
  // error. An empty element (<a/>) is a start and then an end.
  bool next();
  bool start(std::string_view local_name) const { return state_ == State::Start && local_ == local_name; }
  bool end(std::string_view local_name) const { return state_ == State::End && local_ == local_name; }

  // The current start tag's attribute of that local name, entities
  // resolved, in UTF-8; nothing when the tag has none.
  std::optional<std::string> attribute(std::string_view local_name) const;

  // After a start tag: appends the text up to its end tag, nested elements'
  // text too, in Windows-1252, and stands on that end tag.
  void text(std::string& out);

  bool failed() const { return state_ == State::Failed; }

 private:
  enum class State { Before, Start, End, Done, Failed };
  struct Attribute {
    std::string_view name;
    std::string_view raw;  // between the quotes, entities unresolved
  };
  // One step: a tag (state_ Start or End), or a stretch of text or CDATA
  // appended to `out` when given (checked either way). False at the end or
  // on an error.
  bool step(std::string* out);
  bool fail();
  bool read_tag();
  bool read_end_tag();
  bool content(std::string_view raw, std::string* out);
  bool cdata(std::string* out);
  bool skip_past(std::string_view terminator);

  std::string_view doc_;
  std::size_t pos_ = 0;
  State state_ = State::Before;
  bool pending_end_ = false;  // the start tag was empty: its end comes next
  bool root_seen_ = false;
  std::string_view local_;
  std::vector<std::string_view> open_;  // qualified names of the open elements
  std::vector<Attribute> attributes_;
};

}  // namespace importing
