/*
 * Keeps the process's data folder lock in one static record, together with the folder's device and
 * inode. The lock lasts as long as its FolderLock object, so replacing or resetting the record
 * releases it.
 */
#include "core/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "core/file_calls.h"

namespace core {
namespace {

struct HeldFolder {
  dev_t device = 0;
  ino_t inode = 0;
  std::unique_ptr<FolderLock> lock;
};

HeldFolder& held() {
  static HeldFolder folder;
  return folder;
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) {
  fd_ = file_calls().open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd_ < 0) return;
  if (file_calls().flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    outcome_ = LockOutcome::Held;
    return;
  }
  // EWOULDBLOCK: someone holds it. Anything else (a file system without
  // such locks): go on unlocked.
  outcome_ = errno == EWOULDBLOCK ? LockOutcome::HeldElsewhere : LockOutcome::Unlockable;
  // Closed only after errno is read, as close may overwrite it; -1 keeps the destructor from
  // closing the number again.
  file_calls().close(fd_);
  fd_ = -1;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) file_calls().close(fd_);  // closing lets the lock go
}

LockOutcome lock_data_folder(const std::string& folder) {
  struct stat info {};
  if (file_calls().stat(folder.c_str(), &info) != 0) return LockOutcome::Unlockable;
  HeldFolder& current = held();
  // Compares identity, not path, so another spelling of the held folder doesn't release its lock.
  if (current.lock && current.device == info.st_dev && current.inode == info.st_ino) {
    return LockOutcome::Held;
  }
  current.lock.reset();
  auto lock = std::make_unique<FolderLock>(folder);
  const LockOutcome outcome = lock->outcome();
  // With any other outcome the record stays empty, the former lock being already gone.
  if (outcome == LockOutcome::Held) current = {info.st_dev, info.st_ino, std::move(lock)};
  return outcome;
}

void unlock_data_folder() { held().lock.reset(); }

}  // namespace core
