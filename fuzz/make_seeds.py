#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/ from the sample content and a few made-up inputs.

Run from anywhere: fuzz/make_seeds.py [BUILD_DIR]. The sprite sheets come from the build's generated
package (BUILD_DIR/package, default build/). Output is deterministic; reproducers of faults found are
committed beside the seeds by hand (named repro-*) and are never rewritten here.
"""
import io
import json
import os
import plistlib
import struct
import sys
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def binary_list(objects, width=1):
    out = b"bplist00"
    offsets = []
    for o in objects:
        offsets.append(len(out))
        out += o
    table = len(out)
    fmt = {1: ">B", 2: ">H", 4: ">I"}[width]
    for o in offsets:
        out += struct.pack(fmt, o)
    return out + b"\0" * 6 + bytes([width, width]) + struct.pack(">QQQ", len(objects), 0, table)


def catalogue():
    with open(os.path.join(ROOT, "content", "server", "GameInfo.json")) as f:
        info = json.load(f)
    common = {k: info[k] for k in ("levels", "masterValues", "quests")}
    for group in info["entityGroups"]:
        one = dict(common, entityGroups=[group])
        put("catalogue", "group-%s.json" % group["code"], json.dumps(one, indent=1))
    with open(os.path.join(ROOT, "tests", "data", "GameInfoSmall.json")) as f:
        small = f.read()
    put("catalogue", "small.json", small)
    put("catalogue", "huge-numbers.json", json.dumps({
        "levels": [{"id": str(i), "points": "-2147483648", "income": {"points": "2147483647", "gems": "2147483647",
                                                                       "ticketStubs": "2147483647"}} for i in (2, 3)],
        "entityGroups": [], "masterValues": {},
        "quests": [{"code": "q", "status": "1", "entities": [{"count": "2147483647"}, {"count": "2147483647"}]}]}))
    return info, small


def data_files(info, small):
    put("custom_dictionary", "small.json", small)
    put("custom_dictionary", "group-oc2.json", json.dumps(info["entityGroups"][1]))
    put("custom_dictionary", "null.json", "null")
    put("custom_dictionary", "escapes.json", json.dumps({"a\"b": "line\nbreak\ttab\\", "n": 12345678901234,
                                                          "r": 0.25, "t": True, "l": [[], {}, [1, [2]]]}))
    put("notifications", "two.json", json.dumps({"notificationObjects": [
        {"timeStamp": "65000", "label": "Popcorn Stall", "flag": "2"},
        {"timeStamp": "1200", "label": "Popcorn", "flag": "1"}]}))
    put("notifications", "odd.json", json.dumps({"notificationObjects": [
        {"timeStamp": "-5", "label": "x", "flag": "2"}, {"timeStamp": "1e3", "label": 5, "flag": "1"}, 7]}))
    put("user_default", "settings.txt", "tembolaria-user-defaults 1\nlevel\t12\nmusicOn\t1\nuserName\tJo\\tBo\\n\n")
    put("user_default", "damaged.txt", "tembolaria-user-defaults 1\nno tab here\n")


def property_lists():
    answers = {
        "check-user.plist": {"status": "success", "userId": 1234},
        "failure.plist": {"status": "failure", "message": "no such user"},
        "timestamp.plist": {"status": "success", "cts": 1767225600},
        "image-versions.plist": {"status": "success", "versions": {"o12": "2", "o13": "1"}},
        "friends.plist": {"status": "success", "friends": [{"username": "a", "level": 3}, {"username": "b"}]},
    }
    for name, value in answers.items():
        put("property_list_xml", name, plistlib.dumps(value, fmt=plistlib.FMT_XML))
        put("property_list_binary", name.replace(".plist", ".bplist"), plistlib.dumps(value, fmt=plistlib.FMT_BINARY))
    rich = {"s": "text", "i": -5, "big": 4294967296, "r": 0.5, "t": True, "f": False, "d": b"Hello",
            "a": [1, "two", []], "u": "\u00e9t\u00e9"}
    put("property_list_xml", "kinds.plist", plistlib.dumps(rich, fmt=plistlib.FMT_XML))
    put("property_list_binary", "kinds.bplist", plistlib.dumps(rich, fmt=plistlib.FMT_BINARY))
    sheets = []
    package = os.path.join(BUILD, "package")
    for folder, _, files in sorted(os.walk(package)):
        for name in sorted(files):
            path = os.path.join(folder, name)
            if name.endswith(".plist") and os.path.getsize(path) < 16384:
                sheets.append(path)
    for path in sheets[:12]:
        with open(path, "rb") as f:
            data = f.read()
        name = os.path.relpath(path, package).replace("/", "_")
        put("sprite_frames", name, data)
        put("property_list_xml", "sheet-" + name, data)
        put("property_list_binary", "sheet-" + name.replace(".plist", ".bplist"),
            plistlib.dumps(plistlib.loads(data), fmt=plistlib.FMT_BINARY))
    # The shapes that once broke the reader, cut to seed size.
    key = b"\x62" + "a\0".encode("utf-16-be")
    put("property_list_binary", "nul-key.bplist", binary_list([b"\xD1\x01\x02", key, b"\x10\x01"]))
    put("property_list_binary", "shared-twice.bplist",
        binary_list([bytes([0xA2, i + 1, i + 1]) for i in range(40)] + [b"\xA0"]))
    put("property_list_binary", "cycle.bplist", binary_list([b"\xA1\x00"]))
    put("property_list_binary", "deep.bplist",
        binary_list([b"\xA1" + struct.pack(">H", i + 1) for i in range(299)] + [b"\xA0"], width=2))
    put("property_list_xml", "deep.plist", "<plist version=\"1.0\">" + "<array>" * 300 + "</array>" * 300 + "</plist>")


def zip_bytes(entries):
    """entries: (name, data, kind) with kind 'file', 'dir' or 'link'."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data, kind in entries:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.create_system = 3
            if kind == "link":
                info.external_attr = (0o120777 << 16)
            elif kind == "dir":
                info.external_attr = (0o40755 << 16) | 0x10
            else:
                info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)
    return out.getvalue()


def archives():
    put("zip_extract", "catalogue.zip", zip_bytes([("GameInfo.json", '{"levels": []}', "file")]))
    put("zip_extract", "pictures.zip", zip_bytes([("Images/", "", "dir"), ("Images/o12_1.png", "one", "file"),
                                                  ("Images/o12_2.png", "two", "file")]))
    put("zip_extract", "overwrite.zip", zip_bytes([("kept.txt", "new", "file"), ("a/old.txt", "newer", "file")]))
    put("zip_extract", "file-then-folder.zip", zip_bytes([("x", "file", "file"), ("x/y", "under", "file")]))
    put("zip_extract", "folder-then-file.zip", zip_bytes([("x/y", "under", "file"), ("x", "file", "file")]))
    put("zip_extract", "link-then-through.zip", zip_bytes([("link", "/tmp", "link"), ("link/x.txt", "out", "file")]))
    put("zip_extract", "escape.zip", zip_bytes([("../beside.txt", "overwritten", "file")]))
    put("zip_extract", "absolute.zip", zip_bytes([("/tmp/tembolaria-fuzz-absolute", "x", "file")]))
    put("zip_extract", "empty.zip", zip_bytes([]))


def answers():
    # One seed per request: the first byte picks it, the rest is the answer.
    ok = plistlib.dumps({"status": "success", "cts": 1767225600, "versions": {"o12": "2"}}, fmt=plistlib.FMT_XML)
    bad = plistlib.dumps({"status": "failure"}, fmt=plistlib.FMT_BINARY)
    game_info = zip_bytes([("GameInfo.json", '{"levels": [], "entityGroups": [], "masterValues": {}, "quests": []}',
                            "file")])
    pack = zip_bytes([("o12_1.png", "one", "file"), ("o12_object_sprite.plist", "<plist/>", "file")])
    session = zip_bytes([("SessionInfo.plist", plistlib.dumps({"objects": [{"id": "o12"}]}).decode(), "file")])
    for request in range(13):
        body = ok
        if request == 8:
            body = game_info
        elif request in (9,):
            body = pack
        elif request == 10:
            body = session
        elif request == 12:
            body = b"0\n" + ok
        put("network_answer", "request-%02d" % request, bytes([request]) + body)
        put("network_answer", "request-%02d-binary" % request, bytes([request]) + bad)
    key = b"\x62" + "a\0".encode("utf-16-be")
    put("network_answer", "check-user-nul-key", b"\x00" + binary_list([b"\xD1\x01\x02", key, b"\x10\x01"]))


if __name__ == "__main__":
    info, small = catalogue()
    data_files(info, small)
    property_lists()
    archives()
    answers()
