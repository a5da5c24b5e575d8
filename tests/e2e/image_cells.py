#!/usr/bin/env python3
# The cells where images start in what a terminal was sent: the terminal
# replayed just far enough to know its cursor (cursor moves, text, line
# ends; strings skipped). Prints "KIND COL ROW OFFSET" (from 0) for each
# sixel image, kitty image shown (at its last chunk) and kitty delete at or
# after byte FROM.
# Usage: image_cells.py LOG FROM COLS ROWS
import re
import sys

data = open(sys.argv[1], 'rb').read()
start_from = int(sys.argv[2]) if len(sys.argv) > 2 else 0
cols, rows = int(sys.argv[3]), int(sys.argv[4])
x = y = 0
saved = (0, 0)
showing = False  # a kitty image sent to be shown, its chunks still coming
i = 0
n = len(data)
def clampxy():
    global x, y
    x = max(0, min(x, cols - 1)); y = max(0, min(y, rows - 1))
while i < n:
    b = data[i]
    if b == 0x1b and i + 1 < n:
        c = data[i + 1]
        if c == ord('['):
            j = i + 2
            while j < n and (0x30 <= data[j] <= 0x3f): j += 1
            while j < n and (0x20 <= data[j] <= 0x2f): j += 1
            if j >= n: break
            params = data[i + 2:j].decode('latin1')
            final = chr(data[j])
            priv = params.startswith('?') or params.startswith('>') or params.startswith('=')
            nums = [int(p) if p.isdigit() else 0 for p in params.lstrip('?>=').split(';')] if params else []
            p1 = nums[0] if nums and nums[0] > 0 else 1
            if not priv:
                if final in 'Hf':
                    y = (nums[0] if len(nums) > 0 and nums[0] > 0 else 1) - 1
                    x = (nums[1] if len(nums) > 1 and nums[1] > 0 else 1) - 1
                elif final == 'A': y -= p1
                elif final == 'B': y += p1
                elif final == 'C': x += p1
                elif final == 'D': x -= p1
                elif final == 'G' or final == '`': x = p1 - 1
                elif final == 'd': y = p1 - 1
                elif final == 'E': y += p1; x = 0
                elif final == 'F': y -= p1; x = 0
                elif final == 'r': x = y = 0
                clampxy()
            i = j + 1
            continue
        if c in (ord('P'), ord('_'), ord(']'), ord('^'), ord('X')):
            end = data.find(b'\x1b\\', i + 2)
            bel = data.find(b'\x07', i + 2) if c == ord(']') else -1
            if bel != -1 and (end == -1 or bel < end): end_at = bel + 1
            else: end_at = (end + 2) if end != -1 else n
            body = data[i + 2:end_at]
            if i >= start_from:
                if c == ord('P') and re.match(rb'[0-9;]*q', body):
                    print('sixel', x, y, i)
                elif c == ord('_') and body.startswith(b'G'):
                    keys = body[1:].split(b';')[0].split(b',')
                    if b'a=p' in keys: print('kitty', x, y, i)
                    elif b'a=d' in keys: print('delete', x, y, i)
                    elif b'a=T' in keys: showing = True
                    # A shown image stands where the cursor is when its
                    # last chunk comes.
                    if showing and b'm=1' not in keys:
                        print('kitty', x, y, i)
                        showing = False
            i = end_at
            continue
        if c == ord('7'): saved = (x, y)
        elif c == ord('8'): x, y = saved
        elif c == ord('M'): y -= 1
        elif c == ord('D'): y += 1
        elif c == ord('E'): y += 1; x = 0
        elif c == ord('c'): x = y = 0
        clampxy()
        i += 3 if c in b'()*+#%' else 2
        continue
    if b == 0x0d: x = 0
    elif b == 0x0a or b == 0x0b or b == 0x0c: y += 1
    elif b == 0x08: x -= 1
    elif b == 0x09: x = (x // 8 + 1) * 8
    elif b >= 0x20 and not (0x80 <= b < 0xc0):
        x += 1
        if x >= cols: x = cols - 1
    clampxy()
    i += 1
