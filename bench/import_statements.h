#pragma once
// A year of a household's card (1 200 rows, newest first, Nordea's layout)
// and the household's 50 rules, shared by the import benchmarks; the same
// rows as a workbook.

#include <zip.h>

#include <cstdio>
#include <stdexcept>
#include <utility>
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

inline std::string xml_escaped(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '&' ? std::string("&amp;") : std::string(1, c);
  return out;
}

// The same rows as a workbook with shared strings, built with libzip in memory.
inline std::string skandia_xlsx() {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::string pkg = "http://schemas.openxmlformats.org/package/2006/relationships";
  std::string strings = "<sst xmlns=\"" + main + "\"><si><t>Bokf. datum</t></si><si><t>Beskrivning</t></si>"
                        "<si><t>Belopp</t></si><si><t>Saldo</t></si>";
  std::string sheet = "<worksheet xmlns=\"" + main + "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                      "<c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c></row>";
  for (int i = 0; i < statement_rows; ++i) {
    const std::string r = std::to_string(i + 2);
    strings += "<si><t>" + xml_escaped(row_text(i)) + "</t></si>";
    sheet += "<row r=\"" + r + "\"><c r=\"A" + r + "\"><v>" + std::to_string(46000 - i / 4) + "</v></c><c r=\"B" + r +
             "\" t=\"s\"><v>" + std::to_string(i + 4) + "</v></c><c r=\"C" + r + "\" t=\"inlineStr\"><is><t>-" +
             std::to_string(1 + i % 3) + "\u00a0" + std::to_string(100 + i % 900) + ",50</t></is></c><c r=\"D" + r +
             "\"><v>12345</v></c></row>";
  }
  strings += "</sst>";
  sheet += "</sheetData></worksheet>";
  const std::vector<std::pair<std::string, std::string>> parts = {
      {"_rels/.rels", "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
                          "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel +
                              "\"><sheets><sheet name=\"Kontoutdrag\" sheetId=\"1\" r:id=\"rId2\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels", "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
                                         "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId2\" Type=\"" +
                                         rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/sharedStrings.xml", strings},
      {"xl/worksheets/sheet1.xml", sheet},
  };
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error("zip");
  for (const auto& [name, text] : parts)
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, text.data(), text.size(), 0), 0);
  if (zip_close(archive) != 0) throw std::runtime_error("zip close");
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  std::string out(static_cast<std::size_t>(zip_source_tell(buffer)), '\0');
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, out.data(), out.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  return out;
}

}  // namespace bench_statements
