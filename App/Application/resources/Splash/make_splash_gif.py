#!/usr/bin/env python3
"""Writes splash.gif: the 800 x 200 start-up animation (a row of dots pulsing left to right).

Run it from this folder after changing the drawing; the GIF is committed, not built.
"""
import struct

WIDTH, HEIGHT, FRAMES, DELAY_CS = 800, 200, 8, 12
PALETTE = [(0x1E, 0x24, 0x30), (0x3A, 0x44, 0x58), (0x4F, 0xA3, 0xE0), (0xF2, 0xF4, 0xF8)]
DOTS, DOT_RADIUS, DOT_Y = 8, 9, 150


def frame_pixels(frame):
    rows = []
    lit = frame % DOTS
    spacing = WIDTH // (DOTS + 1)
    for y in range(HEIGHT):
        row = bytearray(WIDTH)  # colour 0: background
        if 60 <= y < 64:
            row[200:600] = bytes([3]) * 400  # the title rule
        if abs(y - DOT_Y) <= DOT_RADIUS:
            dy = y - DOT_Y
            for dot in range(DOTS):
                cx = spacing * (dot + 1)
                colour = 2 if dot == lit else 1
                for x in range(cx - DOT_RADIUS, cx + DOT_RADIUS + 1):
                    if (x - cx) ** 2 + dy * dy <= DOT_RADIUS * DOT_RADIUS:
                        row[x] = colour
        rows.append(bytes(row))
    return b"".join(rows)


def lzw(pixels, min_code_size):
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = {bytes([i]): i for i in range(clear)}
    next_code, size = end + 1, min_code_size + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    prefix = b""
    for value in pixels:
        candidate = prefix + bytes([value])
        if candidate in table:
            prefix = candidate
            continue
        emit(table[prefix])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {bytes([i]): i for i in range(clear)}
            next_code, size = end + 1, min_code_size + 1
        prefix = bytes([value])
    emit(table[prefix])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def sub_blocks(data):
    return b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255)) + b"\0"


def main():
    gif = bytearray(b"GIF89a")
    gif += struct.pack("<HHBBB", WIDTH, HEIGHT, 0xF1, 0, 0)  # global table of 4 colours
    gif += b"".join(bytes(c) for c in PALETTE)
    gif += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop forever
    for frame in range(FRAMES):
        gif += b"\x21\xF9\x04\x04" + struct.pack("<H", DELAY_CS) + b"\x00\x00"
        gif += b"\x2C" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
        gif += b"\x02" + sub_blocks(lzw(frame_pixels(frame), 2))
    gif += b"\x3B"
    with open("splash.gif", "wb") as file:
        file.write(gif)


if __name__ == "__main__":
    main()
