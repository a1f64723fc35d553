"""Jobs over sources that look odd but are sound, or that would make a job end well with wrong data."""

import datetime as dt
import struct

import dbfread
import pytest
import xlsxwriter
import xlwt
from job_support import *
from xml.sax.saxutils import escape


@pytest.fixture
def place(build_dir, tmp_path):
    place = Workplace(build_dir, tmp_path)
    place.execute("CREATE TABLE u (a NVARCHAR(60), b NVARCHAR(60))", "CREATE TABLE d (a DATE)")
    return place


def import_file(place, file_name, source_type, keys, table="u", data_source="", encoding={"encoding": 1}):
    """Runs an import of the file's columns `keys` into the first columns of the table."""
    names = ["a", "b"][: len(keys)]
    columns = element("columns", *(element("column", name=name, map=key) for name, key in zip(names, keys)))
    item = element("item", columns, target=table, file_name=file_name, data_source=data_source)
    defaults = element("defaults", element("csv_options", delimiter=","), **encoding, column_headers="false")
    return place.run("import", element("mv_import", defaults, connection("connection"), element("items", item), source_type=source_type))


XLS, XLSX, ACCESS, DBF = 0, 1, 2, 6


def test_a_workbook_stream_named_in_another_letter_case(place):
    book = xlwt.Workbook()
    book.add_sheet("S").write(0, 0, "read")
    book.save(place.folder / "a.xls")
    content = (place.folder / "a.xls").read_bytes()
    name = "Workbook".encode("utf-16-le")
    assert content.count(name) == 1
    (place.folder / "a.xls").write_bytes(content.replace(name, "WorkBook".encode("utf-16-le")))
    outcome = import_file(place, "a.xls", XLS, ["A"], data_source="S")
    assert outcome.code == 0, outcome.log
    assert place.rows("u") == [("read", None)]


def test_the_day_that_the_1900_date_system_adds_is_not_a_date(place):
    with xlsxwriter.Workbook(place.folder / "a.xlsx") as book:
        sheet = book.add_worksheet("S")
        day = book.add_format({"num_format": "yyyy-mm-dd"})
        for row, serial in enumerate([59, 60, 61]):
            sheet.write_number(row, 0, serial, day)
    outcome = import_file(place, "a.xlsx", XLSX, ["A"], table="d", data_source="S")
    assert outcome.code == 1 and 'Cannot convert "60" to a date' in outcome.log
    assert place.rows("d") == [("1900-02-28",), ("1900-03-01",)]


def dbf_header(fields, records=0, driver=0):
    """A dBase III table: `fields` are (name, type, size); `driver` is the byte of its language driver."""
    size = 1 + sum(field_size for _, _, field_size in fields)
    header = struct.pack("<B3BIHH17xB2x", 3, 124, 1, 1, records, 32 + 32 * len(fields) + 1, size, driver)
    for name, kind, field_size in fields:
        header += struct.pack("<11sc4xBB14x", name.encode(), kind.encode(), field_size, 0)
    return header + b"\r"


def test_a_table_with_a_repeated_field_name_reaches_both_fields(place):
    # The repeat is known by its position among the fields, counted from 1.
    record = b" " + b"first".ljust(12) + b"7" + b"42".rjust(9)
    header = dbf_header([("Point_ID", "C", 12), ("Type", "C", 1), ("Point_ID", "N", 9)], records=1)
    (place.folder / "a.dbf").write_bytes(header + record + b"\x1a")
    outcome = import_file(place, "a.dbf", DBF, ["Point_ID", "Point_ID (3)"])
    assert outcome.code == 0, outcome.log
    assert place.rows("u") == [("first", "42")]
    # Another reader takes the file for a sound table.
    assert list(dbfread.DBF(place.folder / "a.dbf")) == [{"Point_ID": 42, "Type": "7"}]


LODZ = "Łódź"
MAZOVIA_LODZ = b"\x9c\xa2d\xa6 \x8f\x95\x90\x9c\xa5\xa3\x98\xa0\xa1 \x86\x8d\x91\x92\xa4\xa2\x9e\xa6\xa7"


def windows_1252(data):
    """As Windows reads the page: the five bytes that it leaves undefined stand for the control characters of their
    numbers."""
    return "".join(chr(byte) if byte in b"\x81\x8d\x8f\x90\x9d" else bytes([byte]).decode("cp1252") for byte in data)


@pytest.mark.parametrize(
    "driver, encoding, stored, read, warned",
    [
        # Kamenický, a Czech page that the reader does not have: the locale's page is used, and the log says which.
        (0x68, {}, LODZ.encode("cp852"), windows_1252(LODZ.encode("cp852")), True),
        (0x69, {}, MAZOVIA_LODZ, LODZ + " ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż", False),  # Mazovia, the Polish page of MS-DOS
        (0xF0, {}, b"caf\xe9", "café", True),  # a byte that no driver has
        (0x64, {}, LODZ.encode("cp852"), LODZ, False),  # Eastern European MS-DOS, 852
        (0xC8, {}, LODZ.encode("cp1250"), LODZ, False),
        (0x00, {}, b"caf\xe9", "café", False),  # names no page
        (0x69, {"encoding": 4}, "café".encode("cp437"), "café", False),  # the template chose OEM, 437 here
        # UTF-8, where a new source starts, stands for no language driver: the table's byte names its page.
        (0x69, {"encoding": 1}, MAZOVIA_LODZ, LODZ + " ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż", False),
    ],
)
def test_a_table_is_read_in_the_page_that_its_language_driver_names(place, driver, encoding, stored, read, warned):
    record = b" " + stored.ljust(30)
    (place.folder / "a.dbf").write_bytes(dbf_header([("name", "C", 30)], 1, driver) + record + b"\x1a")
    outcome = import_file(place, "a.dbf", DBF, ["name"], encoding=encoding)
    assert outcome.code == 0, outcome.log
    assert place.rows("u") == [(read, None)]
    warning = f"Warning: The language driver byte 0x{driver:02X} of the table names"
    assert (warning in outcome.log) == warned, outcome.log
    if warned:
        assert "so its texts are read in code page 1252" in outcome.log


def test_a_mazovia_sample_reads_its_polish_letters(place, samples):
    (place.folder / "m.dbf").write_bytes((samples / "mazovia.dbf").read_bytes())
    outcome = import_file(place, "m.dbf", DBF, ["A1", "A2"], encoding={})
    assert outcome.code == 0 and "Warning" not in outcome.log, outcome.log
    assert place.rows("u") == [("2020-01-04", "English"), ("2020-01-04", "Ś╫êëτ⌡ś")]


def test_a_table_without_fields_says_so(place):
    (place.folder / "a.dbf").write_bytes(dbf_header([]) + b"\x1a")
    outcome = import_file(place, "a.dbf", DBF, ["x"])
    assert outcome.code == 1 and "The table has no fields." in outcome.log, outcome.log


def access_file_whose_column_has_type(place, type_code, stored):
    """An Access file whose text column `t.a` is patched to another type. `stored` are its 42 bytes."""
    place.execute("CREATE TABLE t (a NVARCHAR(21))")
    # Two bytes of ASCII make one UTF-16 code unit, so the text stores exactly these bytes.
    text = "".join(chr(stored[i] | stored[i + 1] << 8) for i in range(0, len(stored), 2))
    place.execute(f"INSERT INTO t VALUES ('{text}')")
    place.succeed("export", export_template(export_item("t", file_name="t.mdb", data_source="t"), target=2))
    content = bytearray((place.folder / "out/t.mdb").read_bytes())
    pages = [offset for offset in range(0, len(content), 4096) if content[offset : offset + 2] == b"\x02\x01"]
    page = pages[-1]
    columns = [i for i in range(page, page + 4096 - 25) if content[i] == 0x0A and content[i + 23 : i + 25] == b"\x2a\x00"]
    assert len(columns) == 1
    content[columns[0]] = type_code
    (place.folder / "t.mdb").write_bytes(content)


def test_a_date_time_extended_column_of_access_is_read_as_a_timestamp(place):
    place.execute("CREATE TABLE moments (a TIMESTAMP)")
    days = (dt.date(2024, 2, 29) - dt.date(1, 1, 1)).days
    access_file_whose_column_has_type(place, 0x14, f"{days:019}:{45296:012}{1234560:07}:7\0".encode())
    outcome = import_file(place, "t.mdb", ACCESS, ["a"], table="moments", data_source="t")
    assert outcome.code == 0, outcome.log
    assert place.rows("moments") == [("2024-02-29 12:34:56.123456",)]


@pytest.mark.parametrize("type_code, message", [
    (0x0D, 'Column "a" has the type 0x0d'),
    # A Date/Time Extended value that spells no moment does not land in a text column as its text.
    (0x14, 'Column "a" holds "xxxx'),
])
def test_a_column_that_the_reader_cannot_read_fails(place, type_code, message):
    access_file_whose_column_has_type(place, type_code, b"x" * 42)
    outcome = import_file(place, "t.mdb", ACCESS, ["a"], data_source="t")
    assert outcome.code == 1 and message in outcome.log, outcome.log
    assert place.rows("u") == []


@pytest.mark.parametrize("query", ["/* c */ SELECT a FROM u", "-- top\r\n\r\nSELECT a FROM u", "SELECT a FROM u -- end"])
def test_a_query_that_starts_with_a_comment(place, query):
    place.execute("INSERT INTO u VALUES ('x', NULL)")
    queries = element("queries", element("query", element("select_statement", escape(query)), name="q"))
    item = element("item", query_name="q", file_name="q.csv", encoding=1)
    items = [connection("connection"), queries, element("items", item), element("engine_options")]
    place.succeed("export", element("mv_export", *items, target=9, directory="out"))
    assert place.read("out/q.csv").split() == ['"a"', '"x"']


@pytest.mark.parametrize(
    "table, condition, message",
    [
        ("DBA.p; DROP TABLE DBA.x", "", "not found"),
        ("p", "1=1; DROP TABLE DBA.x", 'The filter "1=1; DROP TABLE DBA.x" is more than one condition'),
        ("p", "id = 1 -- ; DROP TABLE DBA.x", None),
        ("p", "'a;b' <> ''", None),
    ],
)
def test_the_table_and_filter_of_a_blob_job_stay_what_they_are(place, table, condition, message):
    place.execute("CREATE TABLE p (id INTEGER, b LONG BINARY)", "CREATE TABLE x (id INTEGER)", "INSERT INTO p VALUES (1, 0x01)")
    outcome = place.run("blobexport", blob_template("export", table, "b", condition=condition))
    assert (outcome.code, message is None or message in outcome.log) == (0 if message is None else 1, True), outcome.log
    assert place.rows("x") == []
    assert message or (place.folder / "blobs/1.bin").read_bytes() == b"\x01"


def test_a_dump_mapping_of_a_column_that_the_source_lacks(place):
    place.execute("INSERT INTO u VALUES ('x', 'y')")
    outcome = place.run("sqldump", dump_template(dump_item("u", "a", "missing")))
    assert outcome.code == 1 and "has no column missing" in outcome.log, outcome.log
    assert not (place.folder / "out/u.sql").exists()


@pytest.mark.parametrize("loader", ["true", "false"])
def test_an_import_mapping_of_a_column_that_the_target_lacks(place, loader):
    place.write("u.csv", "x,y\n")
    outcome = place.run("import", import_template(import_item("u", "u.csv", "a", "missing"), loader=loader))
    assert outcome.code == 1 and "has no column missing" in outcome.log, outcome.log
    assert place.rows("u") == []


def wide_field(width):
    fields = element("fields", element("field", name="a", width=width))
    return export_template(element("item", fields, object_name="u", file_name="u.txt", encoding=1), target=8)


@pytest.mark.parametrize("kind, template, key", [
    ("export", wide_field(2147483647), "width"),
    ("export", wide_field(-1), "width"),
    ("import", import_template(import_item("u", "u.csv", "a")).replace('delimiter=","', 'delimiter="#-1"'), "delimiter"),
    ("import", import_template(import_item("u", "u.csv", "a")).replace('delimiter=","', 'delimiter="#99999999"'),
     "delimiter"),
    ("export", export_template(export_item("u", encoding=852)), "encoding"),
    ("export", export_template(export_item("u")).replace('directory="out"', 'directory="out" default_encoding="-1"'),
     "default_encoding"),
    ("import", import_template(import_item("u", "u.csv", "a")).replace('encoding="1"', 'encoding="99"'), "encoding"),
    ("import", import_template(import_item("u", "u.csv", "a", encoding=6)), "encoding"),
    ("sqldump", dump_template(dump_item("u", "a", TargetFileEncoding=-1)), "TargetFileEncoding"),
])
def test_a_key_of_a_template_past_what_it_can_hold(place, kind, template, key):
    place.write("u.csv", "x\n")
    place.execute("INSERT INTO u VALUES ('x', 'y')")
    outcome = place.run(kind, template)
    assert outcome.code == 3 and f'The key "{key}" holds' in outcome.log, outcome.log
    assert not (place.folder / "out").exists() and len(place.rows("u")) == 1


@pytest.mark.parametrize("kind, template", [
    ("export", export_template(export_item("u"), target="abc")),
    ("export", export_template(export_item("u", encoding="utf-8"))),
    ("import", import_template(import_item("u", "u.csv", "a"), send_log="often")),
])
def test_a_number_key_of_a_template_that_holds_no_number(place, kind, template):
    place.write("u.csv", "x\n")
    outcome = place.run(kind, template)
    assert outcome.code == 3 and "which is not a number" in outcome.log, outcome.log
    assert not (place.folder / "out").exists() and place.rows("u") == []


@pytest.mark.parametrize(
    "file_name, content, source_type, data_source",
    [
        ("r.xml", "<rows><row a=\"1\"/></rows>", 7, "/rows/none"),
        ("r.csv", "", 4, ""),
    ],
)
def test_an_emptied_target_that_received_no_rows_is_told(place, file_name, content, source_type, data_source):
    place.execute("INSERT INTO u VALUES ('old', NULL)")
    (place.folder / file_name).write_text(content)
    columns = element("columns", element("column", name="a", map="a" if source_type == 7 else 1))
    item = element("item", columns, target="u", file_name=file_name, data_source=data_source, empty_target="true")
    defaults = element("defaults", element("csv_options", delimiter=","), encoding=1)
    outcome = place.run("import", element("mv_import", defaults, connection("connection"), element("items", item), source_type=source_type))
    assert outcome.code == 0 and "Warning: Table DBA.u was emptied, and its source gave no rows" in outcome.log, outcome.log
    # Where rows come, nothing is said.
    (place.folder / file_name).write_text(content if source_type == 7 else "new\n")
    item = item.replace("/rows/none", "/rows/row")
    outcome = place.run("import", element("mv_import", defaults, connection("connection"), element("items", item), source_type=source_type))
    assert outcome.code == 0 and "Warning" not in outcome.log and place.rows("u") == [("1" if source_type == 7 else "new", None)]
