"""Jobs that meet a full disk, a read-only folder, a vanishing database or a kill."""

import os
import pathlib
import resource
import shutil
import signal
import subprocess
import time
import types
import uuid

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


def assert_failed_with_a_reason(place, job, code=1):
    _, stderr = job.communicate(timeout=300)
    log = place.read("job.log")
    assert job.returncode == code and "Error: " in log, log
    # A sanitizer's report ends the process with 1 as well, and says so here alone.
    assert stderr == b""


def assert_the_next_run_works(place, kind, database="test.db"):
    # The program opens the database first: a reader that replays the log itself would hide a log left unread.
    counted = export_template(export_item("target", file_name="counted.csv", excluded_fields="picture"), database=database)
    place.succeed("export", counted, name="count.xml")
    exported = place.read("out/counted.csv").count("\n") - 1
    rows = place.rows("big", database)
    assert len(rows) == ROWS
    # A BLOB that was loaded at all is whole.
    pictures = place.folder / "pictures"
    assert all(picture is None or picture == (pictures / f"{key}.bin").read_bytes() for key, _, picture in rows)
    committed = [row[0] for row in place.rows("target", database)]
    assert committed == list(range(1, len(committed) + 1)) and len(committed) == exported
    place.execute("DELETE FROM target", database=database)
    place.succeed(command_of(kind), jobs(database)[kind])


@pytest.fixture
def mount():
    """Mounts a file system of its own on a folder, for as long as the test runs."""
    mounted = []

    def run(folder, options):
        folder.mkdir(exist_ok=True)
        if not shutil.which("mount"):
            pytest.skip("mount is not installed")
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


@pytest.mark.parametrize("kind", JOBS)
def test_a_file_size_limit(place, kind):
    def limit_file_size():
        resource.setrlimit(resource.RLIMIT_FSIZE, (200_000, 200_000))

    place.execute("UPDATE big SET picture = NULL" if kind == "blobimport" else "SELECT 1")
    assert_failed_with_a_reason(place, start(place, kind, preexec_fn=limit_file_size))
    assert_the_next_run_works(place, kind)


EARLIER_FILES = {"export": "big.csv", "sqldump": "big.sql"}


@pytest.mark.parametrize("kind", EXPORTS)
def test_a_full_disk_under_the_files_of_an_export(place, mount, kind):
    out = mount(place.folder / "out", "size=256k")
    earlier = {out / EARLIER_FILES[kind]: b"The file of an earlier run\r\n"} if kind in EARLIER_FILES else {}
    for path, content in earlier.items():
        path.write_bytes(content)
    assert_failed_with_a_reason(place, start(place, kind))
    if earlier:
        assert {path: path.read_bytes() for path in out.iterdir()} == earlier
    if kind == "blobexport":
        # Each BLOB's file is whole, or not there at all.
        written = {file.name: file.read_bytes() for file in out.iterdir()}
        assert written and all(content == (place.folder / "pictures" / name).read_bytes() for name, content in written.items())
    remount(out, "size=64m")
    place.succeed(command_of(kind), JOBS[kind])
    if kind == "blobexport":
        assert all((out / file.name).read_bytes() == file.read_bytes() for file in (place.folder / "pictures").iterdir())
    else:
        text = next(out.iterdir()).read_bytes()
        assert (text.count(b"\n") - 1 if kind == "export" else text.count(b"INSERT INTO")) == ROWS


def move_database(place, folder):
    """Gives the database's name in the template."""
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
    # Row statements commit in steps, and keep the steps that were done.
    assert bool(place.rows("target", database)) == (kind == "import")
    remount(disk, "size=64m")
    assert_the_next_run_works(place, kind, database)


def access_job(table):
    return export_template(export_item("big", file_name="a.mdb", data_source=table, excluded_fields="picture"), target=2)


def test_a_full_disk_spares_the_earlier_tables_of_an_access_file(place, mount):
    place.succeed("export", access_job("first"))
    before = (place.folder / "out/a.mdb").read_bytes()
    shutil.rmtree(place.folder / "out")
    out = mount(place.folder / "out", f"size={len(before) + 200_000}")
    (out / "a.mdb").write_bytes(before)
    assert_failed_with_a_reason(place, start(place, "export", access_job("second")))
    assert list(out.iterdir()) == [out / "a.mdb"] and (out / "a.mdb").read_bytes() == before
    remount(out, "size=64m")
    place.succeed("export", access_job("second"))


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


def test_a_log_that_cannot_be_created_stops_the_job_with_the_reason_on_standard_error(place, mount):
    jobs_folder = mount(place.folder / "jobs", "size=1m")
    (jobs_folder / "job.xml").write_text(JOBS["export"])
    remount(jobs_folder, "ro")
    job = subprocess.run([place.program, "export", "jobs/job.xml"], cwd=place.folder, capture_output=True, text=True)
    assert (job.returncode, job.stderr) == (1, 'Error: Cannot create file "jobs/job.log". Read-only file system\n')
    assert not (place.folder / "out").exists()


def test_a_full_disk_under_the_settings_leaves_them_as_they_were(place, mount):
    home = mount(place.folder / "home", "size=64k")
    with open(home / "filler", "wb") as filler:
        with pytest.raises(OSError):
            filler.write(bytes(128 * 1024))
    environment = {**os.environ, "XDG_CONFIG_HOME": str(home)}
    job = start(place, "export", env=environment)
    _, stderr = job.communicate(timeout=300)
    # The export itself is whole, and says why the settings stayed as they were.
    assert job.returncode == 0 and b"Cannot write the settings file" in stderr
    assert place.read("out/big.csv").count("\n") == ROWS + 1
    assert [file.name for file in (home / "morvane").iterdir()] == ["registry.ini"]
    (home / "filler").unlink()
    job = start(place, "export", env=environment)
    assert job.communicate(timeout=300)[1] == b"" and job.returncode == 0
    assert [file.name for file in (home / "morvane").iterdir()] == ["registry.ini"]
    assert (home / "morvane" / "registry.ini").stat().st_size > 0


@pytest.mark.parametrize("damage", [bytes(4096), b"[registry]\n_software\\key=Soft"], ids=["zeros", "cut short"])
def test_a_damaged_settings_file_costs_the_job_nothing(place, damage):
    settings = pathlib.Path(os.environ["XDG_CONFIG_HOME"], "morvane", "registry.ini")
    settings.parent.mkdir(parents=True, exist_ok=True)
    settings.write_bytes(damage)
    job = start(place, "export")
    assert (job.communicate(timeout=300)[1], job.returncode) == (b"", 0)
    assert place.read("out/big.csv").count("\n") == ROWS + 1
    # The settings that the job kept are whole again.
    assert settings.read_bytes().endswith(b"\n") and b"\0" not in settings.read_bytes()


@pytest.mark.parametrize("mounted", [False, True], ids=["link to /proc", "read-only mount"])
@pytest.mark.parametrize("kind", EXPORTS)
def test_a_folder_that_takes_no_files(place, mount, kind, mounted):
    # Unlike a folder without write permission, these refuse root too.
    if mounted:
        mount(place.folder / "out", "ro")
    else:
        (place.folder / "out").symlink_to("/proc/self")
    assert_failed_with_a_reason(place, start(place, kind))


@pytest.mark.parametrize("kind", IMPORTS)
def test_a_read_only_folder_under_the_database_of_an_import(place, mount, kind):
    place.execute("UPDATE big SET picture = NULL" if kind == "blobimport" else "SELECT 1")
    disk = mount(place.folder / "disk", "size=64m")
    database = move_database(place, disk)
    remount(disk, "ro")
    # A job that connects while it reads its template calls the template unreadable.
    code = 1 if kind == "blobimport" else 3
    assert_failed_with_a_reason(place, start(place, kind, jobs(database)[kind]), code)
    remount(disk, "rw")
    assert_the_next_run_works(place, kind, database)


@pytest.mark.parametrize("options", ["ro", "size=64k"])
def test_the_bulk_loader_goes_on_by_row_statements_where_its_files_find_no_room(place, mount, options):
    spool = mount(place.folder / "spool", options)
    job = start(place, "bulk import", env={**os.environ, "TMPDIR": str(spool)})
    assert job.communicate(timeout=300)[1] == b"" and job.returncode == 0
    assert [row[:2] for row in place.rows("target")] == [row[:2] for row in place.rows("big")]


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


@pytest.fixture
def server_source():
    """A table of ROWS rows in a PostgreSQL schema of its own, and a connection string that names the job's session."""
    if not os.environ.get("MORVANE_TEST_PG_ODBC"):
        pytest.skip("needs the servers of scripts/test-servers")
    schema = f"faults_{uuid.uuid4().hex}"

    def psql(*statements):
        command = ["psql", "-XqAt", "-vON_ERROR_STOP=1", os.environ["MORVANE_TEST_PG_URL"]]
        return subprocess.run(command, input=";\n".join(statements), capture_output=True, text=True, check=True).stdout

    psql(
        f"DROP SCHEMA IF EXISTS {schema} CASCADE",
        f"CREATE SCHEMA {schema}",
        f"CREATE TABLE {schema}.source AS SELECT id, 'Row number ' || id AS name FROM generate_series(1, {ROWS}) AS id",
    )
    # Fetched in blocks, so that the rows are still on their way when the session ends.
    settings = f"UseDeclareFetch=1;Fetch=100;ConnSettings={{SET application_name = '{schema}'}}"
    yield types.SimpleNamespace(odbc=f"{os.environ['MORVANE_TEST_PG_ODBC']};{settings}", schema=schema, psql=psql)
    psql(f"DROP SCHEMA {schema} CASCADE")


def test_a_source_server_that_goes_away(place, server_source):
    mapped = element("columns", *(element("column", name=name, map=name) for name in ("id", "name")))
    item = element("item", mapped, target="target", data_source=f"{server_source.schema}.source")
    template = import_template(item, loader="false", odbc=server_source.odbc)
    job = start(place, "import", template)
    stop_midway(place, job, "import")
    ended = server_source.psql(
        f"SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = '{server_source.schema}'"
    )
    assert ended.split() == ["t"]
    job.send_signal(signal.SIGCONT)
    assert_failed_with_a_reason(place, job)
    committed = [row[0] for row in place.rows("target")]
    assert 0 < len(committed) < ROWS and committed == list(range(1, len(committed) + 1))
    place.execute("DELETE FROM target")
    place.succeed("import", template)
    assert len(place.rows("target")) == ROWS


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
    place.succeed("export", access_job("first"))
    before = (place.folder / "out/a.mdb").read_bytes()
    job = start(place, "export", access_job("second"))
    while job.poll() is None and not list(place.folder.glob("out/.*.new")):
        time.sleep(0.002)
    job.kill()
    job.communicate()
    assert (place.folder / "out/a.mdb").read_bytes() == before
    place.succeed("export", access_job("second"))


@pytest.mark.parametrize("number", [signal.SIGTERM, signal.SIGINT, signal.SIGHUP], ids=lambda number: number.name)
@pytest.mark.parametrize("kind", ["export", "import"])
def test_a_signal_ends_the_job_with_its_name_in_the_log(place, kind, number):
    job = start(place, kind)
    stop_midway(place, job, kind)
    job.send_signal(number)
    job.send_signal(signal.SIGCONT)
    assert_failed_with_a_reason(place, job)
    assert f"Error: The job was ended by the signal {number.name}" in place.read("job.log")
    assert_the_next_run_works(place, kind)


def test_a_signal_before_the_job_has_its_log_is_told_too(place):
    """Settings that hold up the start, as a slow home folder would: the job waits before its log, and is ended."""
    settings = pathlib.Path(os.environ["XDG_CONFIG_HOME"]) / "morvane" / "registry.ini"
    settings.parent.mkdir(parents=True, exist_ok=True)
    settings.unlink(missing_ok=True)
    os.mkfifo(settings)
    (place.folder / "job.log").unlink(missing_ok=True)
    job = start(place, "export")
    # Opening the settings waits for a writer that never comes.
    for attempt in range(500):
        if pathlib.Path(f"/proc/{job.pid}/wchan").read_text() == "wait_for_partner":
            break
        time.sleep(0.01)
    job.send_signal(signal.SIGTERM)
    _, stderr = job.communicate(timeout=60)
    assert job.returncode == 1, f"ended by {job.returncode}"
    assert "Error: The job was ended by the signal SIGTERM" in stderr.decode()
    assert not (place.folder / "job.log").exists()


@pytest.mark.parametrize("kind", ["export", "import"])
def test_a_signal_after_the_last_line_of_the_log_is_logged_too(place, kind):
    """The job tidies up after its last line, and a signal then must not end it by the default action."""
    last = "Error count: 0" if kind == "import" else "big.csv"
    log = place.folder / "job.log"
    for attempt in range(20):
        log.unlink(missing_ok=True)
        job = start(place, kind)
        caught = False
        while job.poll() is None:
            job.send_signal(signal.SIGSTOP)
            if job.poll() is None and log.exists() and log.read_bytes().decode("utf-8-sig").rstrip().endswith(last):
                job.send_signal(signal.SIGTERM)
                caught = True
            job.send_signal(signal.SIGCONT)
            if caught:
                break
        job.communicate(timeout=300)
        if caught:
            assert job.returncode == 1, f"ended by {job.returncode}"
            assert "Error: The job was ended by the signal SIGTERM" in place.read("job.log")
            return
        place.execute("DELETE FROM target")
    pytest.skip("the job always ended before the signal could come after its last line")


@pytest.mark.parametrize("loader", ["true", "false"], ids=["bulk loader", "row statements"])
def test_imports_at_once_into_one_database_wait_for_each_other(place, loader):
    """Jobs run with blocking off, and a row that meets another job's lock waits for it instead of failing."""
    tables = [f"part{number}" for number in range(4)]
    place.execute(*(f"CREATE TABLE {table} (id INTEGER PRIMARY KEY, name VARCHAR(60))" for table in tables))
    jobs = []
    for table in tables:
        place.write(f"{table}.xml", import_template(import_item(table, "big.csv", "id", "name"), loader=loader))
        jobs.append(subprocess.Popen([place.program, "import", f"{table}.xml"], cwd=place.folder, stderr=subprocess.PIPE))
    for table, job in zip(tables, jobs):
        _, stderr = job.communicate(timeout=300)
        assert (job.returncode, stderr) == (0, b""), place.read(f"{table}.log")
        assert len(place.rows(table)) == ROWS


@pytest.mark.parametrize("kind", ["export", "sqldump"])
def test_the_next_run_removes_what_a_killed_run_staged(place, kind):
    job = start(place, kind)
    while job.poll() is None and not list(place.folder.glob("out/.*.new")):
        time.sleep(0.002)
    job.kill()
    job.communicate()
    left = list(place.folder.glob("out/.*.new"))
    assert left, "the job ended before it staged its file"
    # A folder of the same form that is not ours stays; one that names a process that has ended is ours even when
    # its run was killed before it wrote the owner file.
    (place.folder / "out/.mine.new").mkdir()
    ended = subprocess.Popen(["true"])
    ended.wait()
    unowned = place.folder / f"out/.k3x9q2.{ended.pid}.new"
    unowned.mkdir()
    log = place.succeed(kind, JOBS[kind])
    assert not (place.folder / left[0]).exists() and (place.folder / "out/.mine.new").is_dir()
    assert not unowned.exists(), log
    assert f"{left[0].name}, which an earlier run that was ended had left" in log, log
    assert sorted(path.name for path in (place.folder / "out").iterdir()) == [".mine.new", "big.csv" if kind == "export" else "big.sql"]


def test_a_blob_export_removes_the_new_files_that_a_killed_run_left(place):
    (place.folder / "out").mkdir()
    ended = subprocess.Popen(["true"])
    ended.wait()
    left = place.folder / f"out/.k3x9q2.{ended.pid}.new"
    left.write_bytes(b"cut short")
    # One of a run that is still going, and one of the same form that is not ours, stay.
    running = place.folder / f"out/.a1b2c3.{os.getpid()}.new"
    running.write_bytes(b"being written")
    (place.folder / "out/.mine.new").write_bytes(b"mine")
    log = place.succeed("blobexport", JOBS["blobexport"])
    assert not left.exists() and running.exists() and (place.folder / "out/.mine.new").exists()
    assert f"{left.name}, which an earlier run that was ended had left" in log, log


@pytest.mark.parametrize("kept", [0.5, 0], ids=["to half", "to nothing"])
@pytest.mark.parametrize("kind", ["import", "bulk import"])
def test_a_source_cut_short_while_it_is_read(place, kind, kept):
    source = place.folder / "big.csv"
    job = start(place, kind)
    stop_midway(place, job, kind)
    os.truncate(source, int(source.stat().st_size * kept))
    job.send_signal(signal.SIGCONT)
    assert_failed_with_a_reason(place, job)
    log = place.read("job.log")
    assert f"The file {source.name}" in log or str(source) in log, log
    assert "cut short while it was read" in log, log
