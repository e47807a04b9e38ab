#!/usr/bin/env python3
"""What a route left on the machine: its processes still running, and the mounts it changed.

    leftovers.py check FILE ID     names each process of the route ID still running, and each
                                   mount made or gone since FILE, a copy of /proc/self/mountinfo
                                   from the route's start; fails if there is any. The
                                   route's processes carry ZELVATO_ROUTE_ID=ID in their
                                   environment (scripts/lib.sh hands it to every step, and the
                                   tests' own environments keep it).
    leftovers.py end ID            ends the route's processes that are still running

A process of the route may be ending as the check starts (a Wine server lingers a few seconds
after its last program, a window manager after its display): the check waits for them, up to
ZELVATO_LEFTOVER_PATIENCE seconds (30 unless told), before it names them.

Another route running beside this one (another clone's test command) has mounts of its own,
in folders that carry its route's ID (zelvato-root.ID.*, zelvato-fresh.ID.*): those are not
this route's, made or gone.
"""
import os
import re
import signal
import sys
import time

MARK = "ZELVATO_ROUTE_ID"
ROUTE_FOLDER = re.compile(r"/zelvato-(?:root|fresh)\.([^./]+)\.")


def mounts(mountinfo: str = "/proc/self/mountinfo") -> set[str]:
    """The mount points that a mountinfo file lists (its fifth field, unescaped)."""
    with open(mountinfo, encoding="utf-8", errors="replace") as info:
        points = [line.split()[4] for line in info if line.strip()]
    return {re.sub(r"\\([0-7]{3})", lambda m: chr(int(m.group(1), 8)), p) for p in points}


def ancestors() -> set[int]:
    """This process and every one it runs under: the route's own shell among them."""
    found, pid = set(), os.getpid()
    while pid > 1 and pid not in found:
        found.add(pid)
        try:
            with open(f"/proc/{pid}/stat", encoding="utf-8", errors="replace") as stat:
                pid = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            break
    return found


def route_processes(route: str) -> list[tuple[int, str]]:
    """The processes carrying the route's mark, but this check and what it runs under."""
    mine = ancestors()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) in mine:
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                variables = environ.read().split(b"\0")
            if f"{MARK}={route}".encode() not in variables:
                continue
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                command = cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
            with open(f"/proc/{entry}/stat", encoding="utf-8", errors="replace") as stat:
                state = stat.read().rsplit(")", 1)[1].split()[0]
        except OSError:
            continue  # gone meanwhile, or another user's
        if state != "Z":  # a zombie is only waiting for its parent to read its end
            found.append((int(entry), command or f"[{entry}]"))
    return sorted(found)


def others(point: str, route: str) -> bool:
    """Whether the mount point lies in another route's folder."""
    match = ROUTE_FOLDER.search(point)
    return bool(match) and match.group(1) != route


def check(snapshot: str, route: str) -> int:
    patience = float(os.environ.get("ZELVATO_LEFTOVER_PATIENCE", "30"))
    deadline = time.monotonic() + patience
    while (left := route_processes(route)) and time.monotonic() < deadline:
        time.sleep(0.2)
    before = mounts(snapshot)
    now = mounts()
    made = sorted(p for p in now - before if not others(p, route))
    gone = sorted(p for p in before - now if not others(p, route))
    for pid, command in left:
        print(f"left running: process {pid}: {command}")
    for point in made:
        print(f"left mounted: {point}")
    for point in gone:
        print(f"unmounted, and mounted before the route: {point}")
    if left or made or gone:
        return 1
    print("the machine is as the route found it: no process of the route runs, no mount changed")
    return 0


def end(route: str) -> int:
    for signum in (signal.SIGTERM, signal.SIGKILL):
        for pid, _ in route_processes(route):
            try:
                os.kill(pid, signum)
            except OSError:
                pass
        deadline = time.monotonic() + 5
        while route_processes(route) and time.monotonic() < deadline:
            time.sleep(0.2)
    return 0


def main() -> int:
    args = sys.argv[1:]
    if len(args) == 3 and args[0] == "check":
        return check(args[1], args[2])
    if len(args) == 2 and args[0] == "end":
        return end(args[1])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
