"""The program with its main window, on the offscreen platform."""

import os
import pathlib
import re
import signal
import subprocess
import time

import pytest


def catches_sigterm(process):
    status = pathlib.Path(f"/proc/{process.pid}/status").read_text()
    return int(re.search(r"SigCgt:\s*(\w+)", status)[1], 16) >> (signal.SIGTERM - 1) & 1


@pytest.mark.parametrize("arguments", [[], ["tray"]])
def test_sigterm_saves_the_settings_with_the_demo_templates(build_dir, source_dir, tmp_path, arguments):
    environment = os.environ | {
        "QT_QPA_PLATFORM": "offscreen",
        "XDG_CONFIG_HOME": str(tmp_path),
        "MORVANE_DEMO": str(source_dir / "examples"),
    }
    process = subprocess.Popen([build_dir / "bin" / "ASAMorvane", *arguments], env=environment)
    try:
        deadline = time.monotonic() + 60
        while process.poll() is None and not catches_sigterm(process) and time.monotonic() < deadline:
            time.sleep(0.05)
        process.terminate()
        assert process.wait(60) == 0
    finally:
        process.kill()
    assert "shop.sdmpx" in (tmp_path / "morvane" / "registry.ini").read_text()
