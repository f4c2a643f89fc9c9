/*
 * Gives a test its own working directory and reads and writes whole files as raw bytes.
 * Construction enters a new folder and then resets the data folder lock and the session;
 * destruction goes back and deletes the folder. The current directory belongs to the whole
 * process, so nested objects must end in reverse order.
 */
#include "tests/support/fake_platform.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

#include "core/folder_lock.h"
#include "ui/data_safety.h"

namespace testing_support {

TemporaryFolder::TemporaryFolder() : previous_(std::filesystem::current_path()) {
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("kronvakt-test-" + std::to_string(random()));
    // False means the name already exists, so another random number is tried; other errors throw.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      break;
    }
  }
  if (path_.empty()) throw std::runtime_error("no temporary folder");
  std::filesystem::current_path(path_);
  // A fresh start: no folder held, no notice given yet.
  core::unlock_data_folder();
  ui::start_new_session();
}

TemporaryFolder::~TemporaryFolder() {
  // A destructor must not throw, so clean-up errors are dropped here.
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  // A test may have taken rights away from the folder, and without them its contents could not be
  // removed.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// One item A gives "A" CR LF "SLUT" CR LF; an empty list gives the marker line alone.
std::string item_file_bytes(const std::vector<std::string>& items) {
  std::string bytes;
  for (const auto& item : items) bytes += "\"" + item + "\"\r\n";
  return bytes + "\"SLUT\"\r\n";
}

std::filesystem::path fixture(const std::string& name) {
  return std::filesystem::path(KRONVAKT_TEST_DATA) / name;
}

}  // namespace testing_support
