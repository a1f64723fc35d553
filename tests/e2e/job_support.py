"""A folder with a built-in database, and short ways to write templates for it and run them."""

import contextlib
import dataclasses
import sqlite3
import subprocess
from xml.sax.saxutils import escape, quoteattr

DECLARATION = '<?xml version="1.0" encoding="UTF-8"?>'


def element(tag, *content, **attributes):
    listed = "".join(f" {name}={quoteattr(str(value))}" for name, value in attributes.items())
    return f"<{tag}{listed}>{''.join(content)}</{tag}>"


def connection(tag, database="test.db", login="DBA"):
    return element(tag, engine_name="builtin", database=database, auto_start_database="true", login=login)


def export_template(*items, target=9, engine="", **login):
    content = [connection("connection", **login), element("items", *items), element("engine_options", engine)]
    return element("mv_export", *content, target=target, directory="out")


def export_item(name, **attributes):
    return element("item", **{"object_name": name, "file_name": f"{name}.csv", "encoding": 1, **attributes})


def import_template(*items, defaults="", send_log=0, loader="true", database="test.db", odbc="", **scripts):
    """From CSV files, or from the ODBC source whose connection string is given."""
    texts = (element(name, escape(script)) for name, script in scripts.items())
    source = element("odbc_options", element("connection_string", escape(odbc))) if odbc else ""
    return element(
        "mv_import",
        element("defaults", element("csv_options", delimiter=","), defaults, encoding=1, send_log=send_log),
        connection("connection", database),
        element("items", *items),
        element("engine_options", source, element("options", *texts)),
        source_type=8 if odbc else 4,
        use_data_loader=loader,
    )


def import_item(table, file_name, *columns, **attributes):
    mapped = (element("column", name=name, map=number) for number, name in enumerate(columns, 1))
    return element("item", element("columns", *mapped), target=table, file_name=file_name, **attributes)


def dump_template(*items, syntax="", **login):
    return element(
        "root",
        connection("ConnectionOptions", **login),
        element("Items", *items),
        element("Output", Directory="out"),
        element("data_script_options", statement_syntax=syntax),
    )


def dump_item(table, *columns, renamed=(), **attributes):
    pairs = {**{name: name for name in columns}, **dict(renamed)}.items()
    mappings = (element("Mapping", SourceFieldName=old, TargetFieldName=new, Included="true") for old, new in pairs)
    defaults = {"TargetFileName": f"{table}.sql", "TargetTableName": table, "TargetFileEncoding": 1}
    return element("Item", element("Mappings", *mappings), DataSourceName=table, **{**defaults, **attributes})


def blob_template(direction, table, column, names="%id%.bin", root="blobs", condition="", database="test.db"):
    columns = element("columns", element("column", name=column, file_name_template=names, included="true"))
    item = element("item", columns, element("filter", escape(condition)), table_name=table)
    content = [connection("connection_options", database), element("items", item, root_directory=root)]
    return element(f"mv_blobs_{direction}", *content)


@dataclasses.dataclass
class Outcome:
    code: int
    log: str
    stderr: str


class Workplace:
    def __init__(self, build_dir, folder):
        self.program = build_dir / "bin" / "ASAMorvane"
        self.folder = folder

    def start(self, *arguments):
        return subprocess.run([self.program, *arguments], cwd=self.folder, capture_output=True, text=True, timeout=300)

    def run(self, kind, template, name="job.xml"):
        self.write(name, DECLARATION + template)
        result = self.start(kind, name)
        log = (self.folder / name).with_suffix(".log").read_bytes()
        # The last line ends like the others, and the shell's prompt does not follow it on the same line.
        assert log.endswith(b"\r\n"), log[-200:]
        return Outcome(result.returncode, log[:-2].decode("utf-8-sig").replace("\r\n", "\n"), result.stderr)

    def succeed(self, kind, template, name="job.xml"):
        outcome = self.run(kind, template, name)
        assert (outcome.code, outcome.stderr) == (0, ""), outcome.log
        return outcome.log

    def execute(self, *statements, database="test.db"):
        self.succeed("import", import_template(before_import="\nGO\n".join(statements), database=database))

    def write(self, name, text):
        (self.folder / name).write_text(text)

    def read(self, name):
        return (self.folder / name).read_bytes().decode("utf-8-sig")

    def rows(self, table, database="test.db"):
        """Read past the program, straight from the database's file."""
        with contextlib.closing(sqlite3.connect(self.folder / database)) as stored:
            return stored.execute(f'SELECT * FROM "DBA.{table}" ORDER BY 1').fetchall()
