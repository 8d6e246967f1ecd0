"""Reads the program's windows over AT-SPI, as a screen reader would.

  atspi_reader.py tree        the dial window, the dial and its parts, one a
                              line: depth, role, name and description
  atspi_reader.py describe    the dial's description
  atspi_reader.py press NAME  runs the press action of the dial's part or
                              the help window's button named NAME
  atspi_reader.py help        every part of the help window a reader
                              reaches, one a line: depth, role, name, actions

Run with Debian's python3, which has pyatspi.
"""
import sys

import pyatspi

DIAL_NAME = "Pimbrel"


def windows():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None:
                yield window


def dial_window():
    for window in windows():
        if window.name == DIAL_NAME and any(c is not None and c.getRoleName() == "dial" for c in window):
            return window
    sys.exit("no dial window")


def dial():
    for child in dial_window():
        if child is not None and child.getRoleName() == "dial":
            return child
    sys.exit("no dial in the dial window")


def help_window():
    for window in windows():
        if window.name.startswith(DIAL_NAME + " \u2014"):
            return window
    sys.exit("no help window")


def walk(node, depth=0):
    yield depth, node
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def action_names(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def press(node):
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    for wanted in ("press", "click", "activate"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    sys.exit("%s has no press action: %s" % (node.name, names))


def main(argv):
    command = argv[1] if len(argv) > 1 else ""
    if command == "tree":
        for depth, node in walk(dial_window()):
            print("%d %s | %s | %s" % (depth, node.getRoleName(), node.name, node.description))
    elif command == "describe":
        print(dial().description)
    elif command == "press" and len(argv) == 3:
        roots = [dial_window()]
        roots += [w for w in windows() if w.name.startswith(DIAL_NAME + " \u2014")]
        for root in roots:
            for _, node in walk(root):
                if node.name == argv[2] and action_names(node):
                    press(node)
                    return
        sys.exit("nothing named %r to press" % argv[2])
    elif command == "help":
        for depth, node in walk(help_window()):
            print("%d %s | %s | %s" % (depth, node.getRoleName(), node.name, ",".join(action_names(node))))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
