"""Jobs that meet a full disk, a read-only folder, a vanishing database or a kill."""

import os
import pathlib
import resource
import shutil
import signal
import subprocess
import time

import pytest
from job_support import *

ROWS = 20000
EXPORTS = ["export", "sqldump", "blobexport"]
IMPORTS = ["import", "bulk import", "blobimport"]


def jobs(database="test.db"):
    return {
        "export": export_template(export_item("big", excluded_fields="picture"), database=database),
        "sqldump": dump_template(dump_item("big", "id", "name"), database=database),
        "import": import_template(import_item("target", "big.csv", "id", "name"), loader="false", database=database),
        "bulk import": import_template(import_item("target", "big.csv", "id", "name"), database=database),
        "blobexport": blob_template("export", "big", "picture", root="out", condition="id <= 2000", database=database),
        "blobimport": blob_template("import", "big", "picture", root="pictures", condition="id <= 2000", database=database),
    }


JOBS = jobs()


@pytest.fixture(scope="module")
def prepared(build_dir, tmp_path_factory):
    place = Workplace(build_dir, tmp_path_factory.mktemp("prepared"))
    place.write("big.csv", "".join(f"{key},Row number {key} of a table that takes a while\n" for key in range(1, ROWS + 1)))
    (place.folder / "pictures").mkdir()
    for key in range(1, 2001):
        (place.folder / "pictures" / f"{key}.bin").write_bytes(os.urandom(300_000 if key == 1000 else 300))
    return place


@pytest.fixture
def place(prepared, build_dir, tmp_path):
    if not (prepared.folder / "test.db").exists():
        columns = "(id INTEGER PRIMARY KEY, name VARCHAR(60), picture LONG BINARY)"
        prepared.execute(f"CREATE TABLE big {columns}", f"CREATE TABLE target {columns}")
        prepared.succeed("import", import_template(import_item("big", "big.csv", "id", "name")))
        prepared.succeed("blobimport", JOBS["blobimport"])
    return Workplace(build_dir, shutil.copytree(prepared.folder, tmp_path / "place"))


def command_of(kind):
    return kind.removeprefix("bulk ")


def start(place, kind, template=None, **options):
    place.write("job.xml", template or JOBS[kind])
    command = [place.program, command_of(kind), "job.xml"]
    return subprocess.Popen(command, cwd=place.folder, stderr=subprocess.PIPE, **options)


def stop_midway(place, job, kind):
    """Lets the job go on in short steps until it has written something, and leaves it stopped there."""

    def has_begun():
        if kind.endswith("import"):
            return any(file.stat().st_size > 200_000 for file in place.folder.glob("test.db-wal"))
        return any(file.stat().st_size > 0 for file in place.folder.glob("out/*"))

    while True:
        job.send_signal(signal.SIGSTOP)
        assert job.poll() is None, "the job ended before it could be disturbed"
        if has_begun():
            return
        job.send_signal(signal.SIGCONT)
        time.sleep(0.002)


def assert_failed_with_a_reason(place, job):
    job.communicate(timeout=300)
    log = place.read("job.log")
    assert job.returncode == 1 and "Error: " in log, log


def assert_the_next_run_works(place, kind, database="test.db"):
    assert len(place.rows("big", database)) == ROWS
    committed = [row[0] for row in place.rows("target", database)]
    assert committed == list(range(1, len(committed) + 1))
    place.execute("DELETE FROM target", database=database)
    place.succeed(command_of(kind), jobs(database)[kind])


@pytest.mark.parametrize("kind", JOBS)
def test_a_full_disk(place, kind):
    def limit_file_size():
        resource.setrlimit(resource.RLIMIT_FSIZE, (200_000, 200_000))

    place.execute("UPDATE big SET picture = NULL" if kind == "blobimport" else "SELECT 1")
    assert_failed_with_a_reason(place, start(place, kind, preexec_fn=limit_file_size))
    assert_the_next_run_works(place, kind)


@pytest.mark.parametrize("kind", EXPORTS)
def test_a_folder_that_takes_no_files(place, kind):
    # Unlike a folder without write permission, this one refuses root too.
    (place.folder / "out").symlink_to("/proc/self")
    assert_failed_with_a_reason(place, start(place, kind))


@pytest.mark.parametrize("kind", JOBS)
def test_a_database_that_goes_away(place, kind):
    place.execute("UPDATE big SET picture = NULL" if kind == "blobimport" else "SELECT 1")
    job = start(place, kind)
    stop_midway(place, job, kind)
    os.truncate(place.folder / "test.db", 0)
    for file in place.folder.glob("test.db*"):
        file.unlink()
    job.send_signal(signal.SIGCONT)
    assert_failed_with_a_reason(place, job)


@pytest.mark.parametrize("kind", JOBS)
def test_a_kill(place, kind):
    place.execute("UPDATE big SET picture = NULL" if kind == "blobimport" else "SELECT 1")
    settings = pathlib.Path(os.environ["XDG_CONFIG_HOME"], "morvane", "registry.ini")
    before = settings.read_bytes()
    job = start(place, kind)
    stop_midway(place, job, kind)
    job.kill()
    job.communicate()
    assert settings.read_bytes() == before
    assert place.read("job.xml") == JOBS[kind]
    assert_the_next_run_works(place, kind)


def test_a_kill_spares_the_earlier_tables_of_an_access_file(place):
    def access_job(table):
        return export_template(export_item("big", file_name="a.mdb", data_source=table, excluded_fields="picture"), target=2)

    place.succeed("export", access_job("first"))
    before = (place.folder / "out/a.mdb").read_bytes()
    job = start(place, "export", access_job("second"))
    while job.poll() is None and not list(place.folder.glob("out/.*.new")):
        time.sleep(0.002)
    job.kill()
    job.communicate()
    assert (place.folder / "out/a.mdb").read_bytes() == before
    place.succeed("export", access_job("second"))


@pytest.fixture
def mount():
    """Mounts a file system of its own on a folder, for as long as the test runs."""
    mounted = []

    def run(folder, options):
        folder.mkdir(exist_ok=True)
        command = ["mount", "-t", "tmpfs", "-o", options, "tmpfs", folder]
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            pytest.skip(f"mounting a file system is not allowed here: {result.stderr.strip()}")
        mounted.append(folder)
        return folder

    yield run
    for folder in reversed(mounted):
        subprocess.run(["umount", "--lazy", folder], check=True)


def remount(folder, options):
    subprocess.run(["mount", "-o", f"remount,{options}", folder], check=True)


@pytest.mark.parametrize("kind", EXPORTS)
def test_a_full_disk_under_the_files_of_an_export(place, mount, kind):
    out = mount(place.folder / "out", "size=256k")
    assert_failed_with_a_reason(place, start(place, kind))
    remount(out, "size=64m")
    place.succeed(command_of(kind), JOBS[kind])


def move_database(place, folder):
    for file in place.folder.glob("test.db*"):
        shutil.move(file, folder)
    return f"{folder.name}/test.db"


@pytest.mark.parametrize("kind", IMPORTS)
def test_a_full_disk_under_the_database_of_an_import(place, mount, kind):
    place.execute("UPDATE big SET picture = NULL" if kind == "blobimport" else "SELECT 1")
    size = sum(file.stat().st_size for file in place.folder.glob("test.db*"))
    disk = mount(place.folder / "disk", f"size={size + 300_000}")
    database = move_database(place, disk)
    assert_failed_with_a_reason(place, start(place, kind, jobs(database)[kind]))
    remount(disk, "size=64m")
    assert_the_next_run_works(place, kind, database)


def test_a_log_that_fails_midway_leaves_the_reason_on_standard_error(place, mount):
    mount(place.folder / "out", "size=256k")
    # The reader of this pipe goes away while the export fills the disk, so the error cannot reach the log.
    (place.folder / "job.log").unlink()
    os.mkfifo(place.folder / "job.log")
    job = start(place, "export")
    with open(place.folder / "job.log", "rb", buffering=0) as log:
        text = b""
        while b"Exporting from" not in text:
            text += log.read(4096)
        job.send_signal(signal.SIGSTOP)
        os.set_blocking(log.fileno(), False)
        text += log.read(4096) or b""
    assert b"Error" not in text
    job.send_signal(signal.SIGCONT)
    _, stderr = job.communicate(timeout=300)
    assert (job.returncode, stderr.decode().splitlines()) == (
        1,
        ['Error: Cannot write file "out/big.csv". No space left on device', 'Error: Cannot write file "job.log". Broken pipe'],
    )
