#include "core/item_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <memory>
#include <thread>

#include "core/file_calls.h"
#include "tests/support/fake_platform.h"

namespace {

using core::ItemTable;
using core::SaveRequest;
using testing_support::fixture;
using testing_support::item_file_bytes;
using testing_support::read_bytes;
using testing_support::TemporaryFolder;
using testing_support::write_bytes;

TEST(LoadItems, ReadsEachItemUpToTheEndMarker) {
  ItemTable table;
  const auto result = core::load_items(fixture("items_mixed.txt"), table);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.end_index, 6);
  EXPECT_EQ(table.at(0), "ut1999Tovard N\xF6jen p");
  EXPECT_EQ(table.at(1), "600");
  EXPECT_EQ(table.at(2), "  blanks, and commas  ");
  EXPECT_EQ(table.at(3), "");
  EXPECT_EQ(table.at(4), "slut");   // other forms of the word are data
  EXPECT_EQ(table.at(5), " SLUT");
  EXPECT_EQ(table.at(6), "SLUT");
  EXPECT_EQ(table.at(7), "");       // bytes after the end marker are never read
}

TEST(LoadItems, EndIndexFollowsTheEndMarker) {
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{}, 0}, {{"one"}, 1}, {{"a", "1", "b", "2"}, 4}};
  for (const auto& [items, end_index] : cases) {
    ItemTable table;
    EXPECT_EQ(core::parse_items(item_file_bytes(items), table, "f").end_index, end_index);
    EXPECT_EQ(table.at(end_index), "SLUT");
  }
}

TEST(LoadItems, KeepsSlotsAboveTheEndMarker) {
  ItemTable table;
  std::vector<std::string> ten;
  for (int i = 0; i < 10; ++i) ten.push_back("old" + std::to_string(i));
  ASSERT_EQ(core::parse_items(item_file_bytes(ten), table, "f").end_index, 10);
  ASSERT_EQ(core::parse_items(item_file_bytes({"n0", "n1", "n2", "n3"}), table, "f").end_index, 4);
  EXPECT_EQ(table.at(3), "n3");
  EXPECT_EQ(table.at(4), "SLUT");
  for (int i = 5; i < 10; ++i) EXPECT_EQ(table.at(i), "old" + std::to_string(i));
  EXPECT_EQ(table.at(10), "SLUT");
}

TEST(LoadItems, AThousandItemsFitAndOneMoreFails) {
  std::vector<std::string> items(1000, "x");
  ItemTable table;
  const auto full = core::parse_items(item_file_bytes(items), table, "f");
  ASSERT_TRUE(full.ok());
  EXPECT_EQ(full.end_index, 1000);
  EXPECT_EQ(table.at(1000), "SLUT");

  items.push_back("y");
  ItemTable untouched;
  const auto over = core::parse_items(item_file_bytes(items), untouched, "f");
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error->problem, core::FileProblem::TooManyItems);
  EXPECT_EQ(untouched.at(0), "");
}

TEST(LoadItems, AFileWithoutEndMarkerFailsAndChangesNothing) {
  ItemTable table;
  table.set(0, "kept");
  const auto result = core::load_items(fixture("items_no_end_marker.txt"), table);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error->problem, core::FileProblem::NoEndMarker);
  EXPECT_EQ(table.at(0), "kept");
}

TEST(LoadItems, ReadsFormsTheWriterNeverMakes) {
  ItemTable table;
  const auto result = core::load_items(fixture("items_foreign_forms.txt"), table);
  ASSERT_TRUE(result.ok());
  // An unquoted item; a quoted one with text after its quote (skipped); on
  // ,"x", a comma at the line's start and one before the line end (empty
  // items); then a blank line (an empty item).
  const std::vector<std::string> expected = {"plain text", "quoted", "", "x", "", "", "SLUT"};
  ASSERT_EQ(result.end_index, static_cast<int>(expected.size()) - 1);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(table.at(static_cast<int>(i)), expected[i]) << i;
}

// A quoted item whose closing quote is missing ends at its line end, so no
// slot ever holds a line break and the file can be saved again as loaded.
TEST(LoadItems, AnUnclosedQuoteEndsAtTheLineEnd) {
  struct Case {
    const char* file;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"items_unclosed_quote.txt", {"ut2026Tovard N\xF6jen p", "600", "open quote, comma", "SLUT"}},
      {"items_unclosed_end_marker.txt", {"in2026Familj L\xF6n", "25000", "SLUT"}},
  };
  for (const Case& c : cases) {
    TemporaryFolder folder;
    ItemTable table;
    const auto result = core::load_items(fixture(c.file), table);
    ASSERT_TRUE(result.ok()) << c.file;
    ASSERT_EQ(result.end_index, static_cast<int>(c.expected.size()) - 1) << c.file;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(table.at(static_cast<int>(i)), c.expected[i]) << c.file << " " << i;
    }
    ASSERT_FALSE(core::save_items("copy", table, {result.end_index - 1, {}, {}}).has_value()) << c.file;
    std::vector<std::string> data(c.expected.begin(), c.expected.end() - 1);
    EXPECT_EQ(read_bytes("copy"), item_file_bytes(data)) << c.file;
  }
}

// The reader looks for an item's end eight bytes at a time: the byte that
// ends it must be found at every place in a word and across words, and a
// high byte (Windows-1252 letters) must never be taken for one.
TEST(LoadItems, FindsTheItemsEndAtEveryOffset) {
  for (std::size_t lead = 0; lead < 9; ++lead) {
    for (std::size_t length = 0; length < 19; ++length) {
      const std::string text(length, '\xF6');
      std::string pad(lead, ' ');  // blanks before the quote are skipped
      struct Case {
        std::string bytes;
        std::string first;
      };
      const Case cases[] = {
          {pad + "\"" + text + "\"\r\n\"SLUT\"\r\n", text},
          {pad + "\"" + text + "\r\n\"SLUT\"\r\n", text},  // unclosed, ends at CR
          {pad + "\"" + text + "\n\"SLUT\"\n", text},        // unclosed, ends at LF
          {pad + "\"" + text + "\"\r\n\"SLUT", text},            // an unclosed last item
      };
      for (const Case& c : cases) {
        ItemTable table;
        const auto result = core::parse_items(c.bytes, table, "file");
        ASSERT_TRUE(result.ok()) << "lead " << lead << " length " << length;
        EXPECT_EQ(result.end_index, 1);
        EXPECT_EQ(table.at(0), c.first) << "lead " << lead << " length " << length;
      }
    }
  }
}

TEST(ItemFault, FindsTheBadByteAtEveryOffset) {
  for (std::size_t at = 0; at < 20; ++at) {
    std::string text(20, 'a');
    EXPECT_EQ(core::item_fault(text), std::nullopt);
    for (const auto& [bad, fault] : {std::pair{'"', core::ItemFault::Quote},
                                     std::pair{'\r', core::ItemFault::LineBreak},
                                     std::pair{'\n', core::ItemFault::LineBreak}}) {
      text[at] = bad;
      EXPECT_EQ(core::item_fault(text), fault) << at;
      text[at] = '\xF6';
      EXPECT_EQ(core::item_fault(text), std::nullopt) << at;
    }
  }
  // A quote is a quote wherever a line break stands beside it.
  for (std::size_t at = 0; at < 19; ++at) {
    std::string text(20, 'a');
    text[at] = '\n';
    text[19] = '"';
    EXPECT_EQ(core::item_fault(text), core::ItemFault::Quote) << at;
  }
  EXPECT_EQ(core::item_fault("SLUT"), core::ItemFault::EndMarker);
  EXPECT_EQ(core::item_fault("SLUT\n"), core::ItemFault::LineBreak);
}

// The whole of what is left to read, whatever the size says: files around
// the sizes the reader asks for at once, and a pipe, whose size is none.
TEST(ReadRest, ReadsEveryByteOfFilesAndPipes) {
  TemporaryFolder folder;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{511}, std::size_t{65536},
                                 std::size_t{65537}, (std::size_t{1} << 20) + 3}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    write_bytes("file", bytes);
    const int fd = ::open("file", O_RDONLY);
    ASSERT_GE(fd, 0);
    std::string got = "kept";
    EXPECT_EQ(core::read_rest(fd, got), 0) << size;
    ::close(fd);
    EXPECT_EQ(got, "kept" + bytes) << size;
  }
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string sent(200'000, 'p');
  std::thread writer([&] {
    ASSERT_EQ(::write(ends[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    ::close(ends[1]);
  });
  std::string got;
  EXPECT_EQ(core::read_rest(ends[0], got), 0);
  writer.join();
  ::close(ends[0]);
  EXPECT_EQ(got, sent);
}

// With a bound: what is left, when it is no more than the bound; else EFBIG
// with just the bound's worth added. A pipe has no size to go by, as a file
// that grows while it is read has none that holds.
TEST(ReadRest, StopsPastTheBound) {
  TemporaryFolder folder;
  constexpr std::size_t most = 100'000;
  for (const std::size_t size : {std::size_t{0}, most - 1, most, most + 1, 3 * most}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 13 + i / 509);
    write_bytes("file", bytes);
    const int fd = ::open("file", O_RDONLY);
    ASSERT_GE(fd, 0);
    std::string got = "kept";
    EXPECT_EQ(core::read_rest(fd, got, most), size > most ? EFBIG : 0) << size;
    ::close(fd);
    EXPECT_EQ(got, "kept" + bytes.substr(0, most)) << size;
  }
  for (const std::size_t sent_size : {most, most + 1}) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string sent(sent_size, 'p');
    std::thread writer([&] {
      EXPECT_EQ(::write(ends[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
      ::close(ends[1]);
    });
    std::string got;
    EXPECT_EQ(core::read_rest(ends[0], got, most), sent_size > most ? EFBIG : 0) << sent_size;
    ::close(ends[0]);
    writer.join();
    EXPECT_EQ(got, sent.substr(0, most)) << sent_size;
  }
}

// The bound holds to the byte: a file of exactly max_file_size bytes is read
// (here it has no end marker), one byte more is refused unread.
TEST(LoadItems, TakesAFileUpToTheBoundAndNoMore) {
  TemporaryFolder folder;
  std::string bytes = item_file_bytes({"a", "1"});
  bytes.resize(core::max_file_size, ' ');  // blanks after the end marker
  write_bytes("file", bytes);
  ItemTable table;
  const auto at_bound = core::load_items("file", table);
  ASSERT_TRUE(at_bound.ok());
  EXPECT_EQ(at_bound.end_index, 2);
  EXPECT_EQ(table.at(0), "a");
  write_bytes("file", bytes + " ");
  table.set(0, "kept");
  const auto over = core::load_items("file", table);
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error->problem, core::FileProblem::TooLarge);
  EXPECT_EQ(table.at(0), "kept");
  EXPECT_EQ(core::check_readable("file")->problem, core::FileProblem::TooLarge);
}

TEST(LoadItems, TellsMissingFromUnreadable) {
  TemporaryFolder folder;
  ItemTable table;
  EXPECT_EQ(core::load_items("absent", table).error->problem, core::FileProblem::Missing);
  std::filesystem::create_directory("a_folder");
  EXPECT_EQ(core::load_items("a_folder", table).error->problem, core::FileProblem::NotReadable);
  if (::geteuid() != 0) {  // root reads everything
    write_bytes("locked", item_file_bytes({}));
    ::chmod("locked", 0);
    EXPECT_EQ(core::load_items("locked", table).error->problem, core::FileProblem::NotReadable);
  }
}

ItemTable table_of(int count) {
  ItemTable table;
  for (int i = 0; i < count; ++i) table.set(i, "s" + std::to_string(i));
  return table;
}

std::string rendered(const ItemTable& table, const SaveRequest& request) {
  std::string out;
  const auto error = core::render_items(table, request, "f", out);
  EXPECT_FALSE(error.has_value());
  return out;
}

TEST(SaveItems, WritesThePairsUpToTheLastIndex) {
  const ItemTable table = table_of(8);
  struct Case {
    int last_index;
    std::optional<int> leave_out;
    std::vector<std::string> extra;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {3, {}, {}, {"s0", "s1", "s2", "s3"}},
      {2, {}, {}, {"s0", "s1", "s2", "s3"}},
      {-1, {}, {"e1", "e2"}, {"e1", "e2"}},
      {6, 2, {}, {"s0", "s1", "s4", "s5", "s6", "s7"}},
      {1, {}, {"new", "5"}, {"s0", "s1", "new", "5"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rendered(table, {c.last_index, c.leave_out, c.extra}), item_file_bytes(c.expected))
        << c.last_index;
  }
}

TEST(SaveItems, ThePairsEndAtTheEndMarker) {
  ItemTable odd;  // a hand-made file whose last description has no amount
  ASSERT_EQ(core::parse_items(item_file_bytes({"d0", "a0", "d1"}), odd, "f").end_index, 3);
  EXPECT_EQ(rendered(odd, {2, {}, {}}), item_file_bytes({"d0", "a0", "d1"}));
  EXPECT_EQ(rendered(odd, {2, 0, {"new", "1"}}), item_file_bytes({"d1", "new", "1"}));

  ItemTable shorter = table_of(8);  // a shorter file loaded over a longer one
  ASSERT_EQ(core::parse_items(item_file_bytes({"d0", "a0"}), shorter, "f").end_index, 2);
  EXPECT_EQ(rendered(shorter, {6, {}, {}}), item_file_bytes({"d0", "a0"}));
}

TEST(SaveItems, WritesBytesExactly) {
  ItemTable table;
  table.set(0, "\xE4");
  table.set(1, "");
  EXPECT_EQ(rendered(table, {1, {}, {}}), std::string("\"\xE4\"\r\n\"\"\r\n\"SLUT\"\r\n"));
  EXPECT_EQ(rendered(ItemTable{}, {-1, {}, {}}), "\"SLUT\"\r\n");
}

TEST(SaveItems, EveryByteValueRoundTrips) {
  TemporaryFolder folder;
  ItemTable table;
  std::string all;
  for (int byte = 1; byte < 256; ++byte) {
    if (byte != '"' && byte != '\r' && byte != '\n') all += static_cast<char>(byte);
  }
  table.set(0, all);
  table.set(1, " lead and trail ");
  ASSERT_FALSE(core::save_items("file", table, {1, {}, {}}).has_value());
  ItemTable back;
  ASSERT_EQ(core::load_items("file", back).end_index, 2);
  EXPECT_EQ(back.at(0), all);
  EXPECT_EQ(back.at(1), " lead and trail ");
}

// No save writes a file that no load would take back; one just within the
// bound is written and read back whole.
TEST(SaveItems, NeverWritesMoreThanTheBound) {
  TemporaryFolder folder;
  const std::string old = item_file_bytes({"old", "1"});
  write_bytes("file", old);
  const std::size_t framing = 2 * 4 + 8;  // two items and the end marker, quoted with CR LF
  auto table = std::make_unique<ItemTable>();
  table->set(0, std::string(core::max_file_size - framing - 1, 'x'));
  table->set(1, "1");
  std::string out;
  EXPECT_FALSE(core::render_items(*table, {1, {}, {}}, "file", out).has_value());
  EXPECT_EQ(out.size(), core::max_file_size);
  table->set(1, "12");
  const auto over = core::save_items("file", *table, {1, {}, {}});
  ASSERT_TRUE(over.has_value());
  EXPECT_EQ(over->problem, core::FileProblem::TooLarge);
  EXPECT_EQ(over->system_error, EFBIG);
  EXPECT_EQ(read_bytes("file"), old);
  table->set(1, "1");
  ASSERT_FALSE(core::save_items("file", *table, {1, {}, {}}).has_value());
  auto back = std::make_unique<ItemTable>();
  ASSERT_EQ(core::load_items("file", *back).end_index, 2);
  EXPECT_EQ(back->at(0), table->at(0));
}

TEST(SaveItems, RefusesWhatTheFileCannotCarryAndKeepsTheOldFile) {
  TemporaryFolder folder;
  const std::string old = item_file_bytes({"old", "1"});
  write_bytes("file", old);
  ItemTable with_quote;
  with_quote.set(1, "a\"b");
  const auto in_a_pair = core::save_items("file", with_quote, {1, {}, {}});
  ASSERT_TRUE(in_a_pair.has_value());
  EXPECT_EQ(in_a_pair->problem, core::FileProblem::BadItem);
  for (const char* bad : {"a\"b", "a\rb", "a\nb", "SLUT"}) {
    ItemTable two = table_of(2);
    const auto error = core::save_items("file", two, {1, {}, {"fine", bad}});
    ASSERT_TRUE(error.has_value()) << bad;
    EXPECT_EQ(error->problem, core::FileProblem::BadItem);
  }
  EXPECT_EQ(read_bytes("file"), old);
  ItemTable full = table_of(1000);
  const auto too_many = core::save_items("file", full, {999, {}, {"one", "more"}});
  ASSERT_TRUE(too_many.has_value());
  EXPECT_EQ(too_many->problem, core::FileProblem::TooManyItems);
  EXPECT_EQ(read_bytes("file"), old);
  EXPECT_FALSE(core::save_items("file", full, {999, {}, {}}).has_value());
}

// Lets no process write a file larger than `bytes` while it lives, as a full
// disk would; root is held to it too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_handler_);
  }

 private:
  rlimit saved_{};
  void (*previous_handler_)(int);
};

TEST(SaveItems, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  TemporaryFolder folder;
  const std::string old = item_file_bytes({"old", "1"});
  write_bytes("file", old);
  std::optional<core::FileError> error;
  {
    ItemTable ten = table_of(10);
    FileSizeLimit limit(old.size());
    error = core::save_items("file", ten, {9, {}, {}});
  }
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->problem, core::FileProblem::NotWritable);
  EXPECT_EQ(error->system_error, EFBIG);
  EXPECT_EQ(read_bytes("file"), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST(SaveItems, ReplacingAFolderFailsWithoutHarm) {
  TemporaryFolder folder;
  std::filesystem::create_directory("file");
  ItemTable two = table_of(2);
  const auto error = core::save_items("file", two, {1, {}, {}});
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->problem, core::FileProblem::NotWritable);
  EXPECT_TRUE(std::filesystem::is_directory("file"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST(SaveItems, KeepsTheFilesPermissions) {
  TemporaryFolder folder;
  write_bytes("file", item_file_bytes({}));
  ::chmod("file", 0640);
  ItemTable two = table_of(2);
  ASSERT_FALSE(core::save_items("file", two, {1, {}, {}}).has_value());
  struct stat info {};
  ASSERT_EQ(::stat("file", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(ItemTable, NeverTouchesASlotOutsideIt) {
  ItemTable table;
  table.set(-1, "x");
  table.set(1001, "x");
  EXPECT_EQ(table.at(-1), "");
  EXPECT_EQ(table.at(1001), "");
  table.set(1000, "last");
  EXPECT_EQ(table.at(1000), "last");
}

}  // namespace
