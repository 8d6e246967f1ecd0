#!/usr/bin/env python3
"""Fails when a relative link in a Markdown file under ROOT does not resolve.

Usage: check-links.py [ROOT]   (default: the project)

Every *.md under ROOT is read, except under .git and the build trees (build*
at the top). Its links, [text](target), ![alt](target), reference
definitions ([name]: target) and the src and href of HTML tags, are checked
outside code blocks and code spans; links with a scheme (https:, mailto:...)
are left alone. A target must name a file or folder inside ROOT, and a
#anchor into a Markdown file must name one of its headings as GitHub spells
their anchors. Prints FILE:LINE: TARGET: why, for each link that does not
resolve, and exits 1 if there was one.
"""

import os
import re
import sys
import unicodedata
from urllib.parse import unquote

FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})")
# A code span ends within its paragraph: never across a blank line.
CODE_SPAN = re.compile(r"(?<!`)(`+)(?!`)((?:(?!\n[ \t]*\n).)+?)(?<!`)\1(?!`)", re.S)
INLINE = re.compile(r"\]\(\s*(<[^>\n]*>|[^)\s]+)(?:\s+(?:\"[^\"]*\"|'[^']*'))?\s*\)")
REFERENCE = re.compile(r"^ {0,3}\[[^\]]+\]:\s*(<[^>\n]*>|\S+)", re.M)
HTML_ATTR = re.compile(r"<[a-zA-Z][^>]*?\s(?:src|href)\s*=\s*(?:\"([^\"]*)\"|'([^']*)')", re.S)
HTML_ID = re.compile(r"<[a-zA-Z][^>]*?\s(?:id|name)\s*=\s*(?:\"([^\"]*)\"|'([^']*)')", re.S)
ATX = re.compile(r"^ {0,3}#{1,6}(?:[ \t]+(.*?))?(?:[ \t]+#+)?[ \t]*$")
SETEXT = re.compile(r"^ {0,3}(=+|-+)[ \t]*$")
SCHEME = re.compile(r"^[a-zA-Z][a-zA-Z0-9+.-]*:")


def without_fences(text):
    """The text with fenced code blocks blanked, line breaks kept."""
    lines = text.split("\n")
    fence = None
    for i, line in enumerate(lines):
        m = FENCE.match(line)
        if fence is None and m:
            fence = m.group(1)
            lines[i] = ""
        elif fence is not None:
            if m and m.group(1)[0] == fence[0] and len(m.group(1)) >= len(fence) and not line.strip(fence[0] + " \t"):
                fence = None
            lines[i] = ""
    return "\n".join(lines)


def without_code(text):
    """The text with fenced blocks and code spans blanked, line breaks kept."""
    return CODE_SPAN.sub(lambda m: "\n" * m.group(0).count("\n"), without_fences(text))


def heading_text(raw):
    """A heading's text as GitHub renders it: link and image text kept, HTML tags dropped."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", raw)
    return re.sub(r"<[^>]+>", "", text)


def slug(text):
    """GitHub's anchor for a heading: lower case, punctuation and symbols dropped, each space a hyphen."""
    kept = []
    for ch in text.lower():
        category = unicodedata.category(ch)
        if ch in " -_" or category[0] in "LMN" or category == "Pc":
            kept.append(ch)
    return "".join(kept).replace(" ", "-")


def anchors(path, cache={}):
    """Every anchor a Markdown file offers: its headings' and its HTML ids."""
    if path in cache:
        return cache[path]
    with open(path, encoding="utf-8") as f:
        text = without_fences(f.read())
    found = set()
    seen = {}

    def add(heading):
        base = slug(heading_text(heading.strip()))
        n = seen.get(base, 0)
        seen[base] = n + 1
        found.add(base if n == 0 else f"{base}-{n}")

    lines = text.split("\n")
    for i, line in enumerate(lines):
        m = ATX.match(line)
        if m:
            add(m.group(1) or "")
        elif i > 0 and SETEXT.match(line) and lines[i - 1].strip() and not lines[i - 1].lstrip().startswith(("|", "-", "*", ">")):
            add(lines[i - 1])
    for m in HTML_ID.finditer(without_code(text)):
        found.add(m.group(1) if m.group(1) is not None else m.group(2))
    cache[path] = found
    return found


def links(text):
    """(line, target) of every link outside code."""
    text = without_code(text)
    found = []
    for pattern in (INLINE, REFERENCE):
        for m in pattern.finditer(text):
            found.append((text.count("\n", 0, m.start(1)) + 1, m.group(1)))
    for m in HTML_ATTR.finditer(text):
        group = 1 if m.group(1) is not None else 2
        found.append((text.count("\n", 0, m.start(group)) + 1, m.group(group)))
    return sorted(found)


def problem(root, source, target):
    """Why `target`, linked from the file `source`, does not resolve; None when it does."""
    if target.startswith("<") and target.endswith(">"):
        target = target[1:-1]
    if SCHEME.match(target) or target.startswith("//"):
        return None
    path, _, anchor = target.partition("#")
    path = unquote(path.partition("?")[0])
    if not path:
        resolved = source
    elif path.startswith("/"):
        resolved = os.path.normpath(os.path.join(root, path.lstrip("/")))
    else:
        resolved = os.path.normpath(os.path.join(os.path.dirname(source), path))
    if os.path.commonpath([root, resolved]) != root:
        return "outside the repository"
    # The name's case counts, as it does on GitHub, also where the file system ignores it.
    if not os.path.exists(resolved) or os.path.basename(resolved) not in os.listdir(os.path.dirname(resolved)):
        return "no such file or folder"
    if anchor and resolved.endswith(".md") and os.path.isfile(resolved):
        if unquote(anchor) not in anchors(resolved):
            return f"no heading with that anchor in {os.path.relpath(resolved, root)}"
    return None


def markdown_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d != ".git" and not (folder == root and d.startswith("build")))
        for name in sorted(files):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def main():
    root = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    broken = 0
    files = 0
    for source in markdown_files(root):
        files += 1
        with open(source, encoding="utf-8") as f:
            text = f.read()
        for line, target in links(text):
            why = problem(root, source, target)
            if why:
                broken += 1
                print(f"{os.path.relpath(source, root)}:{line}: {target}: {why}", file=sys.stderr)
    if files == 0:
        print(f"check-links: no Markdown files under {root}", file=sys.stderr)
        return 1
    if broken:
        print(f"check-links: {broken} broken link(s)", file=sys.stderr)
        return 1
    print("check-links: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
