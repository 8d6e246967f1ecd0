"""Prints where two builds of one file first differ: for a zip, a Debian
package and the tar archives in it, the first member that differs (its name,
time or content), down to the byte; for any other file, the first byte.
Usage: first-difference.py A B"""
import io
import sys
import tarfile
import zipfile


def first_byte(a, b):
    at = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    return f"byte {at} of {len(a)} / {len(b)}: {a[at:at + 16].hex()} / {b[at:at + 16].hex()}"


def ar_members(data):
    """The members of an ar archive (a .deb): name, header, content."""
    members, at = [], 8
    while at + 60 <= len(data):
        header = data[at:at + 60]
        size = int(header[48:58])
        members.append((header[:16].decode().strip().rstrip("/"), header, data[at + 60:at + 60 + size]))
        at += 60 + size + (size & 1)
    return members


def zip_members(data):
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return [(i.filename, repr((i.date_time, i.extra, i.external_attr)).encode(), archive.read(i))
                for i in archive.infolist()]


def tar_members(data):
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        return [(m.name, repr((m.mtime, m.mode, m.uid, m.gid, m.uname, m.gname)).encode(),
                 archive.extractfile(m).read() if m.isfile() else b"") for m in archive.getmembers()]


def members_of(name, data):
    if data.startswith(b"!<arch>\n"):
        return ar_members(data)
    if data.startswith(b"PK"):
        return zip_members(data)
    if ".tar" in name:
        return tar_members(data)
    return None


def difference(name, a, b):
    ma, mb = members_of(name, a), members_of(name, b)
    if ma is None or mb is None:
        return f"{name}: {first_byte(a, b)}"
    if [m[0] for m in ma] != [m[0] for m in mb]:
        return f"{name}: members {[m[0] for m in ma]} / {[m[0] for m in mb]}"
    for (member, head_a, body_a), (_, head_b, body_b) in zip(ma, mb):
        if body_a != body_b:
            return difference(f"{name}/{member}", body_a, body_b)
        if head_a != head_b:
            return f"{name}/{member}: header {head_a.decode(errors='replace')} / {head_b.decode(errors='replace')}"
    return f"{name}: {first_byte(a, b)}"


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as fa, open(sys.argv[2], "rb") as fb:
        print(difference(sys.argv[1].rsplit("/", 1)[-1], fa.read(), fb.read()))
