#!/usr/bin/env python3
"""Prints the colour of screen pixels of the X display in DISPLAY, one "r,g,b" line
for each "x,y" argument, from a single capture of the whole screen (xwd)."""
import struct
import subprocess
import sys


def main():
    dump = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True).stdout
    fields = struct.unpack(">25I", dump[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    colours = fields[19]
    if bits_per_pixel not in (24, 32):
        sys.exit(f"pixels.py: {bits_per_pixel} bits per pixel; a true-colour screen is expected")
    data = dump[header_size + 12 * colours:]
    size = bits_per_pixel // 8
    endian = "little" if byte_order == 0 else "big"

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    for point in sys.argv[1:]:
        x, y = (int(v) for v in point.split(","))
        if not (0 <= x < width and 0 <= y < height):
            print("off-screen")
            continue
        at = y * bytes_per_line + size * x
        value = int.from_bytes(data[at:at + size], endian)
        print(f"{channel(value, red_mask)},{channel(value, green_mask)},{channel(value, blue_mask)}")


if __name__ == "__main__":
    main()
