#!/usr/bin/env python3
"""The program's layers as CMake links them, drawn from CMake's own dependency graph.

    tools/layers.py             prints the picture
    tools/layers.py --write F   puts it into F between the layers markers
    tools/layers.py --check F   fails unless F already holds exactly that picture

The program alone is configured (no tests) in a scratch folder, with `cmake --graphviz`; each
library is put on the layer above the highest one it links, and its links are listed as CMake
propagates them (public) or keeps them to itself (private).
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
BEGIN = "<!-- layers: drawn by tools/layers.py from cmake --graphviz -->"
END = "<!-- /layers -->"
PREFIX = "zelvato_"
# Every target links the warnings; the seams are the tests'.
IGNORED = ["zelvato_warnings", "zelvato_platform_seams"]


def graph() -> tuple[dict[str, str], list[tuple[str, str, bool]]]:
    with tempfile.TemporaryDirectory() as scratch:
        build = pathlib.Path(scratch)
        (build / "CMakeGraphVizOptions.cmake").write_text(
            "set(GRAPHVIZ_EXTERNAL_LIBS FALSE)\n"
            "set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)\n"
            "set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n"
            f'set(GRAPHVIZ_IGNORE_TARGETS "{";".join(IGNORED)}")\n')
        dot = build / "layers.dot"
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-DZELVATO_TESTS=OFF",
                        f"--graphviz={dot}"], check=True, stdout=subprocess.DEVNULL)
        text = dot.read_text()
    text = text.split("subgraph clusterLegend", 1)[0] + text.split("}", 1)[1]
    kinds = {node: (label, shape) for node, label, shape in re.findall(
        r'"(node\d+)" \[ label = "([^"]+)", shape = (\w+) \]', text)}
    edges = [(kinds[a][0], kinds[b][0], "dotted" not in style) for a, b, style in re.findall(
        r'"(node\d+)" -> "(node\d+)"(.*)', text)]
    names = {label: shape for label, shape in kinds.values()}
    return names, edges


def picture() -> str:
    names, edges = graph()
    links = {name: [] for name in names}
    for source, target, public in edges:
        links[source].append((target, public))
    layers: dict[str, int] = {}

    def layer(name: str) -> int:
        if name not in layers:
            layers[name] = 1 + max((layer(t) for t, _ in links[name]), default=-1)
        return layers[name]

    def short(name: str) -> str:
        return name.removeprefix(PREFIX)

    rows = [("layer", "target", "links publicly", "links privately")]
    for name in sorted(names, key=lambda n: (-layer(n), n)):
        shown = name + (" (the executable)" if names[name] == "egg" else "")
        rows.append((str(layer(name)), shown,
                     ", ".join(sorted(short(t) for t, p in links[name] if p)),
                     ", ".join(sorted(short(t) for t, p in links[name] if not p))))
    widths = [max(len(row[i]) for row in rows) for i in range(3)]
    lines = ["  ".join(cell.ljust(width) for cell, width in zip(row, widths + [0])).rstrip()
             for row in rows]
    return "\n".join(["```", *lines, "```"])


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--write", type=pathlib.Path)
    mode.add_argument("--check", type=pathlib.Path)
    args = parser.parse_args()
    drawn = picture()
    target = args.write or args.check
    if not target:
        print(drawn)
        return 0
    text = target.read_text()
    pattern = re.compile(re.escape(BEGIN) + r"\n(?:.*?\n)?" + re.escape(END), re.S)
    if not pattern.search(text):
        print(f"{target}: no layers markers", file=sys.stderr)
        return 1
    updated = pattern.sub(lambda _: f"{BEGIN}\n{drawn}\n{END}", text)
    if args.write:
        target.write_text(updated)
        return 0
    if updated != text:
        print(f"{target}'s layers are not the build's; CMake links them so:\n{drawn}\n"
              f"(tools/layers.py --write {target} puts this in)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
