#pragma once
// The names of the data files, bare, in the data folder (the working
// directory). Every layer that reads or writes one takes its name from here,
// and nothing the program writes for the user may ever replace one of them.

#include <array>
#include <string_view>

namespace core {

inline constexpr const char* budget_file = "kronbudg";
inline constexpr const char* cash_file = "kronkass";
// The household's own names for its holders.
inline constexpr const char* household_file = "kronhush";
// The import's rules per payee, its ledger of rows taken, and its remembered
// column choices.
inline constexpr const char* rules_file = "kronregler";
inline constexpr const char* ledger_file = "kronimport";
inline constexpr const char* columns_file = "kronkolumner";

// Every data file that stands by its own fixed name in the data folder (the
// archive's files are named by their year and listed where they are found).
inline constexpr std::array<const char*, 6> fixed_data_files = {budget_file, cash_file, household_file,
                                                               rules_file, ledger_file, columns_file};

}  // namespace core
