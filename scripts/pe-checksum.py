"""Finishes a Windows executable as a signing tool leaves it once its signature is removed: its
length a multiple of eight (the signature table starts there) and the optional header's
CheckSum set. Signing it and removing the signature then give back the same bytes.

    pe-checksum.py FILE
"""
import struct
import sys

path = sys.argv[1]
with open(path, "rb") as f:
    data = bytearray(f.read())
data += b"\0" * (-len(data) % 8)
checksum_at = struct.unpack_from("<I", data, 0x3C)[0] + 88  # PE signature, file header, 64 bytes
struct.pack_into("<I", data, checksum_at, 0)
total = 0
for (word,) in struct.iter_unpack("<H", data):
    total += word
    total = (total & 0xFFFF) + (total >> 16)
struct.pack_into("<I", data, checksum_at, (total + len(data)) & 0xFFFFFFFF)
with open(path, "wb") as f:
    f.write(data)
