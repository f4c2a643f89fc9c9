// Any file standing as the archive move's journal, and any archive files
// beside it (the input's first part is the journal, the second the first
// archive file of 1999, the third its second, kronkass-1999-2): finishing
// the move never loses or doubles a cash post. The
// posts of kronkass and of every archive file, counted together, are the
// same before and after, whatever the journal says; every file written loads.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>

#include "tests/fuzz/fuzz_form.h"
#include "ui/cash_archive.h"
#include "ui/data_files.h"

namespace {

const std::string cash_bytes =
    "\"ut02-01-1999Tovard Kaffe\"\r\n\"35\"\r\n\"ut02-01-1999Tovard Kaffe\"\r\n\"35\"\r\n"
    "\"in03-01-1999Familj L\xF6n\"\r\n\"20000\"\r\n\"ut01-05-2000Nelma Mat\"\r\n\"300\"\r\n\"SLUT\"\r\n";

using Posts = std::map<std::pair<std::string, std::string>, int>;

// The posts of one item file; an unreadable or odd file counts as its bytes.
void count_posts(const std::string& file, Posts& posts) {
  core::ItemTable table;
  const core::LoadResult loaded = core::load_items(file, table);
  if (!loaded.ok() || loaded.end_index % 2 != 0) {
    ++posts[{file, fuzzing::read_file(file)}];
    return;
  }
  for (int i = 0; i + 1 < loaded.end_index; i += 2) ++posts[{table.at(i), table.at(i + 1)}];
}

Posts all_posts() {
  Posts posts;
  count_posts(ui::cash_file, posts);
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(ui::archive_folder, ignored)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.starts_with("kronkass-")) count_posts(entry.path().string(), posts);
  }
  return posts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view journal = fuzzing::take_part(rest);
  const std::string_view archive = fuzzing::take_part(rest);
  const std::string_view second = fuzzing::take_part(rest);
  fuzzing::fresh_folder();
  fuzzing::write_file(ui::cash_file, cash_bytes);
  std::filesystem::create_directory(ui::archive_folder);
  fuzzing::write_file(ui::archive_journal, journal);
  if (!archive.empty()) fuzzing::write_file(ui::archive_file(1999), archive);
  if (!second.empty()) fuzzing::write_file(ui::archive_file(1999, 2), second);
  const Posts before = all_posts();

  fuzzing::Form f('.');
  const ui::MoveOutcome outcome = ui::finish_archive_move(*f.form);
  FUZZ_CHECK(all_posts() == before);
  fuzzing::check_loads(ui::cash_file);
  // Finished: the journal is gone; else it stays for the user to look at.
  FUZZ_CHECK((outcome == ui::MoveOutcome::Done) == !std::filesystem::exists(ui::archive_journal));
  FUZZ_CHECK(f.dialogs.messages == 1);
  return 0;
}
