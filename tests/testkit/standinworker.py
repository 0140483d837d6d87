#!/usr/bin/env python3
"""A stand-in picture worker whose cost is known: it says it is ready, and for each
request says it holds it, spends the seconds given as its first argument of its own
processor time (or, with "sleep" as its second, sleeps them), and answers the picture
as one of 100 x 100 pixels that was read, without its pixels.
"""

import os
import struct
import sys
import time

READY = struct.pack('<I', 0x54505752)
ACCEPTED = struct.pack('<I', 0x54505441)
# The reply's mark, Ok, the size the picture declares; no pixels, no PNG.
REPLY = struct.pack('<IIii', 0x54505250, 0, 100, 100) + bytes(40)
REQUEST_HEADER = 24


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
        (length,) = struct.unpack_from('<Q', header, 16)
        if read_exact(length) is None:
            return
        write_all(ACCEPTED)
        if sleeps:
            time.sleep(seconds)
        else:
            start = time.process_time()
            while time.process_time() - start < seconds:
                pass
        write_all(REPLY)


if __name__ == '__main__':
    main()
