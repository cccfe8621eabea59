#!/usr/bin/python3
"""Writes the seed inputs of the fuzz targets whose inputs are laid out for libFuzzer's
FuzzedDataProvider (numbers taken from the end, texts from the front) or hold compressed or binary
data, into fuzz/corpus/<Target>/.

Usage: generate_fuzz_seeds.py [corpus directory]   (default: fuzz/corpus/ beside tools/)
"""

import json
import math
import os
import struct
import sys
import zlib


class Input:
    """An input as FuzzedDataProvider reads it: texts from the front, numbers from the back in the
    order they are taken."""

    def __init__(self):
        self.front = b""
        self.taken = b""

    def number(self, value, size):
        # The first byte taken becomes the most significant one.
        self.taken += value.to_bytes(size, "big")
        return self

    def in_range(self, value, low, high):
        span = high - low
        size = 0
        while size < 8 and span >> (8 * size):
            size += 1
        return self.number(value - low, size)

    def text(self, data):
        # A backslash before any other byte ends a text; two stand for one.
        self.front += data.replace(b"\\", b"\\\\") + b"\\;"
        return self

    def rest(self, data):
        self.front += data
        return self

    def bytes(self):
        return self.front + self.taken[::-1]


def request(method, params, id=None):
    message = {"jsonrpc": "2.0", "method": method, "params": params}
    if id is not None:
        message["id"] = id
    return json.dumps(message).encode()


def result(id, value):
    return json.dumps({"jsonrpc": "2.0", "result": value, "id": id}).encode()


def error(id, code, message, data=None):
    body = {"code": code, "message": message}
    if data is not None:
        body["data"] = data
    return json.dumps({"jsonrpc": "2.0", "error": body, "id": id}).encode()


PIECES = 0x0123456789ABCDEF
PING = request("rc:ping", [], 0)


def compressed_stream():
    def deflated(messages, level=6):
        z = zlib.compressobj(level)
        return b"".join(z.compress(m) + z.flush(zlib.Z_SYNC_FLUSH) for m in messages)

    def start(selector, receive):
        return Input().number(selector, 1).number(PIECES, 8).number(0xFEDCBA9876543210, 8).in_range(receive, 1, 300)

    def raw(data, receive=64):
        return start(0, receive).rest(data)

    def round_trip(messages, level, send, receive):
        seed = start(1, receive).in_range(level, 0, 10).in_range(send, 1, 300)
        for m in messages:
            seed.text(m)
        return seed

    calls = [request("m", [1, "two"], 2) + b"\n", PING + b"\n"]
    return {
        "sync-flushed-messages": raw(deflated(calls)),
        "one-byte-reads": raw(deflated([b"a" * 300, b"b"], 9), receive=1),
        "stream-then-garbage": raw(deflated(calls) + b"\x00\xffgarbage" + deflated(calls)),
        "round-trip-small-buffers": round_trip(calls + [b"x" * 700], 9, 1, 3),
        "round-trip-stored": round_trip([bytes(range(256)), b""], 0, 300, 300),
        "refused-level": round_trip([b"never sent"], 10, 64, 64),
    }


def json_rpc_peer():
    def seed(stream, calls):
        return Input().number(calls, 1).number(PIECES, 8).rest(stream)

    return {
        "answers-and-ping": seed(result(2, [1, 2]) + b"\n" + PING + error(3, -5, "no", {"d": 1}), 2),
        "calls-from-the-peer": seed(request("count", [1, 2, 3], 7) + request("unknown", [], 8) + request("count", []), 1),
        "broken-values": seed(b"{\"id\": 2, \"result\": [}" + result(2, None) + b"]]{{" + PING, 3),
        "no-calls": seed(PING + PING, 0),
    }


def service_reply():
    # The statistics call takes id 0, the waiting calls 1 to n, the feedback call n + 1.
    def seed(response, result=0, retries=0, calls=0):
        return Input().number(calls << 4 | retries << 2 | result, 1).rest(response)

    return {
        "all-answered": seed(result_lines([0, 1, 2, 3]), calls=2),
        "errors": seed(error(0, 1, "stats") + error(1, -32000, "busy", [1]) + result(2, "ok"), calls=1),
        "answers-missing": seed(result(5, True), calls=3),
        "html": seed(b"<html><body>502</body></html>", result=2),
        "not-sent": seed(b"", result=1, retries=2, calls=1),
        "incomplete-answers": seed(b"{\"jsonrpc\": \"2.0\", \"id\": 1}{\"error\": {\"code\": 3}, \"id\": 0}", calls=0),
    }


def result_lines(ids):
    return b"\n".join(result(i, None) for i in ids) + b"\n"


def language_files():
    def seed(languages, phrases, labels, stored):
        return Input().number(stored, 1).text(languages).text(phrases).rest(labels)

    return {
        "two-languages": seed(b"en,English;\nde,Deutsch;\n", b"Dialog::CANCEL,Abbrechen;\nDialog::SAVE,Speichern %s;\n",
                              b"title,Einstellungen;\nok,OK;\n", 1),
        "escapes": seed(b"fr,Fran\xc3\xa7ais\\, Canada;\nxx;\n", b"Key\\,1,Text\\nwith line;\nK2,100%%;\n",
                        b",empty id;\ntitle,first;\ntitle,second;\n", 0),
        "no-list": seed(b"", b"", b"", 200),
    }


def raw_recording():
    # The index length, the index (a cut entry may end it), the data, the play position.
    def seed(entries, data, fraction, cut=b""):
        index = b"".join(struct.pack("<IIi", *e) for e in entries) + cut
        return struct.pack("<H", len(index)) + index + data + struct.pack("<f", fraction)

    return {
        "three-chunks": seed([(0, 0, 3), (3, 100, 0), (3, 350, 5)], b"abcdefgh", 0.5),
        "outside-and-cut": seed([(0, 0, 4), (8, 10, 5), (2, 20, -1), (6, 30, 4)], b"0123456789", 2.0, b"xy"),
        "times-going-back": seed([(0, 500, 1), (1, 20, 1), (2, 0xFFFFFFF0, 1)], b"xyz", -1.0),
    }


def sdat_record(kind, payload, sequence, warning=0):
    header = b"SDat" + struct.pack("<iiBbB", kind, len(payload), 0, warning, sequence)
    record = bytearray(header + payload)
    record[12] = (sum(record) - record[12]) % 256
    return bytes(record)


def datagram_steps(*steps):
    """DatagramSteps: a datagram alone, or (datagram, tenths of a second the clock advances first)."""
    out = b""
    for step in steps:
        datagram, tenths = step if isinstance(step, tuple) else (step, 0)
        out += struct.pack("<H", len(datagram) | tenths << 11) + datagram
    return out


def sdat_datagrams():
    altitude = struct.pack("<dI", 812.5, 1234)
    position = struct.pack("<ddI", 11.5, 47.25, 1234)
    three = sdat_record(4, position, 7) + sdat_record(5, altitude, 7, 1) + sdat_record(6, struct.pack("<dI", 95, 1234), 7)
    damaged = bytearray(sdat_record(5, altitude, 8))
    damaged[20] ^= 0x40
    huge = bytearray(sdat_record(5, altitude, 9))
    huge[8:12] = struct.pack("<i", 0x7FFFFFF5)
    return {
        "three-records": datagram_steps(three, (sdat_record(5, altitude, 8), 3), (b"", 6)),
        "garbage-then-record": datagram_steps(b"xSDa" + sdat_record(5, altitude, 1)),
        "wrong-checksum-unknown-type": datagram_steps(bytes(damaged) + sdat_record(25, b"abc", 8) +
                                                      sdat_record(-1, b"", 8)),
        "cut-header-and-payload": datagram_steps(sdat_record(5, altitude, 200) + sdat_record(5, altitude, 20)[:-3] +
                                                 b"SDat\x05"),
        "length-past-the-end": datagram_steps(bytes(huge) + sdat_record(5, altitude, 9)),
    }


def xplane_datagram(groups, header=b"DATA*"):
    return header + b"".join(struct.pack("<i8f", index, *(list(values) + [0.0] * (8 - len(values))))
                             for index, values in groups)


def xplane_data():
    flight = xplane_datagram([(1, [0, 0, 0, 0, 0, 13.5125]), (3, [95, 0, 0, 101]), (6, [29.92, 0, 15.5]),
                              (16, [0, 0, 0.1]), (17, [2, -5, 90]), (18, [0] * 7 + [3]),
                              (20, [47.5, 11.25, 1000]), (21, [0, 0, 0, 0, -1.5]), (99, [0] * 5 + [0.5, -3])])
    traffic = [xplane_datagram([(22, [47.1, 47.2, 0]), (23, [11.1, 11.2, 0]), (24, [4500.5, -20.5, 0])]),
               xplane_datagram([(22, [47.1, 47.21, 0]), (23, [11.11, 11.2, 0])]),
               xplane_datagram([(22, [1, 2, 3, 4, 5, 6, 7, 8])])]
    return {
        "flight": datagram_steps(flight, (flight, 2), (b"", 11)),
        "traffic-moving": datagram_steps(*traffic),
        "broken-lengths-and-header": datagram_steps(flight[:-1], flight + b"\0", flight[:5], b"RREF," + flight[5:]),
        "unknown-groups": datagram_steps(xplane_datagram([(42, [1] * 8), (-1, [float("nan")] * 8),
                                                          (1, [0, 0, 0, 0, 0, 1e20])])),
    }


def flightgear_datagram(values):
    fields = dict(rotation=(0.0, 0.0, 0.0), rate=(0.0, 0.0, 0.0), acceleration=(0.0, 0.0, 9.79), track=0.0, speed=0.0,
                  altitude=0.0, latitude=0.0, longitude=0.0, vertical=0.0, temperature=15.0,
                  time=(19, 1, 43, 15, 6, 2024), pressure=1013.25, airspeed=0.0)
    fields.update(values)
    return struct.pack(">16d6i2d", *fields["rotation"], *fields["rate"], *fields["acceleration"], fields["track"],
                       fields["speed"], fields["altitude"], fields["latitude"], fields["longitude"],
                       fields["vertical"], fields["temperature"], *fields["time"], fields["pressure"],
                       fields["airspeed"])


def flightgear_datagrams():
    """Steps of a control byte (bits 0-5: 40 ms steps of the clock; bit 7: a datagram of another
    size, its length the next byte; bit 6: no frame yet) and a datagram."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    with open(os.path.join(source, "tests", "sensors", "drivers", "fixtures", "capture-turn.bin"), "rb") as f:
        turn = f.read()

    def steps(datagrams, control=1):
        return b"".join(bytes([control]) + d for d in datagrams)

    def recorded(first, count):
        return [turn[168 * i:168 * (i + 1)] for i in range(first, first + count)]

    north = [flightgear_datagram(dict(rotation=(0.0, h / 57.29577950560105, 0.0))) for h in (350.0, 10.0, 30.0)]
    wrong = bytes([0x80 | 0x3F, 100]) + bytes(100)
    return {
        "recorded-turn-start": steps(recorded(0, 4)),
        "recorded-turn-bank": steps(recorded(300, 3)),
        "across-north": steps(north),
        "extremes": steps([flightgear_datagram(dict(rotation=(float("inf"), float("nan"), -1e300), altitude=-1e308,
                                                    time=(-1, 2 ** 31 - 1, -2 ** 31, 0, 0, 0))),
                           flightgear_datagram(dict(latitude=91.0, longitude=-181.0)),
                           flightgear_datagram(dict(rotation=(0.0, -1e-20, 0.0), track=-720.5))]),
        "malformed-waiting-and-stale": steps(recorded(10, 2), 0x40) + wrong + steps(recorded(12, 1), 0x19),
    }


def rpc_sensor_json():
    def seed(method, params):
        return bytes([method]) + json.dumps(params).encode()

    flight = {"longitude": 11.5, "latitude": 47.25, "altitude": 812.5, "groundspeed": 51.4444444, "groundtrack": -90.0,
              "satCount": 7, "attitude": [1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0], "indicatedHeading": 725.0,
              "trueHeading": 10.0, "acceleration": [0.0, -9.81, 0.0], "airspeed": 30.5, "pressOutside": 1013.25,
              "loc90": 0.25, "loc150": 0.5, "aoa": 4.5, "maxAoA": 15.0, "warningLevel": 0}
    return {
        "flight-data": seed(0, [flight]),
        "flight-data-empty": seed(0, [{}]),
        "flight-data-wrong-types": seed(0, [{"altitude": 500, "attitude": [1, 0], "satCount": -3.5}]),
        "traffic": seed(1, [[{"icaoAddress": 11259375, "longitude": -10.0, "latitude": 47.5, "name": "D-EXYZ"}, {}]]),
        "traffic-not-objects": seed(1, [[{"name": "a"}, 5, None]]),
        "overrides": seed(2, [{"batteryLevels": [0.5, 0.75], "batteryWarningLevels": [0, 7], "warningLevels": [1, -1],
                               "range": {"type": 257, "radius": 5000.0}}]),
        "override-range-bool": seed(2, [{"range": {"type": True, "radius": 1e300}}]),
        "generic-values": seed(3, [{"singleValues": {"volt": {"value": "12.6"}},
                                    "multiValues": {"cells": [{"fill": 0.5, "value": "3.9", "warningLevel": 0}]}}]),
        "two-parameters": seed(0, [{}, {}]),
    }


def terrain_tile(heights):
    """A .terr file: the 32-bit length, then the 1201 x 1201 heights compressed."""
    raw = b"".join(struct.pack("<h", heights(row, column)) for row in range(1201) for column in range(1201))
    return struct.pack("<i", len(raw)) + zlib.compress(raw, 9)


def terrain_files():
    ramp = terrain_tile(lambda row, column: column)
    return {
        "ramp.terr": ramp,
        "cut.terr": ramp[: len(ramp) // 2],
        "wrong-length.terr": struct.pack("<i", 2884801) + ramp[4:],
        "length-2-GiB.terr": struct.pack("<i", 0x7FFFFFFF) + ramp[4:200],
        "short-stream.terr": struct.pack("<i", 2884802) + zlib.compress(b"\x01\x00" * 5000, 9),
    }


def uat_gf_multiply(a, b):
    product = 0
    while b:
        if b & 1:
            product ^= a
        b >>= 1
        a <<= 1
        if a & 0x100:
            a ^= 0x187
    return product


def uat_with_parity(data, roots):
    """The data followed by the UAT Reed-Solomon parity (GF(2^8) over 0x187, first root 120)."""
    generator = [1]
    root = 1
    for _ in range(120):
        root = uat_gf_multiply(root, 2)
    for _ in range(roots):
        nxt = generator + [0]
        for k, coefficient in enumerate(generator):
            nxt[k + 1] ^= uat_gf_multiply(coefficient, root)
        generator = nxt
        root = uat_gf_multiply(root, 2)
    remainder = list(data) + [0] * roots
    for k in range(len(data)):
        factor = remainder[k]
        if factor:
            for j, coefficient in enumerate(generator):
                remainder[k + j] ^= uat_gf_multiply(coefficient, factor)
    return bytes(data) + bytes(remainder[len(data):])


def uat_samples(bits):
    """8-bit I/Q at two samples a bit, continuous-phase FSK of modulation index 0.6."""
    out = bytearray()
    phase = 0.0
    for bit in bits:
        for _ in range(2):
            phase += (0.3 if bit else -0.3) * math.pi
            out += bytes((int(round(127.5 + 100 * math.cos(phase))), int(round(127.5 + 100 * math.sin(phase)))))
    return bytes(out)


def uat_bits(sync, data):
    return [(sync >> k) & 1 for k in range(35, -1, -1)] + [(byte >> k) & 1 for byte in data for k in range(7, -1, -1)]


def uat_basic_frame():
    # Payload type 0, ICAO address A1B2C3, 45 N 10 E, 10000 ft, 100 kt east.
    return bytes([0x00, 0xA1, 0xB2, 0xC3, 0x40, 0x00, 0x00, 0x71, 0xC6, 0xC4, 0x1B, 0x98, 0x00, 0x04, 0x32, 0x80, 0x00, 0x00])


def uat_frames():
    long_frame = bytes([0x08]) + uat_basic_frame()[1:] + bytes(range(16))
    basic = uat_basic_frame()
    # Climbing at 1024 ft/min (barometric); a TIS-B target of site 10 descending as fast (geometric).
    climbing = basic[:15] + bytes([0xC1, 0x18])
    descending = bytes([0x02]) + basic[1:15] + bytes([0xA1, 0x1A])
    # On the ground at 20 kt, track 70 degrees, 35 m by 38 m with the position offset applied.
    on_ground = basic[:12] + bytes([0x80, 0x55, 0x32, 0x2C, 0x00])
    return {"basicFrame": basic, "longFrame": long_frame, "shortBlock": basic[:10], "climbingFrame": climbing,
            "descendingTisB": descending, "onGround": on_ground}


def uat_uplink_bits(fields):
    """Fields (value, width) written most significant bit first, padded to whole bytes."""
    bits = "".join(format(value, "0%db" % width) for value, width in fields)
    bits += "0" * (-len(bits) % 8)
    return bytes(int(bits[k:k + 8], 2) for k in range(0, len(bits), 8))


def uat_uplinks():
    """Uplinks of a station at 45 N 10 E: a DLAC text report, a radar block, an empty-block list."""
    header = uat_uplink_bits([(2097152, 23), (466034, 24), (1, 1), (0, 1), (0, 1), (1, 1), (5, 5), (3, 4), (0, 4)])
    codes = [ord(c) - 64 if "A" <= c <= "Z" else ord(c) for c in "METAR KSEA 121853Z AUTO"] + [29, 28, 40, 0]
    text = uat_uplink_bits([(0, 3), (413, 11), (0, 1), (0, 2), (13, 5), (45, 6)]) + uat_uplink_bits([(c, 6) for c in codes])
    radar = uat_uplink_bits([(0, 3), (64, 11), (0, 1), (3, 2), (12, 4), (24, 5), (13, 5), (45, 6), (59, 6)])
    radar += bytes([0x94, 0x1F, 0xD9, 0x4B, 0xF8, 0x0F])
    empty = uat_uplink_bits([(0, 3), (63, 11), (0, 1), (0, 2), (13, 5), (45, 6)]) + bytes([0x00, 0x00, 0x00, 0x51, 0x81])

    def frame(kind, data):
        return uat_uplink_bits([(len(data), 9), (0, 3), (kind, 4)]) + data

    def uplink(*frames):
        package = header + b"".join(frame(kind, data) for kind, data in frames)
        return package + bytes(max(0, 432 - len(package)))

    return {"dlacText": uplink((0, text)), "radarBlocks": uplink((0, radar), (0, empty), (1, b"ABCDEFGHIJKLMNOPQ")),
            "headerOnly": header}


def uat_fec():
    noise = [0] * 9000
    samples = uat_samples(noise + uat_bits(0xEACDDA4E2, uat_with_parity(uat_basic_frame(), 12)) + [0] * 4600)
    return {"adsbWord": uat_with_parity(uat_basic_frame(), 12) + bytes(18), "basicFrameSamples": samples}


TARGETS = {
    "CompressedStreamFuzz": compressed_stream,
    "TerrainFileFuzz": terrain_files,
    "JSONRPCPeerFuzz": json_rpc_peer,
    "ServiceReplyFuzz": service_reply,
    "LanguageFilesFuzz": language_files,
    "RawRecordingFuzz": raw_recording,
    "SDatDatagramFuzz": sdat_datagrams,
    "XPlaneDataFuzz": xplane_data,
    "RPCSensorJSONFuzz": rpc_sensor_json,
    "FlightGearDatagramFuzz": flightgear_datagrams,
    "UATFrameFuzz": uat_frames,
    "UATFecFuzz": uat_fec,
    "UATUplinkFuzz": uat_uplinks,
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "corpus")
    for target, seeds in TARGETS.items():
        folder = os.path.join(root, target)
        os.makedirs(folder, exist_ok=True)
        for name, seed in seeds().items():
            data = seed.bytes() if isinstance(seed, Input) else seed
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)


if __name__ == "__main__":
    main()
