"""The import's readers against files from other writers, and against other readers."""

import csv
import datetime as dt
import decimal
import io
import json
import random
import re
import struct
import subprocess
import zipfile

import dbf
import dbfread
import openpyxl
import pytest
import xlrd
import xlsxwriter
import xlwt

DECODERS = {
    "bool": lambda text: text == "True",
    "int": int,
    "float": float,
    "decimal": decimal.Decimal,
    "date": dt.date.fromisoformat,
    "time": dt.time.fromisoformat,
    "timestamp": dt.datetime.fromisoformat,
    "text": str,
    "bytes": bytes.fromhex,
}


@pytest.fixture
def sources(tool):
    return lambda path: json.loads(tool("read_source", path).stdout)


@pytest.fixture
def read(tool):
    """The column keys and the records of a source."""

    def decode(value):
        if value is None:
            return None
        kind, text = value.split(":", 1)
        return DECODERS[kind](text)

    def run(path, source="", *password):
        keys, *records = map(json.loads, tool("read_source", path, source, *password).stdout.split("\n")[:-1])
        return keys, [[decode(value) for value in record] for record in records]

    return run


@pytest.fixture
def error_of(tool):
    def run(path, *arguments):
        result = tool("read_source", path, *arguments, check=False)
        assert result.returncode == 1 and str(path) in result.stderr
        return result.stderr

    return run


def sheet_rows(rows):
    """Rows in one form for comparing: no empty cells at the end, no empty rows, dates as timestamps."""
    result = []
    for row in rows:
        cells = [dt.datetime.combine(cell, dt.time()) if type(cell) is dt.date else cell for cell in row]
        while cells and cells[-1] == "":
            cells.pop()
        if cells:
            result.append(cells)
    return result


def xlrd_value(cell, datemode):
    if cell.ctype == xlrd.XL_CELL_DATE:
        moment = xlrd.xldate_as_datetime(cell.value, datemode)
        return moment.time() if cell.value < 1 else moment
    if cell.ctype == xlrd.XL_CELL_BOOLEAN:
        return bool(cell.value)
    return None if cell.ctype == xlrd.XL_CELL_ERROR else cell.value


def openpyxl_value(cell):
    if cell.data_type == "e":
        return None
    return "" if cell.value is None else cell.value


@pytest.mark.parametrize("name", ["type-me.xls", "deaths.xls", "dates-1904.xls"])
def test_xls_samples_read_as_xlrd_reads_them(samples, sources, read, name):
    book = xlrd.open_workbook(samples / name)
    assert sources(samples / name) == book.sheet_names()
    for sheet in book.sheets():
        expected = [[xlrd_value(cell, book.datemode) for cell in row] for row in sheet.get_rows()]
        assert sheet_rows(read(samples / name, sheet.name)[1]) == sheet_rows(expected)


@pytest.mark.parametrize("name", ["type-me.xlsx", "inlineStr.xlsx", "richtext-coloured.xlsx"])
def test_xlsx_samples_read_as_openpyxl_reads_them(samples, sources, read, name):
    book = openpyxl.load_workbook(samples / name, data_only=True)
    assert sources(samples / name) == book.sheetnames
    for sheet in book:
        expected = [[openpyxl_value(cell) for cell in row] for row in sheet.rows]
        assert sheet_rows(read(samples / name, sheet.title)[1]) == sheet_rows(expected)


@pytest.mark.parametrize("name", ["dbase_83.dbf", "dbase_30.dbf"])
def test_dbf_samples_read_as_dbfread_reads_them(samples, read, name):
    table = dbfread.DBF(samples / name, encoding="cp1252", char_decode_errors="ignore")
    keys, records = read(samples / name)
    assert keys == table.field_names
    as_floats = [[float(value) if type(value) is decimal.Decimal else value for value in row] for row in records]
    assert as_floats == [list(record.values()) for record in table]


def matches_mdb_export(value, text):
    if isinstance(value, float):
        return value == pytest.approx(float(text), rel=1e-6)
    if isinstance(value, (bool, int, decimal.Decimal)):
        return value == decimal.Decimal(text)
    if isinstance(value, dt.datetime):
        return abs(value - dt.datetime.fromisoformat(text)) < dt.timedelta(seconds=1)
    if isinstance(value, bytes):
        return value == bytes.fromhex(text)
    return (value or "") == text


@pytest.mark.parametrize("name", ["many-columns.mdb", "typed-tables.accdb", "empty-jet4.mdb"])
def test_access_samples_read_as_mdb_export_reads_them(samples, sources, read, name):
    def output(*command):
        return subprocess.run(command, capture_output=True, check=True).stdout.decode()

    path = samples / name
    assert sorted(sources(path)) == sorted(output("mdb-tables", "-1", path).splitlines())
    for table in sources(path):
        exported = output("mdb-export", "-b", "hex", "-D", "%F %T", "-T", "%F %T", path, table)
        header, *rows = csv.reader(io.StringIO(exported, newline=""))
        keys, records = read(path, table)
        assert keys == header and len(records) == len(rows)
        for record, row in zip(records, rows):
            assert [(value, text) for value, text in zip(record, row) if not matches_mdb_export(value, text)] == []


def test_calculated_access_columns_hold_what_their_expressions_give(samples, read):
    keys, records = read(samples / "calculated-columns.accdb", "Table1")
    D = decimal.Decimal
    for row in (dict(zip(keys, record)) for record in records):
        salary, last_first = row["Salary"], f"{row['LastName']}, {row['FirstName']}"
        monthly = (salary / 12).quantize(D("0.0001"))  # a currency
        expected = {
            "LastFirst": last_first,
            "LastFirstLen": len(last_first),
            "MonthlySalary": monthly,
            "IsRich": salary > 100000,
            "AllNames": f"{last_first}={last_first}",
            "SalaryTest": salary,
            "BoolTest": True,
            "DecimalTest": row["Popularity"],
        }
        assert {key: row[key] for key in expected} == expected
        approximate = {
            "WeeklySalary": salary / 52,
            "FloatTest": salary * D("0.13") / row["DecimalTest"],
            "BigNumTest": salary * monthly / row["DecimalTest"] * D("34.12342134"),
        }
        for key, value in approximate.items():
            assert float(row[key]) == pytest.approx(float(value), rel=1e-6, abs=1e-12), key


@pytest.mark.parametrize(("page", "message"), [("objects", "The database is damaged"), ("rows", "cut short or damaged")])
def test_an_access_table_whose_usage_map_is_missing_says_so(tool, error_of, tmp_path, page, message):
    path = tmp_path / "a.mdb"
    tool("office_sample", "rows", path, 20)
    content = bytearray(path.read_bytes())
    definitions = [offset for offset in range(0, len(content), 4096) if content[offset : offset + 2] == b"\x02\x01"]
    # The table of objects is defined on page 2, the table of rows last. Its usage map is then a row that is not there.
    offset = 2 * 4096 if page == "objects" else definitions[-1]
    content[offset + 55] = 0xFF
    path.write_bytes(content)
    assert message in error_of(path, "Rows")


def test_access_properties_whose_blocks_run_past_their_end_say_so(samples, error_of, tmp_path):
    content = bytearray((samples / "typed-tables.accdb").read_bytes())
    for start in [offset for offset in range(len(content)) if content[offset : offset + 4] == b"MR2\0"]:
        content[start + 6] = 0x67  # the size of the first block, now millions of bytes
    path = tmp_path / "a.accdb"
    path.write_bytes(content)
    assert "cut short or damaged" in error_of(path)


def test_an_access_password_is_checked(samples, read, sources, error_of, tmp_path):
    content = bytearray((samples / "many-columns.mdb").read_bytes())
    for offset, byte in enumerate("sésame".encode("utf-16-le"), 0x42):
        content[offset] ^= byte
    path = tmp_path / "locked.mdb"
    path.write_bytes(content)
    table = sources(samples / "many-columns.mdb")[0]
    assert "password is not valid" in error_of(path, table, "guess")
    assert read(path, table, "sésame") == read(samples / "many-columns.mdb", table)


CELLS = [
    ("é😀 <&\n", None),
    (-7, None),
    (0.1, '0.0" days"'),
    (1234.56, "[Red]#,##0.00"),
    (True, None),
    (dt.date(2024, 2, 29), "dd/mm/yyyy"),
    (dt.datetime(2024, 2, 29, 23, 59, 58), "yyyy-mm-dd hh:mm:ss"),
    (dt.time(6, 30), "[h]:mm"),
]
VALUES = [value for value, _ in CELLS]


def write_xls(path, texts=(), use_1904=False):
    book = xlwt.Workbook()
    book.dates_1904 = use_1904
    book.add_sheet("Other")
    sheet = book.add_sheet("Daten ü")
    for column, (value, code) in enumerate(CELLS):
        sheet.write(2, column, value, xlwt.easyxf(num_format_str=code or "General"))
    sheet.row(4).set_cell_error(1, "#N/A!")
    for row, text in enumerate(texts, 5):
        sheet.write(row, 0, text)
    book.save(path)


def write_xlsx(path, texts=(), use_1904=False, inline=False):
    with xlsxwriter.Workbook(path, {"date_1904": use_1904, "constant_memory": inline}) as book:
        book.add_worksheet("Other")
        sheet = book.add_worksheet("Daten ü")
        for column, (value, code) in enumerate(CELLS):
            sheet.write(2, column, value, book.add_format({"num_format": code or "General"}))
        sheet.write_formula(4, 1, "=NA()", None, "#N/A")
        sheet.write_column(5, 0, texts)


@pytest.mark.parametrize("use_1904", [False, True])
@pytest.mark.parametrize(
    "name, write",
    [("a.xls", write_xls), ("a.xlsx", write_xlsx), ("inline.xlsx", lambda *all: write_xlsx(*all, inline=True))],
)
def test_cells_keep_their_types(read, sources, error_of, tmp_path, name, write, use_1904):
    # Long enough for strings to be split over CONTINUE records, narrow and wide, and in all more than a block of the
    # reader's string table.
    texts = [letter * size for size in (1, 700, 8223, 20001) for letter in "aé漢"] + ["\x01 _x0041_"]
    texts += [f"{number:02} " + "é" * 20000 for number in range(30)]
    write(tmp_path / name, texts, use_1904)
    assert sources(tmp_path / name) == ["Other", "Daten ü"]
    keys, records = read(tmp_path / name, "Daten ü")
    assert keys == list("ABCDEFGH")
    assert [(type(value), value) for value in records[0]] == [(type(value), value) for value in VALUES]
    assert sheet_rows(records[1:]) == [["", None]] + [[text] for text in texts]
    assert read(tmp_path / name, "Other") == ([], [])
    assert 'no sheet "Missing"' in error_of(tmp_path / name, "Missing")


def replace_sheet(path, xml, sheet="sheet1"):
    with zipfile.ZipFile(path) as package:
        parts = {name: package.read(name) for name in package.namelist()}
    parts[f"xl/worksheets/{sheet}.xml"] = xml
    with zipfile.ZipFile(path, "w") as package:
        for name, content in parts.items():
            package.writestr(name, content)


def test_xlsx_with_a_prefix_and_without_references(read, tmp_path):
    write_xlsx(tmp_path / "a.xlsx")
    replace_sheet(
        tmp_path / "a.xlsx",
        """<x:worksheet xmlns:x="urn:sheet"><x:sheetData><x:row><x:c><x:v>9007199254740993</x:v></x:c><x:c s="1"/>
        <x:c t="inlineStr"><x:is><x:r><x:t>a</x:t></x:r><x:r><x:t>b</x:t></x:r><x:rPh><x:t>c</x:t></x:rPh></x:is></x:c>
        <x:c t="str"><x:f>A1</x:f><x:v>cached</x:v></x:c><x:c t="d"><x:v>2024-03-05T01:02:03Z</x:v></x:c>
        <x:c><x:v>1234567890.123456789012</x:v></x:c></x:row></x:sheetData></x:worksheet>""",
    )
    exact = decimal.Decimal("1234567890.123456789012")
    assert read(tmp_path / "a.xlsx", "Other")[1] == [
        [9007199254740993, "", "ab", "cached", dt.datetime(2024, 3, 5, 1, 2, 3), exact]
    ]


def test_xlsx_cell_references_in_lower_case(read, tmp_path):
    write_xlsx(tmp_path / "a.xlsx", ["x", "y"])
    expected = read(tmp_path / "a.xlsx", "Daten ü")
    with zipfile.ZipFile(tmp_path / "a.xlsx") as package:
        sheet = package.read("xl/worksheets/sheet2.xml").decode()
    lowered = re.sub(r'<c r="([A-Z]+)', lambda match: f'<c r="{match[1].lower()}', sheet)
    assert lowered != sheet
    replace_sheet(tmp_path / "a.xlsx", lowered, "sheet2")
    assert read(tmp_path / "a.xlsx", "Daten ü") == expected


def test_xls_rows_stored_out_of_order(read, tmp_path):
    book = xlwt.Workbook()
    sheet = book.add_sheet("S")
    for row, value in enumerate([0.123, 0.456, 0.789]):
        sheet.write(row, 0, value)
    book.save(tmp_path / "a.xls")
    content = (tmp_path / "a.xls").read_bytes()
    number_in_row = lambda row, column: struct.pack("<4H", 0x0203, 14, row, column)
    (tmp_path / "a.xls").write_bytes(content.replace(number_in_row(2, 0), number_in_row(0, 1)))
    assert read(tmp_path / "a.xls", "S")[1] == [[0.123, 0.789], [0.456, ""]]


@pytest.mark.parametrize(
    "old, new, message",
    [
        (b"\x09\x08\x10\x00\x00\x06", b"\x09\x08\x10\x00\x00\x05", "older than Excel 97"),
        (b"\xe1\x00\x02\x00", b"\x2f\x00\x02\x00", "encrypted"),
        (b"\xd0\xcf\x11\xe0", b"<htm", "not an Excel 97-2003 workbook"),
    ],
)
def test_xls_that_cannot_be_read_says_why(error_of, tmp_path, old, new, message):
    path = tmp_path / "a.xls"
    write_xls(path)
    path.write_bytes(path.read_bytes().replace(old, new, 1))
    assert message in error_of(path, "Other")


def write_dbf(path, kind="vfp"):
    """Gives the records that are not deleted."""
    fields = "name C(10); price N(18,2); day D; ok L; note M"
    first = ["é a", decimal.Decimal("-12345678901.25"), dt.date(1800, 1, 1), True, "long\r\n" * 400]
    blank = ["", None, None, None, None]
    if kind == "vfp":
        fields = f"whole I null; {fields}; money Y; real B; moment T"
        first = [-5, *first, decimal.Decimal("-1.2345"), 0.1, dt.datetime(2024, 2, 29, 23, 59, 58)]
        blank = [None, *blank, 0, 0.0, None]
    with dbf.Table(str(path), fields, dbf_type=kind, codepage="cp1252") as table:
        table.append(tuple(first))
        table.append({"name": "deleted"})
        table.append({"whole": dbf.Null, "money": 0, "real": 0} if kind == "vfp" else {})
        dbf.delete(table[1])
    return [first, blank]


@pytest.mark.parametrize("kind", ["db3", "fp", "vfp"])
def test_dbf_types_memos_and_deleted_records(read, error_of, tmp_path, kind):
    path = tmp_path / "a.dbf"
    expected = write_dbf(path, kind)
    assert read(path)[1] == expected
    path.write_bytes(path.read_bytes()[:-20])
    assert "cut short" in error_of(path, "")


@pytest.mark.parametrize("name", ["a.xls", "a.xlsx", "a.dbf", "typed-tables.accdb"])
def test_damaged_files_are_errors_and_never_crashes(request, tool, sources, tmp_path, name):
    path = tmp_path / name
    if write := {"a.xls": write_xls, "a.xlsx": write_xlsx, "a.dbf": write_dbf}.get(name):
        write(path)
    else:
        path.write_bytes((request.getfixturevalue("samples") / name).read_bytes())
    source = (sources(path) or [""])[-1]
    original = path.read_bytes()
    used = [offset for offset, byte in enumerate(original) if byte]
    chance = random.Random(1)
    for attempt in range(20):
        content = bytearray(original)
        for offset in chance.sample(used, 1 + len(used) * attempt // 8000):
            content[offset] = chance.choice([0, 0x7F, 0xFF, chance.randrange(256)])
        path.write_bytes(content)
        result = tool("read_source", path, source, check=False)
        assert result.returncode == 0 or (result.returncode == 1 and name in result.stderr), result.stderr
