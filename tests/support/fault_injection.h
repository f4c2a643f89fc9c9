#pragma once
// Makes one system call of the file layer fail, as a full disk, a failed
// flush or a lost rename would: the n-th call of the chosen kind fails with
// the chosen errno while the object lives; every other call goes through.

#include <string>

namespace testing_support {

enum class Call { Open, Write, FlushFile, FlushFolder, Close, Rename, Fchmod, Unlink, Mkdir, Lstat, Stat, Fstat, Realpath };

std::string call_name(Call call);

class InjectedFault {
 public:
  InjectedFault(Call call, int nth, int error_number);
  ~InjectedFault();
  InjectedFault(const InjectedFault&) = delete;
  InjectedFault& operator=(const InjectedFault&) = delete;

  // Whether the call was reached and failed.
  bool hit() const;
};

}  // namespace testing_support
