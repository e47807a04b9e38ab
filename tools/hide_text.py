#!/usr/bin/env python3
"""Prints the stored form of an identity text for src/identity/IdentityTexts.cpp.

Each character c is stored as one 32-bit signed integer whose low 16 bits are (c - addend) mod
65536; the high 16 bits are filler, since decoding reads only the low half. The filler comes from
a generator seeded with the text, so running the script again gives the same array.

    tools/hide_text.py ADDEND 'text'
"""
import random
import sys


def hide(text: str, addend: int) -> list[int]:
    units = text.encode("utf-16-le")
    rng = random.Random(f"{addend}:{text}")
    out = []
    for i in range(0, len(units), 2):
        unit = units[i] | (units[i + 1] << 8)
        low = (unit - addend) % 65536
        high = rng.randrange(-32768, 32768)
        out.append(high * 65536 + low)
    return out


def main() -> None:
    addend = int(sys.argv[1], 0)
    codes = hide(sys.argv[2], addend)
    print(f"// {len(codes)} characters, addend {addend}")
    for i in range(0, len(codes), 6):
        print("    " + ", ".join(str(c) for c in codes[i : i + 6]) + ",")


if __name__ == "__main__":
    main()
