"""Fixtures shared by the tests that drive built programs and read their files with independent readers."""

import os
import pathlib
import subprocess

import pytest
from job_support import Workplace

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(os.environ.get("MORVANE_BUILD", ROOT / "build" / "dev"))


@pytest.fixture(autouse=True)
def private_environment(tmp_path_factory, monkeypatch):
    """No display, as under cron, and settings that are not the user's own."""
    home = tmp_path_factory.mktemp("home")
    for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
        monkeypatch.setenv(name, str(home / name))
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        monkeypatch.delenv(name, raising=False)
    monkeypatch.setenv("XDG_RUNTIME_DIR", str(home))
    monkeypatch.setenv("LC_ALL", "C.UTF-8")


@pytest.fixture(scope="session")
def source_dir():
    return ROOT


@pytest.fixture(scope="session")
def build_dir():
    return BUILD


@pytest.fixture(scope="session")
def tool():
    """Runs a program of build/*/tests and gives the completed process, with its output as text."""

    def run(name, *arguments, check=True, **options):
        command = [BUILD / "tests" / name, *map(str, arguments)]
        result = subprocess.run(command, capture_output=True, text=True, timeout=600, **options)
        assert not check or result.returncode == 0, result.stderr
        return result

    return run


@pytest.fixture(scope="session")
def samples():
    """The folder of files written by other programs, kept beside the checkout."""
    folder = pathlib.Path(os.environ.get("MORVANE_SAMPLES", ROOT.parent / "shared" / "samples"))
    if not folder.is_dir():
        pytest.skip("the folder of sample files is absent")
    return folder


@pytest.fixture(scope="session")
def convert(tmp_path_factory):
    """Has LibreOffice save a file in another format."""
    profile = tmp_path_factory.mktemp("office")

    def run(path, target):
        folder = path.parent / "converted"
        command = ["soffice", f"-env:UserInstallation={profile.as_uri()}", "--headless", "--convert-to", target]
        subprocess.run([*command, "--outdir", folder, path], check=True, capture_output=True, timeout=300)
        return folder / f"{path.stem}.{target.split(':')[0]}"

    return run


@pytest.fixture
def shop(tmp_path):
    """A workplace whose database has a parent table and a child table, with one row each."""
    place = Workplace(BUILD, tmp_path)
    place.execute(
        "CREATE TABLE parent (id INTEGER PRIMARY KEY, name NVARCHAR(20), photo LONG BINARY)",
        "CREATE TABLE child (id INTEGER PRIMARY KEY, parent_id INTEGER, FOREIGN KEY (parent_id) REFERENCES parent (id))",
        "INSERT INTO parent VALUES (1, 'Łódź', 0x00ff)",
        "INSERT INTO child VALUES (10, 1)",
    )
    return place
