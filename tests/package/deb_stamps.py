"""Checks the Debian package for what would make two builds of one commit
differ: every member of the package and every entry of its two archives has
the time SOURCE_DATE_EPOCH, and the program holds neither the source nor the
build folder's path.
Usage: deb_stamps.py DEB SOURCE_DATE_EPOCH SOURCE_DIR BUILD_DIR"""
import io
import sys
import tarfile

PROGRAM = "./usr/bin/pimbrel"


def ar_members(data):
    """Name, time and content of each member of an ar archive."""
    members, at = [], 8
    while at + 60 <= len(data):
        header = data[at:at + 60]
        size = int(header[48:58])
        members.append((header[:16].decode().strip().rstrip("/"), int(header[16:28]), data[at + 60:at + 60 + size]))
        at += 60 + size + (size & 1)
    return members


def main(deb, epoch, source_dir, build_dir):
    if not epoch:
        print("FAIL: the build was configured without SOURCE_DATE_EPOCH (the Makefile sets it)")
        return 1
    epoch = int(epoch)
    failures = []
    with open(deb, "rb") as f:
        members = ar_members(f.read())
    for name, mtime, content in members:
        if mtime != epoch:
            failures.append(f"{name}: time {mtime}, want {epoch}")
        if ".tar" not in name:
            continue
        with tarfile.open(fileobj=io.BytesIO(content)) as archive:
            for entry in archive.getmembers():
                if entry.mtime != epoch:
                    failures.append(f"{name}/{entry.name}: time {entry.mtime}, want {epoch}")
                if entry.name == PROGRAM:
                    program = archive.extractfile(entry).read()
                    failures += [f"{PROGRAM} holds {p}" for p in (source_dir, build_dir) if p.encode() in program]
    if not any(name.startswith("data.tar") for name, _, _ in members):
        failures.append(f"no data archive in {deb}: {[m[0] for m in members]}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
