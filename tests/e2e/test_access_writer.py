"""Access files, read back by mdbtools and by mdb-reader."""

import csv
import io
import json
import pathlib
import subprocess

from job_support import *

READER = """
import {readFileSync} from "fs";
import MDBReader from "mdb-reader";
console.log(JSON.stringify(new MDBReader(readFileSync(process.argv[1])).getTable(process.argv[2]).getData().map(Object.values)));
"""


def output_of(*command):
    return subprocess.run(command, cwd=pathlib.Path(__file__).parent, check=True, capture_output=True).stdout.decode()


def read_with_node(path, table="Rows"):
    return json.loads(output_of("node", "--input-type=module", "--eval", READER, path, table))


def read_with_mdbtools(path, table="Rows"):
    text = output_of("mdb-export", "--no-header", "--datetime-format=%F %T", path, table)
    return list(csv.reader(io.StringIO(text, newline="")))


def test_every_column_type(tool, tmp_path):
    path = tmp_path / "a.mdb"
    tool("office_sample", "hostile", path)
    rows = read_with_node(path)
    # An exact number of unknown precision keeps its digits as text.
    assert rows[0] == ['"q", <&> \\ (é)😀中', "9007199254740993", "123456789012345678901234.567890", 0.1 + 0.2,
                       "2008-01-01T12:00:00.000Z",
                       True, -2147483647, "-1234.5678", "x"]
    assert rows[1][:2] + rows[1][4:6] == [" a\tb\r\nc\nd ", str(-(2**63)), "1800-01-01T00:00:00.000Z", False]
    # The text "null" is not NULL, and Access has no third state for a Boolean.
    assert rows[2] == ["null", None, None, None, None, False, None, None, None]
    assert read_with_mdbtools(path)[0][3:8] == ["0.3", "2008-01-01 12:00:00", "1", "-2147483647", "-1234.5678"]


def test_memos_of_many_pages(tool, tmp_path):
    path = tmp_path / "a.mdb"
    lengths = [2, 2038, 2039, 4072, 51200]
    tool("office_sample", "long", path, *lengths)
    assert read_with_node(path) == [["ж" * (length - 2) + "😀"] for length in lengths]
    # mdbtools does not join surrogate pairs.
    assert [row[0].count("ж") for row in read_with_mdbtools(path)][:-1] == [length - 2 for length in lengths[:-1]]


def test_tables_are_added_appended_to_and_replaced(tool, tmp_path):
    path = tmp_path / "a.mdb"

    def ids(table):
        found = [row[0] for row in read_with_node(path, table)]
        assert found == [int(row[0]) for row in read_with_mdbtools(path, table)]
        return found

    tool("office_sample", "rows", path, 100000)
    tool("office_sample", "rows", path, 2, "other")
    tool("office_sample", "rows", path, 3)
    assert (ids("Rows"), ids("Other")) == ([*range(1, 100001), 1, 2, 3], [1, 2])
    tool("office_sample", "rows", path, 1, "empty")
    assert (ids("Rows"), ids("Other")) == ([1], [1, 2])


def test_numbers_keep_their_digits_bytes_stay_bytes_and_a_lost_null_is_told(build_dir, tmp_path):
    place = Workplace(build_dir, tmp_path)
    place.execute(
        "CREATE TABLE t (m NUMERIC(18,4), n NUMERIC(28,10), w NUMERIC(40,2), d DOUBLE, b LONG BINARY, f BIT NULL)",
        "INSERT INTO t VALUES (-99999999999999.9999, 123456789012345678.0123456789, 1e37, 0.1234567890123457, 0x00ff10, NULL)",
        "INSERT INTO t VALUES (1.5, -0.0000000001, -0.01, -2.5e-300, NULL, 1)",
    )
    log = place.succeed("export", export_template(export_item("t", file_name="t.mdb", data_source="t"), target=2))
    assert "Warning: 1 NULL value(s) of column f were written to table [t] as No" in log
    path = place.folder / "out/t.mdb"
    schema = output_of("mdb-schema", path)
    assert all(kind in schema for kind in ("[m]\t\t\tCurrency", "[n]\t\t\tNumeric (28, 10)", "[b]\t\t\tOLE"))
    text = output_of("mdb-export", "--no-header", "-b", "hex", path, "t")
    assert list(csv.reader(io.StringIO(text, newline=""))) == [
        ["-99999999999999.9999", "123456789012345678.0123456789", "10000000000000000000000000000000000000.00",
         "0.1234567890123457", "00FF10", "0"],
        ["1.5000", "-0.0000000001", "-0.01", "-2.5e-300", "", "1"],
    ]
    rows = read_with_node(path, "t")
    assert rows[0][4]["data"] == [0, 255, 16] and rows[1][:2] == ["1.5000", "-0.0000000001"]


def test_every_kind_of_text_is_a_text_or_memo_column(build_dir, tmp_path):
    place = Workplace(build_dir, tmp_path)
    kinds = ["VARCHAR(10)", "CHAR(4)", "NVARCHAR(20)", "VARCHAR(300)", "LONG VARCHAR", "LONG NVARCHAR", "TEXT"]
    place.execute(f"CREATE TABLE t ({', '.join(f'c{number} {kind}' for number, kind in enumerate(kinds))})",
                  f"INSERT INTO t VALUES ({', '.join(['%s'] * len(kinds))})" % (("'a' || CHAR(13) || CHAR(10) || 'b'",) * len(kinds)),
                  f"INSERT INTO t VALUES ('x', 'y', 'ж', 'z', {', '.join([repr('ж' * 70000)] * 3)})")
    log = place.succeed("export", export_template(export_item("t", file_name="t.mdb", data_source="t"), target=2))
    assert "Warning" not in log, log
    path = place.folder / "out/t.mdb"
    schema = output_of("mdb-schema", path)
    kinds_read = [line.split("\t")[-1].rstrip(", ") for line in schema.splitlines() if line.startswith("\t[c")]
    assert kinds_read == ["Text (10)", "Text (4)", "Text (20)"] + ["Memo/Hyperlink (255)"] * 4, schema
    rows = read_with_node(path, "t")
    assert rows[0] == ["a\r\nb"] * len(kinds)
    assert rows[1] == ["x", "y", "ж", "z"] + ["ж" * 70000] * 3
    assert read_with_mdbtools(path, "t")[0] == ["a\r\nb"] * len(kinds)


def test_names_that_access_refuses_or_repeats_are_changed_and_told(build_dir, tmp_path):
    place = Workplace(build_dir, tmp_path)
    place.execute("CREATE TABLE t (id INT, s VARCHAR(20))", "INSERT INTO t VALUES (2, 'x')")
    query = element("queries", element("query", element("select_statement", "SELECT id * 1.5, s AS v, s AS v FROM t"),
                                       name="q"))
    # Without a table name, the rows go to the table that Access exports have by default.
    items = element("items", export_item("t", file_name="a.mdb"),
                    element("item", query_name="q", file_name="a.mdb", data_source="q", encoding=1))
    template = element("mv_export", connection("connection"), query, items, element("engine_options", ""), target=2,
                       directory="out")
    log = place.succeed("export", template)
    assert "Warning: Column 1, id * 1.5, is named [id * 1_5] in table [q]" in log, log
    assert "Warning: Column 3, v, is named [v_1] in table [q]" in log, log
    path = place.folder / "out/a.mdb"
    assert output_of("mdb-tables", "-1", path).split() == ["ExportResult", "q"]
    assert read_with_node(path, "ExportResult") == [[2, "x"]]
    assert read_with_mdbtools(path, "q") == [["3.0", "x", "x"]]
    assert output_of("mdb-export", path, "q").splitlines()[0] == "id * 1_5,v,v_1"


def test_empty_texts_stay_empty_and_short_bytes_stay_bytes(build_dir, tmp_path):
    place = Workplace(build_dir, tmp_path)
    texts = ["VARCHAR(10)", "CHAR(4)", "NVARCHAR(20)", "LONG VARCHAR", "LONG NVARCHAR"]
    binaries = ["BINARY(4)", "VARBINARY(10)", "LONG BINARY"]
    columns = [f"t{number} {kind} NULL" for number, kind in enumerate(texts)]
    columns += [f"b{number} {kind} NULL" for number, kind in enumerate(binaries)]
    place.execute(f"CREATE TABLE t (id INT, {', '.join(columns)})",
                  f"INSERT INTO t VALUES (1, {', '.join(['NULL'] * (len(texts) + len(binaries)))})",
                  f"INSERT INTO t VALUES (2, {', '.join(['' + repr('')] * len(texts) + ['0x'] * len(binaries))})",
                  f"INSERT INTO t VALUES (3, {', '.join(['CHAR(13)'] * len(texts) + ['0x0dff0000'] * len(binaries))})")
    place.succeed("export", export_template(export_item("t", file_name="t.mdb", data_source="t"), target=2))
    path = place.folder / "out/t.mdb"
    kinds = [line.split("\t")[-1].rstrip(", ") for line in output_of("mdb-schema", path).splitlines()
             if line.startswith("\t[b")]
    assert kinds == ["OLE (255)"] * len(binaries)
    rows = read_with_node(path, "t")
    assert [row[1:len(texts) + 1] for row in rows] == [[None] * len(texts), [""] * len(texts), ["\r"] * len(texts)]
    assert [[cell and cell["data"] for cell in row[len(texts) + 1:]] for row in rows] == [
        [None] * len(binaries), [[]] * len(binaries), [[13, 255, 0, 0]] * len(binaries)]
    text = output_of("mdb-export", "--no-header", "-b", "hex", path, "t")
    assert [row[len(texts) + 1:] for row in csv.reader(io.StringIO(text, newline=""))][2] == ["0DFF0000"] * len(binaries)
