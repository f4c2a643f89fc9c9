#pragma once
// The surroundings the benchmarks give the form: a fixed day, and a program
// whose end is only noted. Dialogs differ per benchmark.

#include <string>

#include "ui/platform.h"

namespace bench_files {

class FixedDate : public ui::Clock {
 public:
  std::string today() const override { return "03-15-2026"; }
};

class NoEnd : public ui::Program {
 public:
  void end() override {}
};

}  // namespace bench_files
