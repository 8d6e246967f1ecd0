"""Prints the target path of a Windows shortcut (.lnk), from its LinkInfo."""
import struct
import sys

HAS_ID_LIST = 0x1
HAS_LINK_INFO = 0x2
HEADER_SIZE = 0x4C


def target(data):
    (flags,) = struct.unpack_from("<I", data, 0x14)
    if not flags & HAS_LINK_INFO:
        raise ValueError("the shortcut has no LinkInfo")
    offset = HEADER_SIZE
    if flags & HAS_ID_LIST:
        (id_list_size,) = struct.unpack_from("<H", data, offset)
        offset += 2 + id_list_size
    header_size, _, base_offset = struct.unpack_from("<I I 4x I", data, offset + 4)
    if header_size >= 0x24:  # a Unicode path follows the ANSI one
        (unicode_offset,) = struct.unpack_from("<I", data, offset + 0x1C)
        start = offset + unicode_offset
        end = start
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[start:end].decode("utf-16-le")
    start = offset + base_offset
    return data[start:data.index(b"\0", start)].decode("mbcs" if sys.platform == "win32" else "latin-1")


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        print(target(f.read()))
