#!/usr/bin/env python3
"""Writes the DataScript texts the tests hold as C++ string literals into a folder.

usage: extract-test-scripts.py TESTDIR OUTDIR

Reads every .cpp and .h below TESTDIR. Adjacent literals are joined as the compiler joins
them; escapes are decoded to bytes; raw strings are taken as they stand. A text counts as a
script when it holds ';' or '{' and has at least 4 characters. Each text is written once, as
OUTDIR/<folder>-<file stem>.<n>.ds.
"""
import glob
import hashlib
import os
import re
import sys

IDENT = re.compile(r"[A-Za-z_][A-Za-z_0-9]*")
NUMBER = re.compile(r"\.?[0-9](?:[eEpP][+-]|'[0-9A-Za-z]|[0-9A-Za-z_.])*")
PREFIXES = {"u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"}
SIMPLE = {"n": 10, "t": 9, "r": 13, "a": 7, "b": 8, "f": 12, "v": 11,
          "\\": 92, "'": 39, '"': 34, "?": 63}


def decode(body):
    """The bytes of an ordinary literal's body, escapes resolved."""
    out, i = bytearray(), 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode()
            i += 1
            continue
        e = body[i + 1]
        if e == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            out.append(int(m.group(), 16) & 0xFF)
            i += 2 + len(m.group())
        elif e in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(int(m.group(), 8) & 0xFF)
            i += 1 + len(m.group())
        elif e in "uU":
            n = 4 if e == "u" else 8
            out += chr(int(body[i + 2:i + 2 + n], 16)).encode()
            i += 2 + n
        else:
            out.append(SIMPLE.get(e, ord(e)))
            i += 2
    return bytes(out)


def literals(src):
    """Every string literal of a source, adjacent ones joined."""
    found, current, i, n = [], None, 0, len(src)

    def flush():
        nonlocal current
        if current is not None:
            found.append(current)
        current = None

    while i < n:
        c, word = src[i], IDENT.match(src, i)
        if c.isspace():
            i += 1
        elif src.startswith("//", i):
            end = src.find("\n", i)
            i = n if end < 0 else end
        elif src.startswith("/*", i):
            end = src.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif c == "'":
            flush()
            i += 1
            while i < n and src[i] != "'":
                i += 2 if src[i] == "\\" else 1
            i += 1
        elif c == '"' or (word and word.group() in PREFIXES and src.startswith('"', word.end())):
            prefix = word.group() if word else ""
            i += len(prefix) + 1
            if prefix.endswith("R"):
                delim = src[i:src.index("(", i)]
                end = src.index(")" + delim + '"', i)
                text = src[i + len(delim) + 1:end].encode()
                i = end + len(delim) + 2
            else:
                start = i
                while src[i] != '"':
                    i += 2 if src[i] == "\\" else 1
                text = decode(src[start:i])
                i += 1
            current = (current or b"") + text
        else:
            flush()
            m = word or NUMBER.match(src, i)
            i = m.end() if m else i + 1
    flush()
    return found


def main():
    testdir, outdir = sys.argv[1], sys.argv[2]
    files = sorted(glob.glob(f"{testdir}/**/*.cpp", recursive=True)
                   + glob.glob(f"{testdir}/**/*.h", recursive=True))
    os.makedirs(outdir, exist_ok=True)
    seen = set()
    for path in files:
        with open(path, encoding="utf-8") as f:
            src = f.read()
        stem = os.path.splitext(os.path.relpath(path, testdir))[0].replace(os.sep, "-")
        count = 0
        for text in literals(src):
            digest = hashlib.sha1(text).digest()
            if len(text) < 4 or not (b";" in text or b"{" in text) or digest in seen:
                continue
            seen.add(digest)
            count += 1
            with open(os.path.join(outdir, f"{stem}.{count}.ds"), "wb") as f:
                f.write(text)


if __name__ == "__main__":
    main()
