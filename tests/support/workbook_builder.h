#pragma once
// Workbooks made in memory with libzip: small ones for the cases of the
// workbook reader that the sample files do not show, and the benchmarks'
// year of a card.

#include <zip.h>

#include <map>
#include <stdexcept>
#include <string>

namespace import_testing {

inline const std::string main_ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline const std::string rel_ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline const std::string pkg_ns = "http://schemas.openxmlformats.org/package/2006/relationships";

// Zip of the named parts.
inline std::string zip_parts(const std::map<std::string, std::string>& parts) {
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

// The parts of a workbook of one sheet, named `sheet_name`, with the given
// sheet data (the inside of <sheetData>) and shared strings (the inside of
// <sst>).
inline std::map<std::string, std::string> workbook_parts(const std::string& sheet_data, const std::string& strings,
                                                         const std::string& sheet_name = "Blad1") {
  return {
      {"_rels/.rels", "<Relationships xmlns=\"" + pkg_ns + "\"><Relationship Id=\"rId1\" Type=\"" + rel_ns +
                          "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", "<workbook xmlns=\"" + main_ns + "\" xmlns:r=\"" + rel_ns +
                              "\"><sheets><sheet name=\"" + sheet_name +
                              "\" sheetId=\"1\" r:id=\"rId2\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"" + pkg_ns + "\"><Relationship Id=\"rId1\" Type=\"" + rel_ns +
           "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel_ns +
           "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/sharedStrings.xml", "<sst xmlns=\"" + main_ns + "\">" + strings + "</sst>"},
      {"xl/worksheets/sheet1.xml",
       "<worksheet xmlns=\"" + main_ns + "\"><sheetData>" + sheet_data + "</sheetData></worksheet>"},
  };
}

inline std::string workbook(const std::string& sheet_data, const std::string& strings = "",
                            const std::string& sheet_name = "Blad1") {
  return zip_parts(workbook_parts(sheet_data, strings, sheet_name));
}

}  // namespace import_testing
