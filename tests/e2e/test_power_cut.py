"""A power cut after a job, modelled by a preloaded library that keeps of each file only what the job synced."""

import contextlib
import os
import shutil
import sqlite3
import subprocess

import pytest
from job_support import *

ROWS = 20000


@pytest.fixture
def place(build_dir, tmp_path):
    place = Workplace(build_dir, tmp_path)
    place.execute("CREATE TABLE target (id INTEGER PRIMARY KEY, name VARCHAR(60))")
    place.write("rows.csv", "".join(f"{key},Row {key}\n" for key in range(1, ROWS + 1)))
    return place


def cut_folder(place):
    """The folder of what a power cut would leave. The database was closed cleanly, so it stands on the disk as it is.
    Copy it before opening another connection: closing any descriptor of a file drops the process's locks on it."""
    copies = place.folder / "cut"
    copies.mkdir()
    shutil.copy(place.folder / "test.db", copies)
    return copies


def run_synced(place, copies, kind, template):
    """Runs a job and leaves in the copies what a power cut right after its end would have left."""
    place.write("job.xml", DECLARATION + template)
    library = place.program.parent.parent / "lib" / "libsynced_copies.so"
    asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
    environment = {**os.environ, "LD_PRELOAD": str(library), "MORVANE_SYNCED_COPIES": str(copies), "ASAN_OPTIONS": asan}
    result = subprocess.run([place.program, kind, "job.xml"], cwd=place.folder, env=environment, capture_output=True,
                            text=True, timeout=300)
    assert (result.returncode, result.stderr) == (0, ""), place.read("job.log")


def rows_in(folder, table):
    with contextlib.closing(sqlite3.connect(folder / "test.db")) as stored:
        return stored.execute(f'SELECT count(*) FROM "DBA.{table}"').fetchone()[0]


@pytest.mark.parametrize("loader", ["true", "false"], ids=["bulk loader", "row statements"])
def test_an_import_that_ends_beside_another_connection_is_on_the_disk(place, loader):
    cut = cut_folder(place)
    # The other connection keeps the database open, so that the job's close is not the last and checkpoints nothing.
    with contextlib.closing(sqlite3.connect(place.folder / "test.db")) as other:
        assert other.execute('SELECT count(*) FROM "DBA.target"').fetchone()[0] == 0
        run_synced(place, cut, "import", import_template(import_item("target", "rows.csv", "id", "name"), loader=loader))
        assert other.execute('SELECT count(*) FROM "DBA.target"').fetchone()[0] == ROWS
    assert rows_in(cut, "target") == ROWS


@pytest.mark.parametrize("kind, template", [
    ("export", export_template(export_item("target", file_name="target.csv"))),
    ("sqldump", dump_template(dump_item("target", "id", "name"))),
    ("blobexport", blob_template("export", "pictures", "picture", root="out")),
])
def test_the_folder_of_a_renamed_output_is_synced(place, kind, template):
    place.succeed("import", import_template(import_item("target", "rows.csv", "id", "name")))
    place.execute("CREATE TABLE pictures (id INTEGER PRIMARY KEY, picture LONG BINARY)", "INSERT INTO pictures VALUES (1, 0x0102)")
    (place.folder / "out").mkdir()
    cut = cut_folder(place)
    run_synced(place, cut, kind, template)
    # The new names are entries of the folder, which a cut would take back unless it was synced after the renames.
    assert str(place.folder / "out") in (cut / "synced-folders").read_text().splitlines()


@pytest.mark.parametrize("error", ["ENOSPC", "EIO"])
@pytest.mark.parametrize("kind", ["blobimport", "script", "import", "bulk import"])
def test_a_job_whose_last_sync_fails_says_so(place, kind, error):
    """The disk refuses to sync the database's log, so nothing that the job committed would outlive a power cut."""
    place.execute("CREATE TABLE pictures (id INTEGER PRIMARY KEY, picture LONG BINARY)",
                  *(f"INSERT INTO pictures VALUES ({key}, NULL)" for key in range(1, 201)))
    (place.folder / "blobs").mkdir()
    for key in range(1, 201):
        (place.folder / "blobs" / f"{key}.bin").write_bytes(bytes([key]) * 100)
    inserts = "\nGO\n".join(f"INSERT INTO target VALUES ({key}, 'Row {key}')" for key in range(1, 51))
    templates = {
        "blobimport": blob_template("import", "pictures", "picture"),
        "script": import_template(before_import=inserts),
        "import": import_template(import_item("target", "rows.csv", "id", "name"), loader="false"),
        "bulk import": import_template(import_item("target", "rows.csv", "id", "name")),
    }
    place.write("job.xml", DECLARATION + templates[kind])
    library = place.program.parent.parent / "lib" / "libfailed_syncs.so"
    environment = {**os.environ, "LD_PRELOAD": str(library), "MORVANE_FAILED_SYNCS": "test.db-wal",
                   "MORVANE_FAILED_SYNC_ERROR": error, "MORVANE_FAILED_SYNCS_AFTER": "1",
                   "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))}
    # The other connection keeps the database open, so that the job's close is not the last and checkpoints nothing.
    with contextlib.closing(sqlite3.connect(place.folder / "test.db")) as other:
        other.execute('SELECT count(*) FROM "DBA.target"').fetchone()
        result = subprocess.run([place.program, command_of(kind), "job.xml"], cwd=place.folder, env=environment,
                                capture_output=True, text=True, timeout=300)
    log = place.read("job.log")
    assert result.returncode == 1 and "The commit did not reach the disk" in log, log
    assert "Error: " in log and result.stderr == ""


def command_of(kind):
    return "import" if kind in ("script", "bulk import") else kind


@pytest.mark.parametrize("kind", ["export", "sqldump"])
def test_an_output_whose_sync_fails_while_it_grows_fails_its_job(place, kind):
    """A large output is synced as it grows; the system tells of a failed write-back only once, so the job that heard
    of it fails even though the sync at the end passes, and the old file stays."""
    place.execute("CREATE TABLE wide (id INTEGER PRIMARY KEY, name LONG VARCHAR)",
                  "INSERT INTO wide SELECT row_num, REPEAT('x', 600) FROM sa_rowgenerator(1, 100000)")
    (place.folder / "out").mkdir()
    (place.folder / "out" / "wide.out").write_text("old")
    templates = {
        "export": export_template(export_item("wide", file_name="wide.out")),
        "sqldump": dump_template(dump_item("wide", "id", "name", TargetFileName="wide.out")),
    }
    place.write("job.xml", DECLARATION + templates[kind])
    library = place.program.parent.parent / "lib" / "libfailed_syncs.so"
    environment = {**os.environ, "LD_PRELOAD": str(library), "MORVANE_FAILED_SYNCS": "wide.out",
                   "MORVANE_FAILED_SYNCS_ONCE": "1",
                   "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))}
    result = subprocess.run([place.program, kind, "job.xml"], cwd=place.folder, env=environment, capture_output=True,
                            text=True, timeout=300)
    log = place.read("job.log")
    assert result.returncode == 1 and "No space left on device" in log and "wide.out" in log, log
    assert (place.folder / "out" / "wide.out").read_text() == "old"
