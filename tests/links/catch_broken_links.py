#!/usr/bin/env python3
# The link check passes a small tree whose links all resolve, in the forms
# that are easy to get wrong (headings with code, Korean or a repeat, links
# in code, a build tree), and fails each kind of broken link, naming the
# file, the line and the link. Usage: catch_broken_links.py CHECK
import os
import subprocess
import sys
import tempfile

check = sys.argv[1]

GOOD_README = """# Top

See [a](docs/a.md), [its phases](docs/a.md#make-test-phases),
[사용법](docs/a.md#사용법-use), [the second Twice](docs/a.md#twice-1),
[spaced](docs/with%20space.md), [the folder](docs/), [here](#top) and
[the site](https://example.com/none.md).

![picture](docs/pic.png) <img src="docs/pic.png" alt="picture">

[ref]: docs/a.md#real-heading

Inline code is not a link: `[x](docs/none.md)`.

```md
[in a fence](docs/none.md)
```
"""

DOC_A = """# Real heading

## `make test` phases

## 사용법 (Use)

## Twice

## Twice

Back to [the top](../README.md#top).
"""

# (file, line to append, the link as reported)
BREAKS = [
    ("README.md", "[gone](docs/none.md)", "docs/none.md"),
    ("README.md", "[bad anchor](docs/a.md#no-such-heading)", "docs/a.md#no-such-heading"),
    ("README.md", "[own anchor](#nowhere)", "#nowhere"),
    ("README.md", "[third Twice](docs/a.md#twice-2)", "docs/a.md#twice-2"),
    ("README.md", "![picture](docs/none.png)", "docs/none.png"),
    ("README.md", '<img src="docs/none.png" alt="x">', "docs/none.png"),
    ("README.md", "[ref2]: docs/gone.md", "docs/gone.md"),
    ("README.md", "[wrong case](docs/A.md)", "docs/A.md"),
    ("docs/a.md", "[not beside it](README.md)", "README.md"),
]


def write(root, files):
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def run(root):
    done = subprocess.run([sys.executable, check, root], capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def main():
    failures = []
    with tempfile.TemporaryDirectory() as root:
        files = {
            "README.md": GOOD_README,
            "docs/a.md": DOC_A,
            "docs/with space.md": "# Spaced\n",
            "docs/pic.png": "",
            "build-x/skipped.md": "[gone](nowhere.md)\n",
        }
        write(root, files)
        status, output = run(root)
        if status != 0:
            print(f"FAIL: a tree whose links resolve did not pass:\n{output}", file=sys.stderr)
            return 1
        for name, line, link in BREAKS:
            text = files[name] + "\n" + line + "\n"
            write(root, {**files, name: text})
            status, output = run(root)
            where = f"{name}:{text.count(chr(10))}: {link}:"
            if status == 0 or where not in output:
                failures.append(f"{line!r} in {name}: expected a failure naming {where!r}, got {status}:\n{output}")
        write(root, files)
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    if failures:
        return 1
    print("catch_broken_links: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
