#pragma once
// One program per data folder. The lock is flock() on a small file in the
// folder: the kernel holds it for the open file and lets go when the process
// ends in any way (kill -9, a crash), so a lock left behind by a dead process
// never blocks a start, and there is no process id to go stale. A folder in
// which no lock file can be made or opened (read-only) is used unlocked: its
// saves fail on their own.

#include <string>
#include <vector>

namespace core {

inline constexpr const char* lock_file_name = ".kronvakt-lock";

enum class LockOutcome {
  Held,         // this process holds the folder
  HeldElsewhere,// another process holds it
  Unlockable,   // no lock can be taken here; go on without one
};

class FolderLock {
 public:
  // Tries once, without waiting.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  LockOutcome outcome() const { return outcome_; }

 private:
  int fd_ = -1;
  LockOutcome outcome_ = LockOutcome::Unlockable;
};

// Takes the lock of the program's data folder for the rest of the process;
// asking again for the folder already held gives Held.
LockOutcome lock_data_folder(const std::string& folder);
// Lets the data folder go (a test starting afresh).
void unlock_data_folder();

// Removes temporary files that a save killed halfway left beside the named
// data files. Only safe while the folder's lock is held.
void remove_stale_temporaries(const std::string& folder, const std::vector<std::string>& names);

}  // namespace core
