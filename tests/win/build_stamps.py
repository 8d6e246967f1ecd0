"""Checks the zip and its debug zip for what would make two builds of one
commit differ: every PE header's time stamp is SOURCE_DATE_EPOCH, every zip
entry carries that one time, and neither pimbrel.exe nor its debug file holds
the path of the source or the build folder.
Usage: build_stamps.py ZIP DEBUG_ZIP SOURCE_DATE_EPOCH SOURCE_DIR BUILD_DIR"""
import datetime
import struct
import sys
import zipfile

import pefile

EXTENDED_TIME = 0x5455  # "UT": modification, access and creation times


def entry_times(info):
    """The entry's DOS time (as UTC) and the Unix times of its extra fields."""
    times = {"DOS": datetime.datetime(*info.date_time, tzinfo=datetime.timezone.utc).timestamp()}
    extra = info.extra
    while len(extra) >= 4:
        kind, size = struct.unpack_from("<HH", extra)
        body = extra[4:4 + size]
        if kind == EXTENDED_TIME and body:
            flags, fields = body[0], body[1:]
            for bit, name in enumerate(("modified", "accessed", "created")):
                if flags & (1 << bit) and len(fields) >= 4:
                    (times[name],) = struct.unpack_from("<I", fields)
                    fields = fields[4:]
        extra = extra[4 + size:]
    return times


def main(zip_path, debug_zip_path, epoch, source_dir, build_dir):
    if not epoch:
        print("FAIL: the build was configured without SOURCE_DATE_EPOCH (the Makefile sets it)")
        return 1
    epoch = int(epoch)
    failures = []
    paths = [p.encode() for p in (source_dir, build_dir)]
    for path in (zip_path, debug_zip_path):
        with zipfile.ZipFile(path) as archive:
            for info in archive.infolist():
                # DOS times hold even seconds only.
                times = entry_times(info)
                wrong = {k: v for k, v in times.items() if v != (epoch & ~1 if k == "DOS" else epoch)}
                if wrong or len(times) < 2:
                    failures.append(f"{info.filename}: times {times}, want {epoch}")
                if not info.filename.lower().endswith((".exe", ".dll", ".debug")):
                    continue
                data = archive.read(info)
                stamp = pefile.PE(data=data, fast_load=True).FILE_HEADER.TimeDateStamp
                if stamp != epoch:
                    failures.append(f"{info.filename}: PE time stamp {stamp}, want {epoch}")
                if info.filename.endswith(("/pimbrel.exe", "/pimbrel.exe.debug")):
                    failures += [f"{info.filename} holds {p.decode()}" for p in paths if p in data]
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:6]))
