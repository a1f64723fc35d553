"""What the five jobs do to files and rows, run as the built program."""

import os
import re
import sqlite3
import zipfile

import dbf
import openpyxl
import pytest
from job_support import *

HOSTILE_COLUMNS = ("id", "text", "amount", "big", "ratio", "stamp", "bytes")
HOSTILE_TABLE = (
    'CREATE TABLE t (id INTEGER PRIMARY KEY, "text" LONG NVARCHAR, amount NUMERIC(30,6), big BIGINT, ratio DOUBLE,'
    " stamp TIMESTAMP, bytes LONG BINARY)",
    r"INSERT INTO t VALUES (1, 'it''s \\n \x0d\x0aGO\x0a; -- 😀', 123456789012345678901234.000001,"
    " -9223372036854775807, 0.1, '2024-02-29 23:59:59.999999', 0x00270d0aff)",
    "INSERT INTO t VALUES (2, '', 0, 0, 1e300, '0001-01-01', '')",
    "INSERT INTO t (id) VALUES (3)",
)


def family(child_file="child.csv"):
    return (
        import_item("child", child_file, "id", "parent_id", empty_target="true"),
        import_item("parent", "parent.csv", "id", "name", empty_target="true"),
    )


@pytest.mark.parametrize("loader", ["true", "false"])
def test_children_are_emptied_first_and_imported_last(shop, loader):
    shop.write("parent.csv", "2,森\n")
    shop.write("child.csv", "20,2\n")
    log = shop.succeed("import", import_template(*family(), loader=loader, after_import_each_table="SELECT 1 FROM %target_table%"))
    steps = ["Emptying table DBA.child", "Emptying table DBA.parent", "parent.csv", "Execute script", "child.csv"]
    assert sorted(steps, key=log.index) == steps
    assert (shop.rows("parent"), shop.rows("child")) == ([(2, "森", None)], [(20, 2)])


def test_rows_survive_a_missing_or_unreadable_source(shop):
    outcome = shop.run("import", import_template(family("none.csv")[0]))
    assert outcome.code == 1 and "had 1 error(s)" in outcome.log

    # A pipe or a folder is there, but is no file that can be read twice and watched.
    os.mkfifo(shop.folder / "pipe.csv")
    (shop.folder / "folder.csv").mkdir()
    for name in ("pipe.csv", "folder.csv"):
        outcome = shop.run("import", import_template(family(name)[0]))
        assert outcome.code == 1 and "is not a regular file" in outcome.log and "does not exist" not in outcome.log

    shop.write("child.dbf", "not a table")
    assert shop.run("import", import_template(family("child.dbf")[0]).replace('source_type="4"', 'source_type="6"')).code == 1
    assert shop.rows("child") == [(10, 1)]


@pytest.mark.parametrize("loader", ["true", "false"])
@pytest.mark.parametrize("source_type, file_name, lines, maps", [
    (4, "p.csv", [b"2,ab\xffcd,x", b"3,fine,\xfe", "4,\ufffd kept".encode(), b"5,caf\xc3"], (1, 2)),
    (5, "p.txt", [b"2 ab\xffcd x", b"3 fine    \xfe", "4 \ufffd kept".encode(), b"5 caf\xc3"], ("0;1", "2;7")),
])
def test_bytes_that_are_not_utf_8_refuse_the_row_that_holds_them(shop, loader, source_type, file_name, lines, maps):
    (shop.folder / file_name).write_bytes(b"\n".join(lines) + b"\n")
    columns = element("columns", *(element("column", name=name, map=map) for name, map in zip(("id", "name"), maps)))
    item = element("item", columns, target="parent", file_name=file_name)
    template = import_template(item, loader=loader).replace('source_type="4"', f'source_type="{source_type}"')
    outcome = shop.run("import", template)
    # A byte out of place in a column that is not read changes nothing; a text that holds U+FFFD itself is kept.
    assert outcome.code == 1 and re.findall(r"Source record number: (\d)\n", outcome.log) == ["1", "4"], outcome.log
    assert "not valid in the encoding of the file" in outcome.log
    assert [row[:2] for row in shop.rows("parent")] == [(1, "Łódź"), (3, "fine"), (4, "\ufffd kept")]


def test_bytes_that_are_not_utf_8_refuse_a_dbf_record(shop):
    table = dbf.Table(str(shop.folder / "p.dbf"), "id N(5,0); name C(10)", codepage="utf8")
    table.open(dbf.READ_WRITE)
    for row in [(2, "abXcd"), (3, "fine")]:
        table.append(row)
    table.close()
    path = shop.folder / "p.dbf"
    path.write_bytes(path.read_bytes().replace(b"abXcd", b"ab\xffcd"))
    columns = element("columns", element("column", name="id", map="ID"), element("column", name="name", map="NAME"))
    item = element("item", columns, target="parent", file_name="p.dbf")
    outcome = shop.run("import", import_template(item).replace('source_type="4"', 'source_type="6"'))
    assert outcome.code == 1 and "not valid in the encoding of the file" in outcome.log, outcome.log
    assert [row[:2] for row in shop.rows("parent")] == [(1, "Łódź"), (3, "fine")]


def test_every_export_type_runs_without_a_display(shop):
    for target in range(18):
        item = export_item("parent", file_name=f"{target}.out", data_source="parent", excluded_fields="photo")
        shop.succeed("export", export_template(item, target=target, engine=element("common_options", show_target="true")))
        assert (shop.folder / "out" / f"{target}.out").stat().st_size > 0


@pytest.mark.parametrize("form", [{}, {"UseMultiInsert": "true", "InsertBy": 2, "CommitAfterEachStatement": "true"}])
def test_a_native_dump_replays(shop, form):
    shop.execute(*HOSTILE_TABLE)
    log = shop.succeed("sqldump", dump_template(dump_item("t", *HOSTILE_COLUMNS, AddCreateTableStatement="true", **form)))
    assert log.endswith("Completed")
    shop.execute(shop.read("out/t.sql"), database="copy.db")
    assert shop.rows("t", "copy.db") == shop.rows("t")


def test_a_dump_renames_the_table_alone_and_lets_columns_swap(shop):
    item = dump_item("child", renamed={"id": "parent_id", "parent_id": " id "}, TargetTableName="id", AddCreateTableStatement="true")
    shop.succeed("sqldump", dump_template(item))
    shop.execute(shop.read("out/child.sql"), "DELETE FROM id WHERE parent_id <> 10", database="copy.db")
    assert shop.rows("id", "copy.db") == [(10, 1)]


def test_a_dump_in_another_dialect_and_a_bad_item_that_spares_the_old_file(shop):
    shop.succeed("sqldump", dump_template(dump_item("parent", "id", "name", "photo"), syntax="sqlite"))
    assert shop.run("sqldump", dump_template(dump_item("gone", "id", TargetFileName="parent.sql"))).code == 1
    other = sqlite3.connect(":memory:")
    other.executescript("CREATE TABLE parent (id, name, photo);" + shop.read("out/parent.sql"))
    assert other.execute("SELECT * FROM parent").fetchall() == [(1, "Łódź", b"\0\xff")]


def test_a_dump_in_another_dialect_leaves_out_the_create_statement_of_the_source_as_the_wizard_does(shop):
    """The CREATE statement is written in the source's dialect, which the other database would refuse."""
    item = dump_item("parent", "id", "name", "photo", AddCreateTableStatement="true")
    shop.succeed("sqldump", dump_template(item, syntax="sqlite"))
    other = sqlite3.connect(":memory:")
    other.executescript("CREATE TABLE parent (id, name, photo);" + shop.read("out/parent.sql"))
    assert other.execute("SELECT * FROM parent").fetchall() == [(1, "Łódź", b"\0\xff")]
    # In the source's own dialect it stays.
    shop.succeed("sqldump", dump_template(item))
    assert shop.read("out/parent.sql").startswith("CREATE TABLE")


def test_a_dump_keeps_a_dotted_table_name_whole(shop):
    shop.execute('CREATE TABLE "my.t" (id INTEGER PRIMARY KEY)', 'INSERT INTO "my.t" VALUES (7)')
    # Older templates hold the source's name unquoted as the target.
    for target in ["DBA.my.t", 'DBA."my.t"']:
        item = dump_item("DBA.my.t", "id", TargetTableName=target, TargetFileName="t.sql")
        shop.succeed("sqldump", dump_template(item, syntax="sqlite"))
        other = sqlite3.connect(":memory:")
        other.execute("ATTACH ':memory:' AS DBA")
        other.executescript('CREATE TABLE DBA."my.t" (id);' + shop.read("out/t.sql"))
        assert other.execute('SELECT * FROM DBA."my.t"').fetchall() == [(7,)]


def test_a_sql_server_dump_writes_no_bytes_and_early_dates_in_forms_that_the_server_takes(shop):
    shop.execute(
        "CREATE TABLE early (id INTEGER PRIMARY KEY, b LONG BINARY, d DATE, t TIMESTAMP)",
        "INSERT INTO early VALUES (1, CAST('' AS LONG BINARY), '1500-06-01', '1500-06-01 10:20:30.5')",
        "INSERT INTO early VALUES (2, 0x0a, '2024-02-29', '2024-02-29 23:59:58')",
    )
    shop.succeed("sqldump", dump_template(dump_item("early", "id", "b", "d", "t"), syntax="SQL Server"))
    script = shop.read("out/early.sql")
    assert "(1, 0x, CONVERT(datetime2, '1500-06-01', 120), CONVERT(datetime2, '1500-06-01 10:20:30.5', 120))" in script
    assert "(2, 0x0A, CONVERT(datetime, '2024-02-29', 120), CONVERT(datetime, '2024-02-29 23:59:58', 120))" in script


def test_an_xlsx_cell_takes_32767_characters_and_a_longer_text_is_placed(shop):
    shop.execute(
        "CREATE TABLE notes (id INTEGER PRIMARY KEY, note LONG VARCHAR)",
        "INSERT INTO notes VALUES (1, REPEAT('x', 32767))",
        "INSERT INTO notes VALUES (2, REPEAT('y', 32768))",
    )
    outcome = shop.run("export", export_template(export_item("notes", file_name="notes.xlsx"), target=1))
    assert outcome.code == 1
    assert 'String too large! Row 2, column "note" of ' in outcome.log and "notes.xlsx holds 32768 characters" in outcome.log
    shop.execute("DELETE FROM notes WHERE id = 2")
    shop.succeed("export", export_template(export_item("notes", file_name="notes.xlsx"), target=1))
    rows = list(openpyxl.load_workbook(shop.folder / "out" / "notes.xlsx", read_only=True).worksheets[0].values)
    assert rows[1] == (1, "x" * 32767)


def test_a_whole_number_of_a_workbook_goes_to_a_bigint_as_the_cell_holds_it(shop):
    shop.execute("CREATE TABLE big (id INTEGER PRIMARY KEY, n BIGINT)")
    book = openpyxl.Workbook()
    # The cells hold doubles; each of these is a whole number that a BIGINT holds exactly.
    for row in [(1, -(2**63)), (2, 2**60), (3, 2**53 + 2), (4, -0.0)]:
        book.active.append(row)
    book.active.append((5, 2.0**63))
    book.save(shop.folder / "big.xlsx")
    columns = element("columns", element("column", name="id", map="A"), element("column", name="n", map="B"))
    item = element("item", columns, target="big", file_name="big.xlsx", data_source="Sheet")
    outcome = shop.run("import", import_template(item).replace('source_type="4"', 'source_type="1"'))
    assert outcome.code == 1 and "Source record number: 5\n" in outcome.log, outcome.log
    assert shop.rows("big") == [(1, -(2**63)), (2, 2**60), (3, 2**53 + 2), (4, 0)]


@pytest.mark.parametrize("items, message", [
    ([dump_item("parent", "id", renamed={"name": " "})], "The item parent includes the column name, but gives it no target name"),
    ([dump_item("parent", "id", TargetTableName="")], "The item parent has no target table name"),
    ([dump_item("parent", "id"), dump_item("child", "id", TargetFileName="parent.sql")],
     "The items parent and child have one target file, parent.sql"),
])
def test_a_dump_item_without_target_names_or_with_another_items_file_is_refused(shop, items, message):
    outcome = shop.run("sqldump", dump_template(*items))
    assert outcome.code == 1 and f"Error: {message}" in outcome.log, outcome.log
    assert not (shop.folder / "out/parent.sql").exists()


# One file holds one table in every format but Access, and the second item would write over the first.
@pytest.mark.parametrize("second", ["parent.csv", "./parent.csv", "sub/../parent.csv"])
def test_an_export_whose_items_share_a_file_is_refused_and_writes_nothing(shop, second):
    (shop.folder / "out").mkdir()
    shop.write("out/parent.csv", "old")
    outcome = shop.run("export", export_template(export_item("parent"), export_item("child", file_name=second)))
    assert outcome.code == 1, outcome.log
    assert f"Error: The items DBA.parent and DBA.child have one target file, {second}" in outcome.log, outcome.log
    assert shop.read("out/parent.csv") == "old"
    assert not (shop.folder / "out/child.csv").exists()


def test_access_items_share_their_file(shop):
    items = (export_item(name, file_name="all.mdb", data_source=name) for name in ("parent", "child"))
    shop.succeed("export", export_template(*items, target=2))


@pytest.mark.parametrize("size", [0, 410])
def test_a_font_size_that_no_format_shows_is_refused(shop, size):
    engine = element("xlsx", element("header", font_size=size))
    outcome = shop.run("export", export_template(export_item("parent", file_name="p.xlsx"), target=1, engine=engine))
    assert outcome.code == 3 and f'The key "font_size" holds {size}, which is not within 1 to 409' in outcome.log, outcome.log


def test_an_unknown_border_style_is_drawn_thin_and_told(shop):
    engine = element("xlsx", element("border", style=99), use_border="true")
    log = shop.succeed("export", export_template(export_item("parent", file_name="p.xlsx"), target=1, engine=engine))
    assert "Warning: The border style 99 is not one of XLSX, whose styles go from 0 to 12: borders are drawn thin" in log, log
    with zipfile.ZipFile(shop.folder / "out/p.xlsx") as package:
        assert 'style="thin"' in package.read("xl/styles.xml").decode()


def test_blobs_come_back_as_they_were(shop):
    shop.execute(*HOSTILE_TABLE)
    before = shop.rows("t")
    shop.succeed("blobexport", blob_template("export", "t", "bytes", "by id/%ID%.bin"))
    files = {file.name: file.read_bytes() for file in (shop.folder / "blobs/by id").iterdir()}
    assert files == {"1.bin": b"\0'\r\n\xff", "2.bin": b""}

    shop.execute("UPDATE t SET bytes = 0x99 WHERE id < 3")
    shop.succeed("blobimport", blob_template("import", "t", "bytes", "by id/%id%.bin", condition="id <> 2"))
    assert [row[-1] for row in shop.rows("t")] == [before[0][-1], b"\x99", None]
    shop.succeed("blobimport", blob_template("import", "t", "bytes", "by id/%id%.bin"))
    assert shop.rows("t") == before


# A second value for one file would replace the first, which no file of the run then holds.
@pytest.mark.parametrize("columns", [
    [("one", "%name%.bin")],  # two rows of one name
    [("one", "%nick%.bin")],  # NULL and '' give one name too
    [("one", "picture.bin")],  # no tag at all
    [("one", "%id%.bin"), ("two", "%id%.bin")],  # two columns into one folder
])
def test_a_blob_export_that_would_write_one_file_twice_is_refused(shop, columns):
    shop.execute(
        "CREATE TABLE pics (id INTEGER PRIMARY KEY, name VARCHAR(9), nick VARCHAR(9), one LONG BINARY, two LONG BINARY)",
        "INSERT INTO pics VALUES (1, 'a', NULL, 0x01, 0x11)",
        "INSERT INTO pics VALUES (2, 'a', '', 0x02, 0x12)",
    )
    listed = (element("column", name=name, file_name_template=names, included="true") for name, names in columns)
    item = element("item", element("columns", *listed), table_name="pics")
    template = element("mv_blobs_export", connection("connection_options"), element("items", item, root_directory="blobs"))
    outcome = shop.run("blobexport", template)
    assert outcome.code == 1 and "Error: The file " in outcome.log and "would replace" in outcome.log, outcome.log
    assert b"\x01" in [file.read_bytes() for file in (shop.folder / "blobs").iterdir()]


def test_a_template_without_a_declaration_is_read_as_utf8_when_it_is_and_as_ansi_otherwise(shop):
    for name, encoding in (("Łódź ☃", "utf-8"), ("Café", "cp1252")):
        template = export_template(export_item("parent", file_name=f"{name}.csv"))
        (shop.folder / "job.xml").write_bytes(template.encode(encoding))
        result = shop.start("export", "job.xml")
        assert result.returncode == 0, shop.read("job.log")
        assert (shop.folder / "out" / f"{name}.csv").is_file(), sorted(p.name for p in (shop.folder / "out").iterdir())


def test_a_file_that_is_not_utf8_is_refused_by_a_text_column(shop):
    shop.execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, note LONG VARCHAR)", "INSERT INTO notes VALUES (1, 'a')",
                 "INSERT INTO notes VALUES (2, 'b')")
    (shop.folder / "blobs").mkdir()
    (shop.folder / "blobs/1.txt").write_bytes("Łódź\0".encode())
    (shop.folder / "blobs/2.txt").write_bytes("caf\xe9".encode("cp1252"))
    outcome = shop.run("blobimport", blob_template("import", "notes", "note", "%id%.txt"))
    assert outcome.code == 1 and "2.txt is not UTF-8 text" in outcome.log, outcome.log
    assert shop.rows("notes") == [(1, "Łódź\0"), (2, "b")]


@pytest.mark.parametrize("value, names", [("../outside", "%name%"), ("..", "%name%/outside"), (".", ".%name%/outside")])
def test_a_row_cannot_lead_out_of_the_blob_directory(shop, value, names):
    shop.execute(f"UPDATE parent SET name = '{value}'")
    shop.write("outside", "secret")
    for direction in ("export", "import"):
        outcome = shop.run(f"blob{direction}", blob_template(direction, "parent", "photo", names))
        assert outcome.code == 1 and "cannot be part of a file name" in outcome.log
    assert (shop.read("outside"), shop.rows("parent")[0][2]) == ("secret", b"\0\xff")


def test_characters_that_the_encoding_lacks_are_told_once(shop):
    for kind, template in (
        ("export", export_template(export_item("parent", encoding=0, excluded_fields="photo"))),
        ("sqldump", dump_template(dump_item("parent", "name", TargetFileEncoding=0))),
    ):
        assert shop.succeed(kind, template).count("Warning: 2 character(s)") == 1


def test_an_old_template_runs(shop):
    template = f"""
[Connect]
DBName=test.db
Login=DBA
[Connect\\ConnectionOptions]
EngineName=builtin
[Item_0]
TableName=parent
FileName={shop.folder}/all.csv
FieldCaptions="id=The key"
[Item_1]
ItemType=1
TableName=q
SQL=SELECT id, parent_id FROM child
ExportedFields=parent_id
FileName={shop.folder}/query.csv
[Item_2]
DBName=another.db
TableName=elsewhere
[ExportOptions]
ExportType=7
"""
    shop.succeed("export", template, "old.EXT")
    assert (shop.folder / "all.csv").read_bytes().splitlines()[0] == b'"The key","name"'
    assert shop.read("query.csv").split() == ['"parent_id"', "1"]


def test_a_procedure_exports_its_first_result(shop):
    shop.execute("CREATE PROCEDURE both_parts() BEGIN SELECT id, name FROM parent; SELECT id FROM child; END")
    query = element("queries", element("query", element("select_statement", "CALL both_parts()"), name="calls"))
    item = element("item", query_name="calls", file_name="calls.csv", encoding=1)
    template = element("mv_export", connection("connection"), query, element("items", item), element("engine_options"),
                       target=9, directory="out")
    shop.succeed("export", template)
    assert shop.read("out/calls.csv").split() == ['"id","name"', '1,"Łódź"']
