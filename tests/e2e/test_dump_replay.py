"""Scripts of the statement writers are replayed by the databases they are written for, and the values read back."""

import json
import os
import sqlite3
import subprocess
from decimal import Decimal

import pytest

# Field types, as platform/data/field.h numbers them.
STRING, INTEGER, BOOLEAN, FLOAT, DATETIME, BLOB, MEMO, LARGEINT, DECIMAL = 1, 3, 5, 6, 11, 15, 16, 25, 37

COLUMNS = [
    # name, field type, SQLite, PostgreSQL, MariaDB
    ("id", INTEGER, "integer primary key", "int primary key", "int primary key"),
    ("a.b", STRING, "text", "text", "varchar(100)"),
    ("it's \"`", MEMO, "text", "text", "longtext"),
    ("bytes", BLOB, "blob", "bytea", "longblob"),
    ("exact", DECIMAL, "numeric", "numeric(30,6)", "decimal(30,6)"),
    ("big", LARGEINT, "integer", "bigint", "bigint"),
    ("real", FLOAT, "real", "float8", "double"),
    ("moment", DATETIME, "text", "timestamp", "datetime(6)"),
    ("flag", BOOLEAN, "integer", "boolean", "tinyint"),
]
TEXTS = [None, "", "C:\\new\\x41\\", "a\r\nb", "ab\r\n", "it's \"so\"", "Ж😀", "\x1a\t\b\x01", "$$; --", "NULL"]
BYTES = [None, b"", b"\0", bytes(range(256)), b"'\\"]
SCALARS = [
    (Decimal("123456789012345678901234.567890"), 2**63 - 1, 0.1 + 0.2, "2024-02-29 23:59:58.123456", True),
    (Decimal("-0.000001"), -(2**63), -1e300, "1800-01-01 00:00:00.000001", False),
    (None,) * 5,
]
MODES = ["insert", "multi", "upsert"]


def hostile_rows(mode, texts=TEXTS):
    rows = [(i, text, text, BYTES[i % len(BYTES)], *SCALARS[i % len(SCALARS)]) for i, text in enumerate(texts)]
    if mode == "insert":
        rows.append((len(rows), None, None, bytes(range(256)) * 81920, *SCALARS[-1]))
    return rows


@pytest.fixture
def dump(tool, tmp_path):
    def cell(value):
        return None if value is None else value.hex() if isinstance(value, bytes) else str(value)

    def write(dialect, mode, rows):
        source, script = tmp_path / "rows.json", tmp_path / "dump.sql"
        cells = [[cell(value) for value in row] for row in rows]
        source.write_text(json.dumps({"table": "hostile dump", "columns": [c[:2] for c in COLUMNS], "rows": cells}))
        tool("dump_rows", dialect, mode, source, script)
        # An upsert must also find the rows that its first run made.
        return script.read_bytes() * (2 if mode == "upsert" else 1)

    return write


def quoted_names(quote):
    return [quote + column[0].replace(quote, quote * 2) + quote for column in COLUMNS]


def create_table(quote, dialect_index):
    columns = ", ".join(f"{name} {column[dialect_index]}" for name, column in zip(quoted_names(quote), COLUMNS))
    return f"CREATE TEMPORARY TABLE {quote}hostile dump{quote} ({columns});\n"


def server_setting(name):
    return os.environ.get(name) or pytest.skip("scripts/test-servers is not running")


def replay(command, script, **environment):
    """Runs the script, which ends in a SELECT, and reads its tab-separated rows. Texts and bytes come in hexadecimal."""

    def text(value):
        return bytes.fromhex(value).decode()

    readers = [int, text, text, bytes.fromhex, Decimal, int, float, str, lambda value: value in ("1", "t")]
    result = subprocess.run(command, input=script, capture_output=True, env=os.environ | environment, timeout=600)
    assert result.returncode == 0, result.stderr[:2000]
    return [
        tuple(None if value == "NULL" else read(value) for read, value in zip(readers, line.split("\t")))
        for line in result.stdout.decode().splitlines()
    ]


@pytest.mark.parametrize("mode", MODES)
def test_sqlite(dump, mode):
    rows = hostile_rows(mode, TEXTS + ["a\0b"])
    database = sqlite3.connect(":memory:")
    database.executescript(create_table('"', 2) + dump("SQLite", mode, rows).decode())
    # SQLite holds a decimal as a double.
    expected = [(*row[:4], row[4] and pytest.approx(float(row[4]), rel=1e-15), *row[5:]) for row in rows]
    assert database.execute('SELECT * FROM "hostile dump" ORDER BY id').fetchall() == expected


@pytest.mark.parametrize("mode", MODES)
def test_postgresql(dump, mode):
    command = ["psql", "-XqAt", "-F\t", "-Pnull=NULL", "-vON_ERROR_STOP=1", server_setting("MORVANE_TEST_PG_URL")]
    rows = hostile_rows(mode)
    key, short, long, blob, *rest = quoted_names('"')
    in_hex = [f"encode({value}, 'hex')" for value in (f"convert_to({short}, 'UTF8')", f"convert_to({long}, 'UTF8')", blob)]
    select = f'SELECT {", ".join([key, *in_hex, *rest])} FROM "hostile dump" ORDER BY id;'
    assert replay(command, create_table('"', 3).encode() + dump("PostgreSQL", mode, rows) + select.encode()) == rows


@pytest.mark.parametrize("mode", MODES)
def test_mariadb(dump, mode):
    command = ["mariadb", "--no-defaults", "--binary-mode", "--batch", "--skip-column-names", "--host=127.0.0.1"]
    command += ["--port=" + server_setting("MORVANE_TEST_MARIADB_PORT"), "--default-character-set=utf8mb4"]
    command += ["--max-allowed-packet=256M", "--user=morvane", "morvane"]
    rows = hostile_rows(mode, TEXTS + ["a\0b"])
    key, short, long, blob, *rest = quoted_names("`")
    select = f"SELECT {key}, hex({short}), hex({long}), hex({blob}), {', '.join(rest)} FROM `hostile dump` ORDER BY id;"
    script = create_table("`", 4).encode() + dump("MySQL", mode, rows) + select.encode()
    assert replay(command, script, MYSQL_PWD=server_setting("MORVANE_TEST_PASSWORD")) == rows
