#!/usr/bin/env python3
"""Stands between the program and its picture worker and counts the pictures asked for.

Started as the picture worker (through a small script naming it), it starts the real
worker given as its first argument, hands every request and reply through unchanged and
appends a line to the file given as its second argument for each picture asked for.
The pixels of a reply travel in the buffer both sides share (descriptor 3), which the
real worker inherits; what follows a reply's header on the socket is read by its
length.
"""

import os
import struct
import subprocess
import sys

REQUEST_HEADER = 24
REPLY_HEADER = 56
ACCEPTED_MARK = 4


def read_exact(fd, length):
    data = bytearray()
    while len(data) < length:
        chunk = os.read(fd, min(length - len(data), 1 << 20))
        if not chunk:
            return None
        data += chunk
    return bytes(data)


def write_all(fd, data):
    view = memoryview(data)
    while view:
        view = view[os.write(fd, view):]


def main():
    real, count_file = sys.argv[1], sys.argv[2]
    try:
        os.fstat(3)
        shared = (3,)
    except OSError:
        shared = ()
    child = subprocess.Popen([real], stdin=subprocess.PIPE, stdout=subprocess.PIPE, pass_fds=shared)
    to_child = child.stdin.fileno()
    from_child = child.stdout.fileno()
    ready = read_exact(from_child, 4)
    if ready is None:
        return
    write_all(1, ready)
    while True:
        header = read_exact(0, REQUEST_HEADER)
        if header is None:
            return
        (length,) = struct.unpack_from('<Q', header, 16)
        data = read_exact(0, length)
        if data is None:
            return
        with open(count_file, 'a') as counted:
            counted.write('%d\n' % length)
        write_all(to_child, header + data)
        # The worker's mark that it holds the request whole comes before its reply.
        accepted = read_exact(from_child, ACCEPTED_MARK)
        if accepted is None:
            return
        write_all(1, accepted)
        reply = read_exact(from_child, REPLY_HEADER)
        if reply is None:
            return
        (image_height, bytes_per_line, colours, flags, png) = (
            struct.unpack_from('<i', reply, 20)[0],
            struct.unpack_from('<i', reply, 28)[0],
            struct.unpack_from('<i', reply, 40)[0],
            struct.unpack_from('<I', reply, 44)[0],
            struct.unpack_from('<I', reply, 48)[0],
        )
        following = png
        if not flags & 2 and image_height > 0:
            following += colours * 4 + bytes_per_line * image_height
        rest = read_exact(from_child, following) if following else b''
        if rest is None:
            return
        write_all(1, reply + rest)
        if flags & 1:
            return


if __name__ == '__main__':
    main()
