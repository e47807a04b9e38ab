#!/usr/bin/env python3
"""The map of the test route in docs/testing.md, held against what scripts/test.sh runs.

    tools/route_map.py              prints the route's steps as scripts/test.sh runs them
    tools/route_map.py --check F    fails unless F's map has those steps, in that order

scripts/test.sh runs with ZELVATO_ROUTE_PLAN set, which runs nothing and writes each step as it
would start (scripts/lib.sh): once with nothing asked for, and once with each combination of the
variables that ask for more (CI asks for all). Each step of the CI route is a row of the map, in
the order the route starts them, with the variables that bring it in ("always" where none is
needed), how it runs (in the foreground, beside the others, or waiting for a step beside) and
its budget, and the tests it leaves out: the labels that the test presets it runs exclude
(CMakePresets.json), "-" where it runs no tests of CTest's. The other columns (where it runs,
what it keeps) are the map's own words.
"""
import argparse
import itertools
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
BEGIN = "<!-- route: the steps of scripts/test.sh, checked by tools/route_map.py -->"
END = "<!-- /route -->"
ASKING = ["ZELVATO_PACKAGE_TEST", "ZELVATO_DEBIAN13_TEST", "ZELVATO_WINDOWS_TEST"]
CHECKED = ["Step", "When (or CI)", "How", "Budget", "Tests left out"]


def left_out(root: pathlib.Path, command: str) -> str:
    """The labels the test presets that the command runs leave out; "-" where it runs none."""
    presets = json.loads((root / "CMakePresets.json").read_text())
    tests = {p["name"]: p for p in presets["testPresets"]}
    workflows = {p["name"]: p for p in presets["workflowPresets"]}

    def excluded(name: str) -> list[str]:
        preset = tests[name]
        label = preset.get("filter", {}).get("exclude", {}).get("label")
        if label:
            return [label]
        return excluded(preset["inherits"]) if "inherits" in preset else []

    runs = []
    for kind, name in re.findall(r"(ctest|cmake --workflow) --preset ([\w-]+)", command):
        if kind == "ctest":
            runs.append(name)
        else:
            runs += [s["name"] for s in workflows[name]["steps"] if s["type"] == "test"]
    if not runs:
        return "-"
    return ", ".join(sorted({f"`{label}`" for name in runs for label in excluded(name)})) or "none"


def plan(root: pathlib.Path, variables: dict[str, str]) -> list[tuple[str, ...]]:
    with tempfile.TemporaryDirectory() as scratch:
        out = pathlib.Path(scratch) / "plan"
        environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": scratch,
                       "ZELVATO_ROUTE_PLAN": str(out), **variables}
        subprocess.run(["bash", str(root / "scripts/test.sh")], env=environment, check=True,
                       stdout=subprocess.DEVNULL)
        return [tuple(line.split("\t")) for line in out.read_text().splitlines()]


def steps(root: pathlib.Path) -> list[list[str]]:
    """The CI route's steps: name, when, how, budget, the tests it leaves out."""
    asked: dict[str, list[tuple[str, ...]]] = {}
    for count in range(len(ASKING) + 1):
        for combination in itertools.combinations(ASKING, count):
            for name, *_ in plan(root, {v: "1" for v in combination}):
                asked.setdefault(name, []).append(combination)
    rows = []
    for name, how, budget, command in plan(root, {"CI": "true"}):
        ways = asked.get(name, [])
        fewest = [w for w in ways if not any(set(o) < set(w) for o in ways)]
        when = ("always" if () in ways else
                " or ".join(" and ".join(f"{v}=1" for v in w) for w in fewest) or "CI only")
        rows.append([name, when, how, budget, left_out(root, command)])
    return rows


def table_rows(text: str) -> list[list[str]]:
    """The map's rows (after its header and rule), each a list of its cells."""
    lines = [line for line in text.splitlines() if line.startswith("|")]
    return [[cell.strip() for cell in line.strip().strip("|").split("|")] for line in lines[2:]]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", type=pathlib.Path)
    args = parser.parse_args()
    wanted = steps(ROOT)
    if not args.check:
        for row in wanted:
            print(" | ".join(row))
        return 0
    match = re.search(re.escape(BEGIN) + r"\n(.*?)" + re.escape(END), args.check.read_text(),
                      re.S)
    if not match:
        print(f"{args.check}: no route markers", file=sys.stderr)
        return 1
    header = [cell.strip() for cell in match.group(1).splitlines()[0].strip("|").split("|")]
    if header[1:1 + len(CHECKED)] != CHECKED:
        print(f"{args.check}: the map's columns are not #, {', '.join(CHECKED)}, ...",
              file=sys.stderr)
        return 1
    have = [row[1:1 + len(CHECKED)] for row in table_rows(match.group(1))]
    numbers = [row[0] for row in table_rows(match.group(1))]
    faults = []
    if numbers != [str(n) for n in range(1, len(numbers) + 1)]:
        faults.append(f"the rows are not numbered 1 to {len(numbers)}: {', '.join(numbers)}")
    for row in wanted:
        if row[0] not in [h[0] for h in have]:
            faults.append(f"a step of the route has no row: {' | '.join(row)}")
    for row in have:
        if row[0] not in [w[0] for w in wanted]:
            faults.append(f"a row names no step of the route: {row[0]}")
    for row in have:
        for want in wanted:
            if row[0] == want[0] and row != want:
                faults.append(f"the row of \"{row[0]}\" says {' | '.join(row[1:])}; "
                              f"the route: {' | '.join(want[1:])}")
    if not faults and [h[0] for h in have] != [w[0] for w in wanted]:
        faults.append("the rows are not in the route's order: " +
                      " > ".join(w[0] for w in wanted))
    for fault in faults:
        print(f"{args.check}: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
