"""Prints the keys the X server ($DISPLAY) holds down, by name, one line;
nothing when none is. Through libX11 itself, which every X client here has."""
import ctypes
import sys

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XQueryKeymap.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
x11.XkbKeycodeToKeysym.restype = ctypes.c_ulong
x11.XkbKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.c_int]
x11.XKeysymToString.restype = ctypes.c_char_p
x11.XKeysymToString.argtypes = [ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
keys = ctypes.create_string_buffer(32)
x11.XQueryKeymap(display, keys)
held = []
for code in range(8, 256):
    if keys.raw[code // 8] >> (code % 8) & 1:
        name = x11.XKeysymToString(x11.XkbKeycodeToKeysym(display, code, 0, 0))
        held.append(name.decode() if name else "keycode %d" % code)
print(" ".join(held))
