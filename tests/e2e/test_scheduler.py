"""The application's own schedule, shared by the agent and a window."""

import datetime
import os
import pathlib
import shutil
import struct
import subprocess
import time

from job_support import DECLARATION, export_item, export_template

TASKS_KEY = r"_software\_brenlow%2520group\_morvane\_asa\_schedtasks"


def stored_days(days):
    return "binary, " + struct.pack("<d", days).hex()


def schedule_export_for_now(settings, template):
    days, time_of_day = divmod((datetime.datetime.now() - datetime.datetime(1899, 12, 30)) / datetime.timedelta(1), 1)
    values = {
        "TaskIndex": "integer, 2",
        "Template": f"text, {template}",
        "StartDate": stored_days(days),
        "ExecTime": stored_days(time_of_day),
        "DoRepeat": "integer, 0",
    }
    lines = ["[registry]", rf"{TASKS_KEY}\key=SchedTasks", rf"{TASKS_KEY}\_0\key=0"]
    lines += [rf"{TASKS_KEY}\_0\value.{name.lower()}=0, {name}, {value}" for name, value in values.items()]
    settings.parent.mkdir(parents=True, exist_ok=True)
    settings.write_text("\n".join(lines) + "\n")


def wait_until(condition):
    deadline = time.monotonic() + 120
    while not condition():
        assert time.monotonic() < deadline
        time.sleep(0.2)


def test_two_processes_start_a_due_export_once(shop):
    # A task starts the program of this name beside the running one, so a script in its place counts the starts.
    program = shutil.copy(shop.program, shop.folder / "real")
    shop.write("ASAMorvane", '#!/bin/sh\necho "$1" >> starts\nexec ./real "$@"\n')
    (shop.folder / "ASAMorvane").chmod(0o755)
    shop.write("nightly.extx", DECLARATION + export_template(export_item("parent")))
    settings = pathlib.Path(os.environ["XDG_CONFIG_HOME"]) / "morvane" / "registry.ini"
    schedule_export_for_now(settings, shop.folder / "nightly.extx")

    environment = os.environ | {"QT_QPA_PLATFORM": "offscreen"}
    processes = [subprocess.Popen([program, *arguments], env=environment) for arguments in (["tray"], [])]
    try:
        # The outcome is stored one look after the start, and by then the other process has looked too.
        wait_until(lambda: (shop.folder / "starts").exists())
        wait_until(lambda: "LastResult, integer, 0" in settings.read_text())
        for process in processes:
            process.terminate()
            assert process.wait(60) == 0
    finally:
        for process in processes:
            process.kill()

    assert shop.read("starts") == "export\n"
    assert "Łódź" in shop.read("out/parent.csv")
    assert "LastResult, integer, 0" in settings.read_text(), "closing overwrote the task"
