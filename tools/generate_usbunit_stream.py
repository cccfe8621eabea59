#!/usr/bin/env python3
"""Writes tests/sensorunit/fixtures/usbunit-stream.bin: one second of what the second-generation
sensor unit sends over USB while the aircraft sits still: inertial samples at 500 Hz, magnetic at
100 Hz, static and total pressure at 50 Hz each, the air sensor once, GNSS sentences at 5 Hz and a
few ADS-B lines, all as framed calls without an answer (uid 0), noise from a fixed seed. The
frame benchmark and the call protocol's tests read it."""
import random
import struct
import sys
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "tests/sensorunit/fixtures/usbunit-stream.bin"


def frame(function_id, payload, uid=0):
    body = struct.pack("<HB", function_id, uid) + payload
    body += struct.pack("<I", zlib.crc32(body) & 0xFFFFFFFF)
    out = bytearray([0xAA])
    for b in body:
        out += bytes([0xCC, (~b) & 0xFF]) if b in (0xAA, 0xCC) else bytes([b])
    out.append(0xAA)
    return bytes(out)


def text(s):
    data = s.encode("ascii")
    return struct.pack("<H", len(data)) + data


def nmea(sentence):
    checksum = 0
    for c in sentence:
        checksum ^= ord(c)
    return "$%s*%02X\r\n" % (sentence, checksum)


def main():
    rng = random.Random(1913)
    one_g = round(9.80665 / 0.0017956512451171875)
    events = []
    for i in range(500):
        t = 1000 + i * 2000
        gyro = [rng.randint(-40, 40) for _ in range(3)]
        acc = [rng.randint(-30, 30), one_g + rng.randint(-30, 30), rng.randint(-30, 30)]
        payload = bytes([0]) + struct.pack("<hhhhhhI", gyro[2], gyro[0], gyro[1], acc[2], acc[0], acc[1], t)
        events.append((t, frame(6, payload)))
    for i in range(100):
        t = 1500 + i * 10000
        raw = [int((800 + v) / 0.00625) + rng.randint(-50, 50) for v in (-20.0, 45.0, 12.0)]
        events.append((t, frame(7, bytes([0]) + struct.pack("<IIII", raw[2], raw[0], raw[1], t))))
    for i in range(50):
        t = 1700 + i * 20000
        for index, pascal in ((0, 96300), (1, 96340)):
            payload = struct.pack("<BIHI", index, pascal + rng.randint(-20, 20), 0, t)
            events.append((t, frame(12, payload)))
    env = struct.pack("<IBhIIBIIIxxxx", 96300, 41, 215, 120000, 250, 3, 250, 5000, 50)
    events.append((500000, frame(8, env)))
    for i in range(5):
        t = 100000 + i * 200000
        events.append((t, frame(1, text(nmea("GPGGA,1200%02d.00,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,," % i)))))
        events.append((t + 1, frame(1, text(nmea("GPRMC,1200%02d.00,A,4807.038,N,01131.000,E,0.0,0.0,150326,,,A" % i)))))
    for i in range(20):
        t = 40000 + i * 50000
        events.append((t, frame(3, text("*8D4840D6202CC371C32CE0576098;\r\n"))))
    events.sort(key=lambda e: e[0])
    OUT.write_bytes(b"".join(f for _, f in events))
    print("%s: %d frames, %d bytes" % (OUT, len(events), OUT.stat().st_size))


if __name__ == "__main__":
    sys.exit(main())
