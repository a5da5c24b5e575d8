#!/usr/bin/env python3
"""Writes the seeds of the terminal layer's fuzz targets, one folder each
under fuzz/target_seeds/: a few inputs in the layout each target reads
(see the target's source). Run it again after changing one here:

    python3 fuzz/make_target_seeds.py
"""
import os
import struct
import sys

ESC = b"\x1b"


def word(v):
    return struct.pack(">H", v & 0xFFFF)


def curses_read(is_key_code, value):
    return bytes([1 if is_key_code else 0]) + struct.pack(">I", value)


KEY_UP, KEY_F1, KEY_ENTER, KEY_BACKSPACE = 0o403, 0o411, 0o527, 0o407


def key_decoder_seed(reads, raw, named=b"", sequences=b""):
    out = bytes([len(named) // 2]) + named + bytes([0]) + sequences
    out += bytes([len(reads)]) + b"".join(curses_read(k, v) for k, v in reads)
    return out + raw


# Drawing operations of fuzz_input.h's DrawPageFrom.
def colour(c):
    return bytes([0, c])


def line(x0, y0, x1, y1):
    return bytes([1]) + b"".join(word(v + 192) for v in (x0, y0, x1, y1))


def pixel(x, y, c):
    return bytes([2]) + word(x + 192) + word(y + 192) + bytes([c])


def font(stroked, size):
    return bytes([3, (size << 1) | (1 if stroked else 0)])


def text(x, y, kam):
    return bytes([4]) + word(x + 192) + word(y + 192) + bytes([len(kam)]) + kam


def noise(x, y, row):
    return bytes([5]) + word(x + 192) + word(y + 192) + bytes([len(row)]) + row


# A little chart: axes, a curve's worth of pixels, the legend with Ý and Á
# (Kamenický 0x9D and 0x8F), a date in the stroked font.
CHART = (colour(15) + line(30, 40, 30, 320) + line(20, 180, 640, 180) +
         b"".join(pixel(30 + x, 180 - (x * 7) % 100, 10) for x in range(0, 60, 3)) +
         colour(10) + font(False, 2) + text(60, 380, b"FYZICK\x9d") +
         colour(9) + text(400, 380, b"INTELEKTU\x8fLNY") +
         colour(14) + font(True, 5) + text(26, 194, b"5.3.") +
         noise(100, 100, bytes(range(16)) * 4))


def window(cols, rows, xpixel, ypixel):
    return word(cols) + word(rows) + word(xpixel) + word(ypixel)


SEEDS = {
    "fuzz_key_decoder": {
        "chars_and_keys": key_decoder_seed(
            [(False, ord("a")), (False, 0xFD), (True, KEY_UP), (True, KEY_F1),
             (True, KEY_ENTER), (False, 0), (False, 127), (True, KEY_BACKSPACE)],
            b"q" + ESC + b"[A" + ESC + b"OP\xc3\xbd" + ESC),
        "raw_sequences": key_decoder_seed([], ESC + b"[3~x" + ESC + b"[1;5D" + ESC + ESC + b"[Z"),
        "named_extended": key_decoder_seed([(True, 0x1A0), (True, 0x1A1)], b"",
                                           named=bytes([0, 0x20, 1, 0x21])),
    },
    # A flag (after a query), then items: 0-2 a key, 3-4 a reply, 5 a
    # paste, 6 a stray end mark, 7 a pause; each reads its own bytes.
    "fuzz_input_decoder": {
        "keys_and_replies": bytes([0, 0, 5, 2, 3, 0, 4, 1, 7, 3, 8, 0, 2, 3, 1, 9, 40, 5, 3, 3, 6]),
        "paste_and_marks": bytes([1, 5, 12]) + b"ab\x01cd\x02efghij" + bytes([3, 7, 7, 6, 5]),
        "cut_late": bytes([0, 3, 0, 0, 2, 9, 0, 1, 200, 0, 1, 4, 100, 0, 0, 3, 2, 7, 50, 50]),
        # A position report and a window report cut, their rests late, a
        # key between; an old mouse report in pieces; a key's sequence cut.
        "reports_cut": bytes([2, 3, 0, 9, 0, 0, 12, 1, 0, 40, 1, 0, 2, 0, 1, 0x30, 0, 0,
                              3, 3, 0, 4, 9, 1, 1, 1, 0x45, 0, 1, 0x80, 0, 2, 5, 1, 0, 0x20]),
        "mouse_late": bytes([0, 8, 1, 0, 5, 2, 3, 0, 1, 0, 0x30, 0, 0, 1, 0, 0x20, 0, 3, 0,
                             8, 0, 10, 6, 7, 1, 1, 0, 0x10, 0, 0, 2, 0]),
        "keys_cut": bytes([2, 9, 0, 0, 3, 1, 1, 0, 0, 9, 1, 0, 2, 2, 0, 0x40, 0, 0, 0]),
    },
    "fuzz_utf8_assembler": {
        "slovak": "Žltý kôň úpel ďábelské ódy".encode(),
        "every_length": b"a\xc3\xbd\xe2\x82\xac\xf0\x9f\x98\x80",
        "broken": b"\xc3a\x80\xe2\x82b\xc0\x80\xed\xa0\x80\xf4\x90\x80\x80\xff",
    },
    "fuzz_probe_parser": {
        "sixel": b"\x00" + ESC + b"[?63;1;2;4;6;9;15;22c",
        "kitty_split": b"\x03" + ESC + b"_Gi=31;OK" + ESC + b"\\" + ESC + b"[?62;22c",
        "keys_meanwhile": b"\x05q" + ESC + b"OP" + ESC + b"[A\xc3\xbd" + ESC + b"[?1;2c",
        "kitty_error_bel": b"\x07" + ESC + b"_Gi=31;ENOENT:no\x07" + ESC + ESC + b"[?1c",
        "cut_short": b"\x02" + ESC + b"[?63;4",
        "sixel_size": b"\x04" + ESC + b"[?2;0;1000;1000S" + ESC + b"[?1;0;256S" + ESC + b"[?63;4c",
    },
    "fuzz_sixel_encoder": {
        "enlarged_twice": window(160, 50, 1600, 1000) + b"\x01" + word(2000) + word(2000) + CHART,
        "xterm_limit": window(160, 50, 1600, 1000) + b"\x01" + word(1000) + word(1000) + CHART,
        "unknown_pixels": window(80, 25, 0, 0) + b"\x00" + word(0) + word(0) + CHART,
        "shrunk": window(80, 25, 480, 325) + b"\x01" + word(320) + word(0) + CHART,
    },
    "fuzz_kitty_encoder": {
        "own_size": window(100, 30, 1000, 600) + b"\x00\x00\x00" + CHART,
        "stretched": window(80, 25, 800, 500) + b"\x01\x60\x28" + CHART,
    },
    "fuzz_cell_encoder": {
        "80x25": b"\x00" + word(79) + word(24) + CHART,
        "wide_and_low": b"\x00" + word(299) + word(2) + CHART,
        "no_rows": b"\xfe" + word(10) + word(10) + CHART,
    },
}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "target_seeds")
    for target, seeds in SEEDS.items():
        folder = os.path.join(root, target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
