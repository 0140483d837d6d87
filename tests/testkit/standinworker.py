#!/usr/bin/env python3
"""A stand-in picture worker whose cost is known: it says it is ready, and for each
request says it holds it, spends the seconds given as its first argument of its own
processor time (or, with "sleep" as its second, sleeps them), and answers the picture
as one of 100 x 100 grey pixels that was read; asked for its PNG, it hands the request's
bytes back as one, as the worker hands back a PNG it keeps as it came.
"""

import os
import struct
import sys
import time

READY = struct.pack('<I', 0x54505752)
ACCEPTED = struct.pack('<I', 0x54505441)
REQUEST_HEADER = 24
SIDE = 100
ARGB32 = 5
PIXELS = bytes([0x80, 0x80, 0x80, 0xff]) * (SIDE * SIDE)


def reply(png):
    """The reply's mark, Ok, the size the picture declares, its pixels through the socket,
    and the PNG that follows them."""
    header = struct.pack('<IIiiiiiiiiiiII', 0x54505250, 0, SIDE, SIDE, SIDE, SIDE, ARGB32, SIDE * 4,
                         0, 0, 0, 0, len(png), 0)
    return header + PIXELS + png


def read_exact(length):
    data = bytearray()
    while len(data) < length:
        chunk = os.read(0, min(length - len(data), 1 << 20))
        if not chunk:
            return None
        data += chunk
    return bytes(data)


def write_all(data):
    view = memoryview(data)
    while view:
        view = view[os.write(1, view):]


def main():
    seconds = float(sys.argv[1])
    sleeps = len(sys.argv) > 2 and sys.argv[2] == 'sleep'
    write_all(READY)
    while True:
        header = read_exact(REQUEST_HEADER)
        if header is None:
            return
        (flags,) = struct.unpack_from('<I', header, 12)
        (length,) = struct.unpack_from('<Q', header, 16)
        data = read_exact(length)
        if data is None:
            return
        write_all(ACCEPTED)
        if sleeps:
            time.sleep(seconds)
        else:
            start = time.process_time()
            while time.process_time() - start < seconds:
                pass
        write_all(reply(data if flags & 2 else b''))


if __name__ == '__main__':
    main()
