#!/usr/bin/env python3
"""What a Windows program's PE headers say, and the digest of its code.

    pe_image.py digests OUT FOLDER   writes OUT: one "DIGEST  NAME" line for each
                                     .exe in FOLDER, by name

The image digest is the one an Authenticode signature signs (SHA-256 of the
file without its checksum, its certificate table entry and the certificate
data), so signing a program leaves it as it is; lorvcheck compares a launcher's
against the list the release folder ships.
"""
import hashlib
import os
import struct
import sys

TSAWARE, NO_SEH = 0x8000, 0x0400


class Image:
    def __init__(self, data):
        if data[:2] != b"MZ":
            raise ValueError("not a program")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE program")
        opt = pe + 24
        magic = struct.unpack_from("<H", data, opt)[0]
        dirs = opt + (96 if magic == 0x10B else 112)
        self.data = data
        self.timestamp = struct.unpack_from("<I", data, pe + 8)[0]
        self.checksum_at = opt + 64
        self.dll_characteristics = struct.unpack_from("<H", data, opt + 70)[0]
        self.cert_entry_at = dirs + 4 * 8
        self.cert_at, self.cert_size = struct.unpack_from("<II", data, self.cert_entry_at)

    def digest(self):
        d = self.data
        end = self.cert_at if self.cert_size and self.cert_at <= len(d) else len(d)
        h = hashlib.sha256()
        h.update(d[:self.checksum_at])
        h.update(d[self.checksum_at + 4:self.cert_entry_at])
        h.update(d[self.cert_entry_at + 8:end])
        # A signer pads the file to 8 bytes before the signature; the same here.
        h.update(b"\0" * (-end % 8))
        return h.hexdigest()


def read(path):
    with open(path, "rb") as f:
        return Image(f.read())


def main(args):
    if len(args) < 2 or args[0] != "digests":
        print(__doc__.strip(), file=sys.stderr)
        return 2
    if len(args) != 3 or not os.path.isdir(args[2]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    exes = sorted(n for n in os.listdir(args[2]) if n.lower().endswith(".exe"))
    lines = ["%s  %s\n" % (read(os.path.join(args[2], n)).digest(), n) for n in exes]
    with open(args[1], "w", newline="\n") as f:
        f.writelines(lines)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
