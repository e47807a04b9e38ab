"""Finishes Windows executables and DLLs for shipping, so that the same sources give the same
bytes on any machine and signing is undone exactly:

- the export table's time stamp, which the linker fills with the time of the link even where
  the file header carries none, is set to zero;
- the file's length is made a multiple of eight (a signature table starts there) and the
  optional header's CheckSum is set, as a signing tool leaves a file once its signature is
  removed.

    pe-finish.py FILE...
"""
import struct
import sys


def rva_to_offset(data, sections, rva):
    for virtual_address, virtual_size, raw_offset, raw_size in sections:
        if virtual_address <= rva < virtual_address + max(virtual_size, raw_size):
            return raw_offset + rva - virtual_address
    raise ValueError(f"RVA {rva:#x} is in no section")


def finish(path):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError(f"{path}: not a PE file")
    section_count, = struct.unpack_from("<H", data, pe + 6)
    optional_size, = struct.unpack_from("<H", data, pe + 20)
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        raise ValueError(f"{path}: not a 64-bit PE file")
    sections = []
    for i in range(section_count):
        at = optional + optional_size + 40 * i
        virtual_size, virtual_address, raw_size, raw_offset = struct.unpack_from(
            "<IIII", data, at + 8)
        sections.append((virtual_address, virtual_size, raw_offset, raw_size))
    # Data directory 0, the export table, follows the 112 bytes of a PE32+ optional header.
    export_rva, export_size = struct.unpack_from("<II", data, optional + 112)
    if export_rva and export_size:
        # IMAGE_EXPORT_DIRECTORY: Characteristics, then TimeDateStamp.
        struct.pack_into("<I", data, rva_to_offset(data, sections, export_rva) + 4, 0)

    data += b"\0" * (-len(data) % 8)
    checksum_at = optional + 64
    struct.pack_into("<I", data, checksum_at, 0)
    total = 0
    for (word,) in struct.iter_unpack("<H", data):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    struct.pack_into("<I", data, checksum_at, (total + len(data)) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(data)


for path in sys.argv[1:]:
    finish(path)
