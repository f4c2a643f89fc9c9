#pragma once
// A year of a household's card (1 200 rows, newest first, Nordea's layout)
// and the household's 50 rules, shared by the import benchmarks.

#include <cstdio>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "import/rules.h"

namespace bench_statements {

inline constexpr int statement_rows = 1200;

inline const char* const shops[] = {"ICA KVANTUM", "COOP KONSUM", "SYSTEMBOLAGET", "PRESSBYRÅN", "ESPRESSO HOUSE",
                             "BILTEMA", "CLAS OHLSON", "APOTEK HJÄRTAT", "SJ RESOR", "SL ACCESS",
                             "ÅHLÉNS CITY", "H&M", "LIDL", "WILLYS", "HEMKÖP"};
inline const char* const towns[] = {"GÖTEBORG", "MALMÖ", "STOCKHOLM", "ÖREBRO", "UMEÅ"};

inline std::string row_text(int i) {
  return std::string(shops[i % 15]) + " " + towns[(i / 15) % 5] + " " + std::to_string(1000 + i % 97);
}

// Nordea's layout, UTF-8 with its mark, newest first.
inline std::string nordea_csv() {
  std::string out = "\xEF\xBB\xBF" "Bokföringsdag;Belopp;Avsändare;Mottagare;Namn;Rubrik;Saldo;Valuta;\n";
  for (int i = 0; i < statement_rows; ++i) {
    const int day = 28 - (i * 28) / statement_rows;
    char date[16];
    std::snprintf(date, sizeof date, "2026/%02d/%02d", 12 - i / 100, day);
    out += std::string(date) + ";-" + std::to_string(1 + i % 3) + " " + std::to_string(100 + i % 900) + ",50;;;;" +
           row_text(i) + ";12 345,00;SEK;\n";
  }
  return out;
}

inline std::vector<importing::Rule> household_rules() {
  std::vector<importing::Rule> rules;
  for (int i = 0; i < 15; ++i) rules.push_back({core::w1252(shops[i]), "utFamilj Post " + std::to_string(i)});
  for (int i = 0; i < 15; ++i)
    rules.push_back({core::w1252(std::string(shops[i]) + " " + towns[i % 5]), "utTovard Post " + std::to_string(i)});
  for (int i = 0; i < 20; ++i) rules.push_back({"Swish " + std::to_string(i), "utNelma Swish " + std::to_string(i)});
  return rules;
}

}  // namespace bench_statements
