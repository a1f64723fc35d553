"""Access files, read back by mdbtools and by mdb-reader."""

import csv
import io
import json
import pathlib
import subprocess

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
    assert rows[0] == ['"q", <&> \\ (é)😀中', "9007199254740993", 1.2345678901234568e23, 0.3, "2008-01-01T12:00:00.000Z",
                       True, -2147483647, "-1234.5700", "x"]
    assert rows[1][:2] + rows[1][4:6] == [" a\tb\r\nc\nd ", str(-(2**63)), "1800-01-01T00:00:00.000Z", False]
    # The text "null" is not NULL, and Access has no third state for a Boolean.
    assert rows[2] == ["null", None, None, None, None, False, None, None, None]
    assert read_with_mdbtools(path)[0][3:8] == ["0.3", "2008-01-01 12:00:00", "1", "-2147483647", "-1234.5700"]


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
