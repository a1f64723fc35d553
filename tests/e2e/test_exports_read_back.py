"""What console exports write, read back by programs that we did not write."""

import csv
import datetime as dt

import dbfread
import docx
import openpyxl
import pytest
from job_support import *
from lxml import etree
from odf import opendocument, table, teletype

XLS, XLSX, DOCX, XML, DBF, ODS, ODT = 0, 1, 4, 13, 14, 15, 16


@pytest.fixture
def place(build_dir, tmp_path):
    return Workplace(build_dir, tmp_path)


def export_table(place, target, extension, definition, *rows, engine=""):
    place.execute(f"CREATE TABLE t ({definition})", *(f"INSERT INTO t VALUES {row}" for row in rows))
    place.succeed("export", export_template(export_item("t", file_name=f"t.{extension}", data_source="t"), target=target, engine=engine))
    return place.folder / "out" / f"t.{extension}"


BLANKS = ["say hi", "two  blanks", " edges ", "   ", "a  b   c "]


@pytest.mark.parametrize("target, extension", [(ODS, "ods"), (ODT, "odt")])
def test_opendocument_keeps_blanks(place, convert, target, extension):
    path = export_table(place, target, extension, "a NVARCHAR(20)", *(f"('{text}')" for text in BLANKS))
    if extension == "odt":
        text = convert(path, "txt:Text (encoded):UTF8").read_text()
        assert "\xa0" not in text and all(value in text for value in BLANKS)
        return
    with open(convert(path, "csv:Text - txt - csv (StarCalc):44,34,76"), newline="") as file:
        assert [row[0] for row in csv.reader(file)][1:] == BLANKS


def cells_of_docx(path):
    return [[cell.text for cell in row.cells] for row in docx.Document(path).tables[0].rows]


def cells_of_opendocument(path):
    rows = opendocument.load(path).getElementsByType(table.TableRow)
    return [[teletype.extractText(cell) for cell in row.getElementsByType(table.TableCell)] for row in rows]


def cells_of_xml(path):
    rows = etree.parse(path).iter("ROW")
    return [["id", "a", "b"]] + [[row.get(name) for name in ("id", "a", "b")] for row in rows]


@pytest.mark.parametrize(
    "target, extension, cells_of",
    [(DOCX, "docx", cells_of_docx), (ODT, "odt", cells_of_opendocument), (ODS, "ods", cells_of_opendocument), (XML, "xml", cells_of_xml)],
)
def test_characters_that_xml_cannot_hold_are_told_by_column(place, target, extension, cells_of):
    # A NUL comes from the bytes of a BLOB.
    path = export_table(place, target, extension, "id INT, a NVARCHAR(20), b LONG BINARY", "(1, 'a\\x01b\\x0Bc\\x1Fd', 0x610062)", "(2, 'plain', 0x61)")
    log = (place.folder / "job.log").read_text()
    for count, column in ((3, "a"), (1, "b")):
        assert f"Warning: {count} character(s) of column {column} that XML cannot hold were written to t.{extension} as U+FFFD" in log
    assert cells_of(path) == [["id", "a", "b"], ["1", "a\ufffdb\ufffdc\ufffdd", "a\ufffdb"], ["2", "plain", "a"]]


def test_a_dbf_field_of_masked_moments_holds_the_whole_mask(place):
    formats = element("data_formats", datetime="yyyy-mm-dd hh:nn:ss.zzzzzz")
    rows = ("('2024-02-29 23:59:58.123456', '2024-09-25 01:02:03')", "(NULL, NULL)")
    path = export_table(place, DBF, "dbf", "a TIMESTAMP, b TIMESTAMP", *rows, engine=formats)
    # The names of days and months are as long as they come.
    formats = element("data_formats", datetime="dddd d mmmm yyyy hh:nn:ss.zzzzzz")
    place.succeed("export", export_template(export_item("t", file_name="u.dbf", data_source="t"), target=DBF, engine=formats))
    assert [list(record.values()) for record in dbfread.DBF(path)] == [
        ["2024-02-29 23:59:58.123456", "2024-09-25 01:02:03.000000"], ["", ""]]
    assert [list(record.values()) for record in dbfread.DBF(place.folder / "out/u.dbf")][0] == [
        "Thursday 29 February 2024 23:59:58.123456", "Wednesday 25 September 2024 01:02:03.000000"]


def test_the_last_moment_of_a_day_stays_on_its_day(place):
    formats = element("data_formats", datetime="yyyy-mm-dd hh:nn:ss.zzz", time="hh:nn:ss.zzz")
    moments = "('9999-12-31 23:59:59.999999', '2024-02-29 23:59:59.9996', '23:59:59.9999')"
    path = export_table(place, XLSX, "xlsx", "a TIMESTAMP, b TIMESTAMP, c TIME", moments, engine=formats)
    last = dt.time(23, 59, 59, 999000)
    values = list(openpyxl.load_workbook(path)["sheet1"].values)[1]
    assert values == (dt.datetime.combine(dt.date(9999, 12, 31), last), dt.datetime.combine(dt.date(2024, 2, 29), last), last)


@pytest.mark.parametrize("target, extension", [(XLS, "xls"), (XLSX, "xlsx")])
def test_a_failed_export_leaves_the_file_of_the_run_before(place, target, extension):
    place.execute("CREATE TABLE t (a LONG VARCHAR)", "INSERT INTO t VALUES ('yesterday')")
    template = export_template(export_item("t", file_name=f"t.{extension}", data_source="t"), target=target)
    place.succeed("export", template)
    before = (place.folder / "out" / f"t.{extension}").read_bytes()
    # A cell holds at most 32767 characters, and the message says which cell held more.
    place.execute("INSERT INTO t VALUES (repeat('x', 40000))")
    outcome = place.run("export", template)
    told = f'Error: String too large! Row 2, column "a" of out/t.{extension} holds 40000 characters, and a cell at most 32767'
    assert outcome.code == 1 and told in outcome.log, outcome.log
    assert [path.name for path in (place.folder / "out").iterdir()] == [f"t.{extension}"]
    assert (place.folder / "out" / f"t.{extension}").read_bytes() == before


def test_a_sheet_past_its_last_row_leaves_the_file_of_the_run_before(place):
    place.execute("CREATE TABLE t (a INTEGER)", "INSERT INTO t VALUES (7)")
    item = element("item", query_name="q", file_name="t.xlsx", encoding=1)

    def template(rows):
        query = element("query", element("select_statement", escape(rows)), name="q")
        items = [connection("connection"), element("queries", query), element("items", item), element("engine_options")]
        return element("mv_export", *items, target=XLSX, directory="out")

    place.succeed("export", template("SELECT a FROM t"))
    before = (place.folder / "out" / "t.xlsx").read_bytes()
    # The column's name takes the first row, so the sheet's last row is reached one row early.
    outcome = place.run("export", template("SELECT row_num FROM sa_rowgenerator(1, 1048576)"))
    assert outcome.code == 1 and "An Excel sheet cannot have more than 1048576 rows" in outcome.log, outcome.log
    assert [path.name for path in (place.folder / "out").iterdir()] == ["t.xlsx"]
    assert (place.folder / "out" / "t.xlsx").read_bytes() == before


@pytest.mark.parametrize("encoding, codec, kept, cut", [(1, "utf-8", 127, 2), (0, "cp1252", 200, 1)])
def test_a_dbf_text_field_holds_its_column_and_the_log_tells_what_was_cut(place, encoding, codec, kept, cut):
    # Three characters take six bytes in UTF-8; no character field holds more than 254 bytes.
    rows = ("('ééé', repeat('ab', 150))", "('abc', 'short')", "(NULL, repeat('é', 200))")
    place.execute("CREATE TABLE t (a NVARCHAR(3), b NVARCHAR(400))", *(f"INSERT INTO t VALUES {row}" for row in rows))
    place.succeed("export", export_template(export_item("t", file_name="t.dbf", data_source="t", encoding=encoding), target=DBF))
    table = dbfread.DBF(place.folder / "out" / "t.dbf", encoding=codec)
    assert [list(record.values()) for record in table] == [["ééé", "ab" * 127], ["abc", "short"], ["", "é" * kept]]
    log = (place.folder / "job.log").read_text()
    assert f"Warning: {cut} value(s) of column b were cut to the 254 bytes of a DBF field in t.dbf" in log, log
    assert "column a" not in log


def test_a_text_table_of_fixed_widths_tells_what_it_cut(place):
    place.execute("CREATE TABLE t (id INTEGER, s NVARCHAR(300))", "INSERT INTO t VALUES (1, 'abcdefg')", "INSERT INTO t VALUES (-22, 'é')")
    fields = element("fields", element("field", name="id", width=2), element("field", name="s", width=5))
    item = element("item", fields, object_name="DBA.t", file_name="t.txt", encoding=1)
    log = place.succeed("export", export_template(item, target=8, engine=element("txt", auto_width="false")))
    assert place.read("out/t.txt").split("\r\n") == ["id s    ", " 1 abcde", "-2 é    ", ""]
    for column in ("id", "s"):
        assert f"Warning: 1 value(s) of column {column} were cut to the width of their column in t.txt" in log, log


@pytest.mark.parametrize("version, written", [('1.0" a="b', "1.0"), ("2.0", "1.0"), ("", "1.0"), ("1.1", "1.1")])
def test_an_xml_declaration_holds_only_a_version_that_xml_knows(place, version, written):
    path = export_table(place, XML, "xml", "a INT", "(1)", engine=element("xml", version=version))
    assert etree.parse(path).docinfo.xml_version == written
    log = (place.folder / "job.log").read_text()
    told = f'Warning: "{version}" is no version of XML, so t.xml says it is version 1.0'
    assert (told in log) == (version not in ("", written)), log


def test_a_dif_number_keeps_its_value_whatever_the_decimal_separator(place, convert):
    # DIF has one way to write a number, with a point; the separator of the formats is for texts.
    formats = element("data_formats", float="0.00", decimal_separator=",")
    path = export_table(place, 10, "dif", "f DOUBLE", "(-0.25)", "(1234.5)", engine=formats)
    with open(convert(path, "csv:Text - txt - csv (StarCalc):44,34,76,1,,1033"), newline="") as file:
        assert list(csv.reader(file)) == [["f"], ["-0.25"], ["1234.5"]]
