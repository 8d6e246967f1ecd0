"""The icon at taskbar and panel sizes stands out from dark and light
backgrounds alike: along its outline, where it meets the panel, most pixels
differ from the panel by at least the contrast WCAG asks of graphics. At
every size it shows a timer's time left: red on its arc at half past four,
dark at half past ten, where the time has run out. Above 48 px, where the
ticks show, those gone out still stand out from a dark taskbar.
Usage: icon_contrast.py ICO PNG...   (the .ico's entries up to 48 px count)"""
import subprocess
import sys

CONVERT = "/usr/bin/convert"
IDENTIFY = "/usr/bin/identify"
SMALL_MAX = 48
WANT_ICO_SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
# Windows 11's dark and light taskbars, a black panel, a white one.
BACKGROUNDS = {"dark taskbar": (0x20, 0x20, 0x20), "black": (0, 0, 0),
               "light taskbar": (0xf3, 0xf3, 0xf3), "white": (0xff, 0xff, 0xff)}
MIN_RATIO = 3.0
MIN_SHARE = 0.9  # of the outline's pixels
# The outline is the outermost solid pixels: the softened edge outside them
# is partly panel whatever the colour.
OPAQUE = 250


def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def pixels(image):
    size = subprocess.run([IDENTIFY, "-format", "%w", image], check=True, capture_output=True, text=True).stdout
    side = int(size)
    raw = subprocess.run([CONVERT, image, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    return side, [raw[i:i + 4] for i in range(0, len(raw), 4)]


def outline(side, px):
    """Solid pixels with a 4-neighbour that is not, or on the border."""
    def opaque(x, y):
        return 0 <= x < side and 0 <= y < side and px[y * side + x][3] >= OPAQUE
    return [px[y * side + x] for y in range(side) for x in range(side)
            if opaque(x, y) and not all(opaque(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]


def over(pixel, bg):
    a = pixel[3] / 255
    return tuple(a * c + (1 - a) * b for c, b in zip(pixel[:3], bg))


def failures_of(image):
    side, px = pixels(image)
    edge = outline(side, px)
    if not edge:
        return [f"{image}: no outline"]
    failures = []
    for name, bg in BACKGROUNDS.items():
        share = sum(ratio(over(p, bg), bg) >= MIN_RATIO for p in edge) / len(edge)
        if share < MIN_SHARE:
            failures.append(f"{image} ({side} px) on {name}: {share:.0%} of its outline at {MIN_RATIO}:1")
    return failures


def red(pixel):
    r, g, b = pixel[:3]
    return r > 180 and g < 90 and b < 90


def dark(pixel):
    return max(pixel[:3]) < 60


def time_left_failures(image):
    """Red at 4:30 and dark at 10:30, halfway between the centre and the rim."""
    side, px = pixels(image)
    centre, radius = (side - 1) / 2, side * 0.31
    at = lambda dx, dy: px[round(centre + dy * radius) * side + round(centre + dx * radius)]
    half = 0.7071
    if red(at(half, half)) and dark(at(-half, -half)):
        return []
    return [f"{image} ({side} px) shows no arc of time left: {tuple(at(half, half))} at 4:30, "
            f"{tuple(at(-half, -half))} at 10:30"]


# A tick gone out, at eleven o'clock on the ring of ticks (73.8 of 162 out).
UNLIT_TICK = (-0.5, -0.866)
TICK_RADIUS = 73.8 / 162


def unlit_tick_failures(image):
    side, px = pixels(image)
    centre = (side - 1) / 2
    x, y = (round(centre + d * TICK_RADIUS * side) for d in UNLIT_TICK)
    tick = px[y * side + x]
    failures = []
    for name in ("dark taskbar", "black"):
        bg = BACKGROUNDS[name]
        if ratio(over(tick, bg), bg) < MIN_RATIO:
            failures.append(f"{image} ({side} px): a tick gone out, {tuple(tick)}, "
                            f"is {ratio(over(tick, bg), bg):.1f}:1 on {name}")
    return failures


def main(ico, pngs):
    sizes = subprocess.run([IDENTIFY, "-format", "%w\n", ico], check=True, capture_output=True, text=True)
    ico_sizes = [int(s) for s in sizes.stdout.split()]
    failures = [] if ico_sizes == WANT_ICO_SIZES else [f"{ico} holds {ico_sizes}, want {WANT_ICO_SIZES}"]
    images = [f"{ico}[{i}]" for i, s in enumerate(ico_sizes) if s <= SMALL_MAX]
    images += [p for p in pngs if int(p.rsplit("-", 1)[1].split(".")[0]) <= SMALL_MAX]
    for image in images:
        failures += failures_of(image)
    for image in [f"{ico}[{i}]" for i in range(len(ico_sizes))] + pngs:
        failures += time_left_failures(image)
    large = [f"{ico}[{i}]" for i, s in enumerate(ico_sizes) if s > SMALL_MAX]
    for image in large + [p for p in pngs if int(p.rsplit("-", 1)[1].split(".")[0]) > SMALL_MAX]:
        failures += unlit_tick_failures(image)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
