"""The example templates, read and saved again, give the bytes that saving gave when their storage was last changed
on purpose: a change to how a key is stored shows here first."""

import pathlib
import shutil
import subprocess

import pytest
from job_support import Workplace

KINDS = {"shop.extx": "export", "shop.imtx": "import", "shop.sdmpx": "dump", "shop.bex": "blob_export",
         "shop.bim": "blob_import"}
RESAVED = pathlib.Path(__file__).parent / "resaved"


@pytest.fixture(scope="module")
def demo(build_dir, source_dir, tmp_path_factory):
    """A folder with the examples and the shop's database, where the templates' relative names point."""
    folder = tmp_path_factory.mktemp("demo")
    place = Workplace(build_dir, folder)
    place.execute((source_dir / "examples" / "shop.sql").read_text(), database="demo.db")
    for name in KINDS:
        shutil.copy(source_dir / "examples" / name, folder / name)
    return folder


@pytest.mark.parametrize("name", KINDS)
def test_an_example_template_saves_as_before_and_reads_back_the_same(build_dir, demo, name):
    def resave(source, target):
        command = [build_dir / "tests" / "resave_template", KINDS[name], source, target]
        result = subprocess.run(command, cwd=demo, capture_output=True, text=True, timeout=300)
        assert result.returncode == 0, result.stderr

    resave(name, "once." + name)
    resave("once." + name, "twice." + name)
    once = (demo / ("once." + name)).read_bytes()
    # An import item keeps its file's absolute name, which lies in this run's folder.
    assert once.replace(bytes(demo), b"{folder}") == (RESAVED / name).read_bytes()
    assert (demo / ("twice." + name)).read_bytes() == once
