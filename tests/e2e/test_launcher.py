"""The launcher that log-on starts."""

import shutil
import subprocess


def test_starts_its_neighbour_with_exactly_tray(build_dir, tmp_path):
    folder = tmp_path / "a folder"
    folder.mkdir()
    launcher = shutil.copy(build_dir / "bin" / "ASAMorvaneA", folder)

    def launch():
        # The neighbour inherits the pipe, so this also waits for it.
        return subprocess.run([launcher, "ignored", "too"], cwd="/", capture_output=True, text=True, check=True)

    alone = launch()
    assert (alone.stdout, alone.stderr) == ("", "")

    neighbour = folder / "ASAMorvane"
    neighbour.write_text('#!/bin/sh\necho "$# $1 $(pwd)"\n')
    neighbour.chmod(0o755)
    assert launch().stdout == f"1 tray {folder}\n"
