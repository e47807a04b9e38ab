"""What the screen-reader suites share: the accessibility bus, the program started on it with its
web hand-off noted instead of opened, the keyboard through the X server (xdotool), waiting for a
condition, and the verdict."""
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

PATIENCE = 30.0
failures = []
scratch = tempfile.mkdtemp(prefix="zelvato-reader-")
_opened = os.path.join(scratch, "opened")
# The accessibility bus on this session's bus (dbus-run-session), as a desktop session has it.
_bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])


def start_program():
    """The program, with an xdg-open of its own first on PATH, which notes each address it is
    handed instead of starting a browser; the note appears whole, by rename."""
    bin_dir = os.path.join(scratch, "bin")
    os.makedirs(bin_dir)
    with open(os.path.join(bin_dir, "xdg-open"), "w") as stub:
        stub.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >>"{_opened}.part" && '
                   f'cp "{_opened}.part" "{_opened}.new" && mv "{_opened}.new" "{_opened}"\n')
    os.chmod(os.path.join(bin_dir, "xdg-open"), 0o755)
    environment = dict(os.environ, PATH=bin_dir + ":" + os.environ["PATH"])
    return subprocess.Popen([os.environ["ZELVATO_PROGRAM"]], env=environment)


def stand_in_for_users_orca():
    """A process that Orca's own search for other Orcas (pgrep -x orca of this user) finds, as it
    would find the user's screen reader: sleep, started under the name orca."""
    name = os.path.join(scratch, "stand-in", "orca")
    os.makedirs(os.path.dirname(name))
    os.symlink(shutil.which("sleep"), name)
    stand_in = subprocess.Popen([name, "3600"])
    # Reaped the moment it ends, so that no dead process of that name stays behind for Orca to
    # wait on.
    threading.Thread(target=stand_in.wait, daemon=True).start()
    return stand_in


def opened():
    """The addresses the program has handed over so far."""
    try:
        with open(_opened) as note:
            return note.read().splitlines()
    except FileNotFoundError:
        return []


def wait_for(condition, what):
    end = time.monotonic() + PATIENCE
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    failures.append(f"gave up waiting for {what}")
    sys.exit(f"gave up waiting for {what}")


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def expect(condition, message):
    if not condition:
        failures.append(message)


def finish(*processes):
    """Ends the processes and the bus, and the run: failing if anything was missed."""
    for process in (*processes, _bus):
        if process is not None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
    shutil.rmtree(scratch, ignore_errors=True)
    for failure in failures:
        print("FAIL: " + failure)
    sys.exit(1 if failures else 0)
