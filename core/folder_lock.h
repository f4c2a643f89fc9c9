#pragma once
// One program per data folder. The lock is flock() on the folder itself,
// opened for reading: the kernel holds it for the open folder and lets go
// when the process ends in any way (kill -9, a crash), so a lock left behind
// by a dead process never blocks a start, and there is no process id to go
// stale. Nothing is created in the folder, so a refused or a cancelled start
// leaves it exactly as it was, and a read-only folder is locked too. Where
// the file system takes no such lock (NFS emulates flock with record locks,
// which a folder cannot carry), or the folder cannot be opened, the program
// goes on unlocked.

#include <string>

namespace core {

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

}  // namespace core
