"""The program's arguments, exit codes and logs, with no display."""

import datetime
import subprocess

import pytest
from job_support import *

PARENT = export_item("parent")
GOOD_ROWS = import_item("parent", "good.csv", "id", "name")

FAILURES = {
    "export: table gone": ("export", export_template(export_item("gone"), PARENT), 1, "gone does not exist"),
    "export: query gone": ("export", export_template(element("item", query_name="q")), 1, "q does not exist"),
    "export: no column": ("export", export_template(export_item("child", excluded_fields="id,PARENT_ID")), 1, "No column"),
    "export: unwritable file": ("export", export_template(export_item("child", file_name="/dev/full")), 1, "/dev/full"),
    "export: bad login": ("export", export_template(PARENT, login="nobody"), 3, "password"),
    "export: truncated": ("export", export_template(PARENT)[:-20], 3, "Invalid XML"),
    "export: another kind": ("export", import_template(), 3, "another kind"),
    "export: no items": ("export", element("mv_export", connection("connection")), 3, "no items"),
    "import: table gone": ("import", import_template(import_item("gone", "good.csv"), GOOD_ROWS), 1, "gone does not"),
    "import: script": ("import", import_template(after_import="DELETE FROM nowhere"), 1, "nowhere"),
    "import: table script": ("import", import_template(GOOD_ROWS, before_import_each_table="DROP VIEW v"), 1, "v"),
    "import: emptying": ("import", import_template(import_item("parent", "good.csv", "id", empty_target="true")), 1, ""),
    "import: first file of a mask": ("import", import_template(import_item("parent", "*d.csv", "id")), 1, '"x"'),
    "import: no file": ("import", import_template(import_item("parent", "none.csv", "id")), 1, "Source file does not"),
    "import: no map": ("import", import_template(import_item("parent", "good.csv")), 1, "Column map is not"),
    "dump: table gone": ("sqldump", dump_template(dump_item("gone", "id")), 1, "gone does not exist"),
    "dump: no column": ("sqldump", dump_template(dump_item("parent", "other")), 1, "parent has no column other"),
    "dump: bad login": ("sqldump", dump_template(login="nobody"), 1, "password"),
    "dump: another kind": ("sqldump", export_template(), 3, "another kind"),
    "blobs: table gone": ("blobexport", blob_template("export", "gone", "photo"), 1, "gone"),
    "blobs: column gone": ("blobexport", blob_template("export", "parent", "scan"), 1, "no BLOB column scan"),
    "blobs: blank name": ("blobexport", blob_template("export", "parent", "photo", " "), 1, "must not be empty"),
    "blobs: no directory": ("blobimport", blob_template("import", "parent", "photo"), 1, "blobs does not exist"),
    "blobs: other direction": ("blobimport", blob_template("export", "parent", "photo"), 3, "another kind"),
}


@pytest.mark.parametrize("case", FAILURES)
def test_a_failed_job_says_why_and_never_ends_with_zero(shop, case):
    kind, template, code, reason = FAILURES[case]
    shop.write("good.csv", "2,two\n")
    shop.write("bad.csv", "x,three\n")
    outcome = shop.run(kind, template)
    assert outcome.code == code, outcome.log
    assert any("Error: " in line and reason in line for line in outcome.log.splitlines()), outcome.log
    if kind != "import":
        assert "Completed" not in outcome.log and "Finished" not in outcome.log


def test_the_other_items_run_when_one_is_gone(shop):
    shop.write("good.csv", "2,two\n")
    assert shop.run(*FAILURES["import: table gone"][:2]).code == 1
    assert shop.run(*FAILURES["export: table gone"][:2]).code == 1
    assert "two" in shop.read("out/parent.csv")


def test_a_missing_template_and_a_log_that_cannot_be_written(shop):
    assert shop.start("export", "none.extx").returncode == 3
    assert "Error: Template file none.extx does not exist" in shop.read("none.log")

    shop.write("job.extx", export_template(PARENT))
    for log in ("no/such/folder.log", "job.extx"):
        result = shop.start("export", "job.extx", log)
        assert result.returncode == 1 and log in result.stderr
    assert shop.read("job.extx") == export_template(PARENT)
    assert not (shop.folder / "out").exists()


def test_log_names_and_a_display_that_is_gone(shop, monkeypatch):
    monkeypatch.setenv("DISPLAY", ":987")
    shop.write("job", element("any_root", connection("connection"), element("items")))
    assert shop.start("EXPORT", "", "job", "").returncode == 0
    assert "Reading template file job" in shop.read("job.log")
    assert shop.start("export", "job", "run_%ts:yyyy%%user%.log").returncode == 0
    assert (shop.folder / f"run_{datetime.date.today().year}.log").exists()


def test_a_display_that_cannot_be_opened_leaves_the_console_quiet(shop, monkeypatch, tmp_path):
    # Without a runtime folder, opening a platform warns about it; the job's own output must stay clean.
    monkeypatch.setenv("DISPLAY", ":987")
    monkeypatch.delenv("XDG_RUNTIME_DIR", raising=False)
    monkeypatch.setenv("TMPDIR", str(tmp_path))
    shop.write("job", element("any_root", connection("connection"), element("items")))
    result = shop.start("export", "job")
    assert (result.returncode, result.stderr) == (0, "")


@pytest.mark.parametrize("arguments", [[], ["export"], ["tray", "x"], ["copy", "a"], ["export", "a", "b", "c"]])
def test_usage(build_dir, tmp_path, arguments):
    result = Workplace(build_dir, tmp_path).start(*arguments)
    assert result.returncode == 0
    assert "ASAMorvane <wizard_type> <template_file_name> [<log_file_name>]" in result.stdout
    assert "(import | export | sqldump | blobimport | blobexport)" in result.stdout


def test_the_demo_runs_twice_in_an_awkward_folder(source_dir, build_dir, tmp_path):
    folder = tmp_path / "Tee & Käse"
    for _ in range(2):
        subprocess.run([source_dir / "scripts" / "demo", build_dir / "bin" / "ASAMorvane", folder], check=True)
    assert '1004,"森田 葵",2025-03-08 07:02:19,76.50' in (folder / "output/export/order_totals.csv").read_text()
    assert "O''Rourke" in (folder / "output/dump/customers.sql").read_text()
    for picture in (source_dir / "examples" / "pictures").iterdir():
        assert (folder / "output/pictures" / picture.name).read_bytes() == picture.read_bytes()
