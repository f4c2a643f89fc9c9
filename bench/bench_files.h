#pragma once
// What the benchmarks share: full data files (500 posts each, the most a file
// holds) written into a fresh folder that the process works in, as the
// program works in its data folder.

#include <string>

namespace bench_files {

// Descriptions of the budget posts of the full files: every fifth one an
// income, the holders in turn, every fourth one in the binder; all in `year`.
std::string budget_description(int post, int year);

// The bytes of a budget file of `posts` posts, and of a cash file of `posts`
// posts registered in month 03 of `year` against the budget posts.
std::string budget_bytes(int posts, int year);
std::string cash_bytes(int posts, int year);

void write_file(const std::string& name, const std::string& bytes);

// Makes a new empty folder under $TMPDIR (or /tmp), moves into it and
// removes it again when the process ends.
void enter_scratch_folder();

// A benchmark program's main: in a scratch folder, every benchmark given on
// the command line (all by default).
int run_benchmarks(int argc, char** argv);

}  // namespace bench_files
