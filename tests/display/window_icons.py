#!/usr/bin/env python3
"""Checks the icons a window offers the desktop (_NET_WM_ICON, as read from the X
server): at 32 x 32, the program's icon exactly; at 16 x 16, the window's own icon
rather than the program's. Usage: window_icons.py WINDOW PROGRAM_ICON WINDOW_ICON"""
import subprocess
import sys


def offered(window):
    """The icons of the window's _NET_WM_ICON, by size: {(w, h): [0xAARRGGBB, ...]}."""
    text = subprocess.run(["xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON"],
                          check=True, capture_output=True, text=True).stdout
    values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()]
    icons = {}
    while len(values) >= 2:
        width, height = values[0], values[1]
        icons[(width, height)] = values[2:2 + width * height]
        values = values[2 + width * height:]
    return icons


def pixels(path, size):
    """The icon file's pixels at `size`, as (r, g, b, a) tuples."""
    raw = subprocess.run(["convert", path, "-resize", f"{size}x{size}", "-depth", "8", "rgba:-"],
                         check=True, capture_output=True).stdout
    return [tuple(raw[i:i + 4]) for i in range(0, len(raw), 4)]


def distance(icon, expected):
    """The mean difference of colour over the pixels the file draws (not masked)."""
    total = count = 0
    for argb, (r, g, b, a) in zip(icon, expected):
        if a == 0:
            continue
        total += abs((argb >> 16 & 255) - r) + abs((argb >> 8 & 255) - g) + abs((argb & 255) - b)
        count += 1
    return total / max(count, 1)


def main():
    window, program_icon, window_icon = sys.argv[1:4]
    icons = offered(window)
    print("icons offered:", ", ".join(f"{w} x {h}" for w, h in sorted(icons)))
    if (32, 32) not in icons or (16, 16) not in icons:
        sys.exit("FAIL: no 32 x 32 or no 16 x 16 icon")
    big = distance(icons[(32, 32)], pixels(program_icon, 32))
    if big != 0:
        sys.exit(f"FAIL: the 32 x 32 icon is not the program's (mean difference {big:.1f})")
    small_program = distance(icons[(16, 16)], pixels(program_icon, 16))
    small_window = distance(icons[(16, 16)], pixels(window_icon, 16))
    if small_window >= small_program:
        sys.exit(f"FAIL: the 16 x 16 icon is nearer the program's ({small_program:.1f}) "
                 f"than the window's ({small_window:.1f})")
    print(f"32 x 32: the program's icon; 16 x 16: the window's "
          f"(difference {small_window:.1f} against {small_program:.1f})")


if __name__ == "__main__":
    main()
