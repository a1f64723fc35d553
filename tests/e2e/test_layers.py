"""The check that keeps every library's includes to the libraries it stands on."""

import shutil
import subprocess

LAYERS = """morvane_layer(platform)
morvane_layer(core ABOVE platform)
morvane_layer(gui WIDGETS ABOVE core USES Qt6::Widgets)
"""


def check(source_dir, root=None):
    arguments = [str(source_dir / "scripts" / "check-layers")] + (["--root", str(root)] if root else [])
    return subprocess.run(arguments, capture_output=True, text=True)


def small_tree(root, include):
    for folder, layer, name in (("platform", "platform", "value"), ("core", "core", "log"), ("gui", "gui", "form")):
        (root / "src" / folder).mkdir(parents=True)
        (root / "src" / folder / "CMakeLists.txt").write_text(f"morvane_sources({layer} {name}.cpp)\n")
        (root / "src" / folder / f"{name}.h").write_text("#pragma once\n")
        (root / "src" / folder / f"{name}.cpp").write_text(f'#include "{folder}/{name}.h"\n')
    (root / "cmake").mkdir()
    (root / "cmake" / "Layers.cmake").write_text(LAYERS)
    with open(root / "src" / "core" / "log.cpp", "a") as source:
        source.write(f'#include "{include}"\n')


def test_the_tree_keeps_its_layers(source_dir):
    result = check(source_dir)
    assert result.returncode == 0, result.stderr


def test_an_include_from_below_of_a_header_above_fails(source_dir, tmp_path):
    small_tree(tmp_path / "up", "gui/form.h")
    result = check(source_dir, tmp_path / "up")
    assert result.returncode == 1
    assert "src/core/log.cpp:2: the library core includes gui/form.h of gui, which stands above it" in result.stderr

    small_tree(tmp_path / "down", "platform/value.h")
    assert check(source_dir, tmp_path / "down").returncode == 0


def test_a_file_moved_into_another_library_s_folder_fails(source_dir, tmp_path):
    # The window's source moved into core's folder: its include of the window's header now runs upward.
    small_tree(tmp_path / "moved", "platform/value.h")
    (tmp_path / "moved" / "src" / "gui" / "form.cpp").rename(tmp_path / "moved" / "src" / "core" / "form.cpp")
    result = check(source_dir, tmp_path / "moved")
    assert result.returncode == 1
    assert "src/core/form.cpp:1: the library core includes gui/form.h of gui, which stands above it" in result.stderr


def test_a_sources_line_that_names_another_library_fails(source_dir, tmp_path):
    small_tree(tmp_path / "named", "platform/value.h")
    (tmp_path / "named" / "src" / "core" / "CMakeLists.txt").write_text("morvane_sources(\n    gui log.cpp)\n")
    (tmp_path / "named" / "tests" / "gui").mkdir(parents=True)
    (tmp_path / "named" / "tests" / "gui" / "CMakeLists.txt").write_text("morvane_tests(core form_test.cpp)\n")
    result = check(source_dir, tmp_path / "named")
    assert result.returncode == 1
    assert "src/core/CMakeLists.txt:1: morvane_sources names the library gui, whose files belong in src/gui/" in result.stderr
    assert "tests/gui/CMakeLists.txt:1: morvane_tests names the library core, whose files belong in tests/core/" in result.stderr
