#!/usr/bin/env python3
"""Writes the sample statements the import tests read. Made up from the banks'
header lines; no real statement. Run it again after changing a sample:
    python3 tests/data/statements/make_fixtures.py
Every byte is fixed (zip entries carry a fixed time), so the files only change
when this script does."""

import os
import zipfile

here = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)


def lines(rows, end="\r\n"):
    return end.join(rows) + end


BOM = b"\xef\xbb\xbf"

# Swedbank: a period line, then comma-separated values, texts quoted, in
# Windows-1252 (the dash in the period line is byte 96).
write("swedbank.csv", lines([
    "* Transaktioner Period 2026-01-01 – 2026-01-31 Skapad 2026-02-01 10:12 CET",
    "Radnummer,Clearingnummer,Kontonummer,Produkt,Valuta,Bokföringsdag,Transaktionsdag,Valutadag,Referens,Beskrivning,Belopp,Bokfört saldo",
    '1,"8327-9","1234567-8","Privatkonto","SEK",2026-01-31,2026-01-30,2026-01-31,"ICA NÄRA","ICA NÄRA ÅSEDA",-120.50,10179.50',
    '2,"8327-9","1234567-8","Privatkonto","SEK",2026-01-30,2026-01-29,2026-01-30,"Espresso","Kaffe, ""stor""",-35.00,10300.00',
    '3,"8327-9","1234567-8","Privatkonto","SEK",2026-01-25,2026-01-25,2026-01-25,"Lön jan","",25000.00,10335.00',
]).encode("cp1252"))

# SEB: semicolons, UTF-8 with a byte-order mark; a comma before the öre, or a
# point between thousands.
write("seb.csv", BOM + lines([
    "Bokföringsdatum;Valutadatum;Verifikationsnummer;Text;Belopp;Saldo",
    "2026-01-28;2026-01-28;5484381424;SYSTEMBOLAGET ÖREBRO;-456,50;2.543,50",
    "2026-01-27;2026-01-27;5484381425;BOLÅN AMORTERING;-253.520;3.000,00",
    "2026-01-25;2026-01-25;5484381426;LÖN;31.250,00;256.520,00",
]).encode("utf-8"))

# Nordea: every line ends in a semicolon; pending rows say "Reserverat".
write("nordea.csv", BOM + lines([
    "Bokföringsdag;Belopp;Avsändare;Mottagare;Namn;Rubrik;Saldo;Valuta;",
    "Reserverat;-89,00;;;;Apotek Hjärtat;;SEK;",
    "2026/01/30;-1 234,50;1234 56 78901;;;Biltema Göteborg;8 765,50;SEK;",
    "2026-01-29;25 000,00;;1234 56 78901;Arbetsgivaren AB;;10 000,00;SEK;",
    "2026/01/28;-35,00;1234 56 78901;;;Pressbyrån;-15 000,00;SEK;",
], end="\n").encode("utf-8"))

# ICA Banken: the account on the first line, amounts with "kr".
write("ica_banken.csv", BOM + lines([
    "Lönekonto 9270-123 456 7",
    "Datum;Text;Typ;Budgetgrupp;Belopp;Saldo",
    "2026-01-27;ICA Supermarket Åby;Korttransaktion;Mat;-1 000,00 kr;4 000,00 kr",
    "2026-01-26;Swish Anna;Swish;Övrigt;-150,00 kr;5 000,00 kr",
    "2026-01-25;Lön;Insättning;Inkomst;25 000,00 kr;5 150,00 kr",
]).encode("utf-8"))

# Länsförsäkringar: an account block, a blank line, all fields quoted, UTF-8
# without a mark.
write("lansforsakringar.csv", lines([
    '"Konto";"Saldo";"Disponibelt"',
    '"Privatkonto 9020 12 34567";"12 345,67";"12 345,67"',
    "",
    '"Bokföringsdatum";"Transaktionsdatum";"Transaktionstyp";"Meddelande";"Belopp"',
    '"2026-01-26";"2026-01-24";"Kortköp";"COOP KONSUM HÖÖR";"-170,00"',
    '"2026-01-25";"2026-01-25";"Insättning";"";"500,00"',
    '"2026-01-24";"2026-01-23";"Kortköp";"Café; ""Solen""";"-35,00"',
]).encode("utf-8"))

# Handelsbanken's older ".xls": an HTML table in ISO-8859-1 with entities.
write("handelsbanken.xls", """<html><head><meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">
<style>td { mso-number-format: "\\@"; }</style></head><body>
<table>
<tr><td>Kontoutdrag</td></tr>
<tr><td>Konto:</td><td>Allkonto 6123-123 456 789</td></tr>
<tr><th>Reskontradatum</th><th>Transaktionsdatum</th><th>Text</th><th>Belopp</th><th>Saldo</th></tr>
<tr><td>2026-01-30</td><td>2026-01-29</td><td>H&amp;M GÖTEBORG</td><td>-499,00</td><td>12&nbsp;001,00</td></tr>
<tr><td>2026-01-25</td><td>2026-01-25</td><td><b>L&ouml;n</b> januari</td><td>12 500,00</td><td>12 500,00</tr>
<tr><td>2026-01-20<td>2026-01-20<td>Lunch &#229;tta &#x20AC;<td>-89,90<td>0,00
</table>
<!-- <tr><td>2026-01-01</td><td></td><td>not a row</td><td>1</td></tr> -->
</body></html>
""".replace("\n", "\r\n").encode("latin-1"))

# --- Workbooks -------------------------------------------------------------

FIXED = (2026, 1, 1, 0, 0, 0)
RICH = {"Lön januari", "Kortköp Clas Ohlson"}
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def column(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(65 + rest) + name
    return name


def workbook(path, sheets, shared_strings=True, date1904=False, extra=None):
    """sheets: list of (name, rows); rows: list of (row number, [cells]); a
    cell is None, a str (shared or inline string), ('n', '123.5') or
    ('inline', 'text')."""
    strings = []
    index = {}

    def shared(text):
        if text not in index:
            index[text] = len(strings)
            strings.append(text)
        return index[text]

    sheet_xml = []
    for _, rows in sheets:
        out = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n',
               f'<worksheet xmlns="{MAIN}" xmlns:r="{REL}"><sheetData>']
        for number, cells in rows:
            out.append(f'<row r="{number}">')
            for i, cell in enumerate(cells):
                ref = f"{column(i)}{number}"
                if cell is None:
                    continue
                if isinstance(cell, tuple) and cell[0] == "n":
                    out.append(f'<c r="{ref}"><v>{cell[1]}</v></c>')
                elif isinstance(cell, tuple) and cell[0] == "inline" or not shared_strings:
                    text = cell[1] if isinstance(cell, tuple) else cell
                    out.append(f'<c r="{ref}" t="inlineStr"><is><t>{esc(text)}</t></is></c>')
                else:
                    out.append(f'<c r="{ref}" t="s"><v>{shared(cell)}</v></c>')
            out.append("</row>")
        out.append("</sheetData></worksheet>")
        sheet_xml.append("".join(out))

    # Sheets are numbered backwards in the parts, so only the relationships
    # tell which part holds which sheet.
    count = len(sheets)
    parts = {}
    parts["[Content_Types].xml"] = (
        '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
        '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        + "".join(f'<Override PartName="/xl/worksheets/sheet{count - i}.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' for i in range(count))
        + '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
        '</Types>')
    parts["_rels/.rels"] = (
        f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<Relationships xmlns="{PKG}">'
        f'<Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    parts["xl/workbook.xml"] = (
        f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<workbook xmlns="{MAIN}" xmlns:r="{REL}">'
        + (f'<workbookPr date1904="1"/>' if date1904 else "<workbookPr/>")
        + "<sheets>"
        + "".join(f'<sheet name="{esc(name)}" sheetId="{i + 1}" r:id="rId{i + 2}"/>' for i, (name, _) in enumerate(sheets))
        + "</sheets></workbook>")
    parts["xl/_rels/workbook.xml.rels"] = (
        f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<Relationships xmlns="{PKG}">'
        f'<Relationship Id="rId1" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/>'
        + "".join(f'<Relationship Id="rId{i + 2}" Type="{REL}/worksheet" Target="worksheets/sheet{count - i}.xml"/>' for i in range(count))
        + "</Relationships>")
    for i, xml in enumerate(sheet_xml):
        parts[f"xl/worksheets/sheet{count - i}.xml"] = xml
    # Some strings are rich text in runs, as a spreadsheet writes a cell
    # whose words have different fonts.
    items = []
    for s in strings:
        if s in RICH:
            first, rest = s.split(" ", 1)
            items.append(f'<si><r><rPr><b/></rPr><t>{esc(first)}</t></r><r><t xml:space="preserve"> {esc(rest)}</t></r></si>')
        else:
            items.append(f"<si><t>{esc(s)}</t></si>")
    parts["xl/sharedStrings.xml"] = (
        f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<sst xmlns="{MAIN}" count="{len(strings)}" uniqueCount="{len(strings)}">'
        + "".join(items) + "</sst>")
    if extra:
        parts.update(extra)
    with zipfile.ZipFile(os.path.join(here, path), "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in parts.items():
            info = zipfile.ZipInfo(name, FIXED)
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, text.encode("utf-8") if isinstance(text, str) else text)


# Handelsbanken: account lines above, the column names on row 9; dates as
# text, amounts as text or as number cells.
workbook("handelsbanken.xlsx", [("Kontoutdrag", [
    (1, ["Kontoutdrag Allkonto"]),
    (2, ["Kontonummer", "6123-123 456 789"]),
    (3, ["Period", "2026-01-01 - 2026-01-31"]),
    (9, ["Reskontradatum", "Transaktionsdatum", "Text", "Belopp", "Saldo"]),
    (10, ["2026-01-30", "2026-01-29", "Lön januari", "12 500,00", "12 500,00"]),
    (11, ["2026-01-28", "2026-01-28", ("inline", "Hemköp Åkersberga"), ("n", "-89.9"), ("n", "12410.1")]),
    (12, ["2026-01-27", "2026-01-27", "Lön januari", ("n", "-170.49999999999997"), ("n", "12239.6")]),
])])

# Skandia: an overview sheet first, the statement on "Kontoutdrag"; dates
# are date cells (serials), amounts texts with blanks or no-break spaces.
workbook("skandia.xlsx", [
    ("Översikt", [(1, ["Konto", "Skandia Allkonto"]), (2, ["Saldo", ("n", "5000")])]),
    ("Kontoutdrag", [
        (1, ["Bokf. datum", "Beskrivning", "Belopp", "Saldo"]),
        (2, [("n", "46053"), "Överföring sparkonto", "-1\u00a0234,50", "3\u00a0765,50"]),
        (3, [("n", "46052.5"), "Kortköp Clas Ohlson", "-250,00", "5\u00a0000,00"]),
        (4, [("n", "46027"), "Ränta", "12 000,00", "5\u00a0250,00"]),
    ]),
], shared_strings=True)

# The same in a workbook that counts its dates from 1904, as spreadsheets
# from old Macs do: 1 462 days fewer for the same day.
workbook("skandia_1904.xlsx", [
    ("Kontoutdrag", [
        (1, ["Bokf. datum", "Beskrivning", "Belopp", "Saldo"]),
        (2, [("n", "44591"), "Överföring sparkonto", "-1\u00a0234,50", "3\u00a0765,50"]),
    ]),
], date1904=True)

# A statement of an unknown bank, for choosing the columns.
write("other_bank.csv", lines([
    "Kontoutdrag Sparbanken Exempel",
    "Datum;Beskrivning;Saldo;Belopp",
    "2026-01-05;Hyra;9 000,00;-6 500,00",
    "2026-01-06;El;8 500,00;-500,00",
    "Summa;;;-7 000,00",
]).encode("cp1252"))

# A workbook whose one sheet unpacks to 60 MiB of blanks.
with zipfile.ZipFile(os.path.join(here, "bomb.xlsx"), "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    def put(name, data):
        info = zipfile.ZipInfo(name, FIXED)
        info.compress_type = zipfile.ZIP_DEFLATED
        z.writestr(info, data, compresslevel=9)
    put("_rels/.rels", f'<Relationships xmlns="{PKG}"><Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    put("xl/workbook.xml", f'<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets><sheet name="A" sheetId="1" r:id="rId2"/></sheets></workbook>')
    put("xl/_rels/workbook.xml.rels", f'<Relationships xmlns="{PKG}"><Relationship Id="rId2" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
    put("xl/worksheets/sheet1.xml", b"<worksheet>" + b" " * (60 << 20) + b"</worksheet>")
