"""What console exports write, read back by programs that we did not write."""

import csv

import dbfread
import pytest
from job_support import *

DBF, ODS, ODT = 14, 15, 16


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
