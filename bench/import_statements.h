/*
 * Builds statement data in memory from a row index alone. nordea_csv() and skandia_xlsx() loop
 * over the same indexes and take each row's text from row_text(), so both formats carry the same
 * texts. household_rules() makes its patterns from the same shops and towns, which is what lets
 * rows find rules.
 */
#pragma once
// A year of a household's card (1 200 rows, newest first, Nordea's layout)
// and the household's 50 rules, shared by the import benchmarks; the same
// rows as a workbook.

#include <cstdio>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "import/rules.h"
#include "tests/support/workbook_builder.h"

namespace bench_statements {

inline constexpr int statement_rows = 1200;

inline const char* const shops[] = {"ICA KVANTUM", "COOP KONSUM", "SYSTEMBOLAGET", "PRESSBYRÅN", "ESPRESSO HOUSE",
                             "BILTEMA", "CLAS OHLSON", "APOTEK HJÄRTAT", "SJ RESOR", "SL ACCESS",
                             "ÅHLÉNS CITY", "H&M", "LIDL", "WILLYS", "HEMKÖP"};
inline const char* const towns[] = {"GÖTEBORG", "MALMÖ", "STOCKHOLM", "ÖREBRO", "UMEÅ"};

// The shop changes every row and the town every 15 rows: row 16 is COOP KONSUM MALMÖ 1016. The 15
// and 5 must follow the array lengths, here and in household_rules().
inline std::string row_text(int i) {
  return std::string(shops[i % 15]) + " " + towns[(i / 15) % 5] + " " + std::to_string(1000 + i % 97);
}

// Nordea's layout, UTF-8 with its mark, newest first.
inline std::string nordea_csv() {
  // The literal is split after the mark because the B that follows would otherwise be read as a
  // further hex digit of \xBF.
  std::string out = "\xEF\xBB\xBF" "Bokföringsdag;Belopp;Avsändare;Mottagare;Namn;Rubrik;Saldo;Valuta;\n";
  for (int i = 0; i < statement_rows; ++i) {
    // The day falls from 28 to 1 over the whole list while the month drops every 100 rows, so
    // dates never rise: rows 99 and 100 are 2026/12/26 and 2026/11/26.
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
  // These overlap the shop rules above: row 16 contains both COOP KONSUM and COOP KONSUM MALMÖ.
  for (int i = 0; i < 15; ++i)
    rules.push_back({core::w1252(std::string(shops[i]) + " " + towns[i % 5]), "utTovard Post " + std::to_string(i)});
  for (int i = 0; i < 20; ++i) rules.push_back({"Swish " + std::to_string(i), "utNelma Swish " + std::to_string(i)});
  return rules;
}

inline std::string xml_escaped(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '&' ? std::string("&amp;") : std::string(1, c);
  return out;
}

// The same rows as a workbook with shared strings, on the sheet the
// statement reader looks for by name.
inline std::string skandia_xlsx() {
  std::string strings =
      "<si><t>Bokf. datum</t></si><si><t>Beskrivning</t></si><si><t>Belopp</t></si><si><t>Saldo</t></si>";
  std::string sheet = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                      "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c></row>";
  for (int i = 0; i < statement_rows; ++i) {
    // Sheet row 1 and strings 0 to 3 are the headings, so index i lands on sheet row i + 2 and
    // string i + 4.
    const std::string r = std::to_string(i + 2);
    strings += "<si><t>" + xml_escaped(row_text(i)) + "</t></si>";
    sheet += "<row r=\"" + r + "\"><c r=\"A" + r + "\"><v>" + std::to_string(46000 - i / 4) + "</v></c><c r=\"B" + r +
             "\" t=\"s\"><v>" + std::to_string(i + 4) + "</v></c><c r=\"C" + r + "\" t=\"inlineStr\"><is><t>-" +
             std::to_string(1 + i % 3) + "\u00a0" + std::to_string(100 + i % 900) + ",50</t></is></c><c r=\"D" + r +
             "\"><v>12345</v></c></row>";
  }
  return import_testing::workbook(sheet, strings, "Kontoutdrag");
}

}  // namespace bench_statements
