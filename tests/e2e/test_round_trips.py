"""What the export writes, the import reads back."""

import pytest
from job_support import *

COLUMNS = {"id": "INTEGER PRIMARY KEY", "name": "NVARCHAR(40)", "amount": "NUMERIC(12,2)", "big": "BIGINT",
           "ratio": "DOUBLE", "born": "DATE", "stamp": "TIMESTAMP"}
ROWS = (
    r"""(1, 'it''s "Ж😀", <&> \\n', -1234567890.12, 9007199254740993, 0.125, '1800-01-01', '2024-02-29 23:59:58')""",
    r"(2, 'two\x0alines', 0, 0, -1.5, '2024-03-05', '2008-01-01 12:00:00')",
    "(3, NULL, NULL, NULL, NULL, NULL, NULL)",
)
# Export type, source type, sheet or table, whether captions take a row, keys of the columns.
FORMATS = {
    "xls": (0, 0, "Sheet 1", True, "ABCDEFG"),
    "xlsx": (1, 1, "sheet1", True, "ABCDEFG"),
    "mdb": (2, 2, "t", False, COLUMNS),
    "csv": (9, 4, "", True, "1234567"),
    "xml": (13, 7, "/", False, COLUMNS),
    "dbf": (14, 6, "", False, COLUMNS),
}


@pytest.mark.parametrize("extension", FORMATS)
def test_values_come_back(build_dir, tmp_path, extension):
    target, source_type, part, captions, keys = FORMATS[extension]
    place = Workplace(build_dir, tmp_path)
    definition = ", ".join(f"{name} {kind}" for name, kind in COLUMNS.items())
    place.execute(f"CREATE TABLE t ({definition})", f"CREATE TABLE u ({definition})", f"INSERT INTO t VALUES {', '.join(ROWS)}")

    masks = {"date": "yyyy-mm-dd", "datetime": "yyyy-mm-dd hh:nn:ss", "decimal_separator": "."}
    formats = element("data_formats", integer="0", float="0.######", **masks)
    item = export_item("t", file_name=f"t.{extension}", data_source="t")
    place.succeed("export", export_template(item, target=target, engine=formats))

    columns = element("columns", *(element("column", name=name, map=key) for name, key in zip(COLUMNS, keys)))
    item = element("item", columns, target="u", file_name=f"out/t.{extension}", data_source=part)
    defaults = element("defaults", element("csv_options", delimiter=","), encoding=1, column_headers=str(captions).lower())
    place.succeed("import", element("mv_import", defaults, connection("connection"), element("items", item), source_type=source_type))
    assert place.rows("u") == place.rows("t")
