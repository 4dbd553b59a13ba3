#!/usr/bin/env python3
"""Runs every example of the manual and compares what bytrelle-cli prints with what the manual
says it prints.

usage: check-manual.py BYTRELLE_CLI MANUAL_HTML [--fill]

An example is a <pre class="example"> holding a script, directly followed by a
<pre class="output"> holding the exact output (standard output and standard error, as a
terminal shows them). The
example's attributes say how it runs:

  data-data="01 02 ff"             the data file data.bin, as hexadecimal bytes
  data-data="a.bin=01 02; b.bin=ff"  several data files, each named, in this order
  data-file="examples/tutorial.bin"  a file of the source tree as the data (named by its base name)
  data-command="apply --json"      the command and any further arguments, which follow the data
                                   files; "apply" when there is data, else "check"
  data-status="2"                  the exit status the example must end with; 0 when not given

The script is written as example.ds and the data files beside it in a fresh folder, and the
CLI runs there with these relative names, so messages read "example.ds:LINE:COLUMN: error: ...".
The manual's structure is checked too: every <pre> is an example, an output or a synopsis,
element ids are unique, every "#id" link has its target, and the elements nest properly.

With --fill, empty output blocks are filled with what the CLI prints (a help for writing new
examples); blocks that already say something are only compared, never changed.
"""
import html
import html.parser
import os
import re
import subprocess
import sys
import tempfile

VOID = {"meta", "link", "br", "hr", "img", "input", "col", "wbr"}
PRE_CLASSES = {"example", "output", "synopsis"}


class Block:
    """One <pre> of the manual: its attributes, its text and where its text lies in the file."""

    def __init__(self, attrs, line, text_start):
        self.attrs = attrs
        self.line = line
        self.text_start = text_start
        self.text_end = text_start
        self.text = ""


class ManualParser(html.parser.HTMLParser):
    def __init__(self, source):
        super().__init__(convert_charrefs=True)
        self.source = source
        self.line_offsets = [0]
        for m in re.finditer("\n", source):
            self.line_offsets.append(m.end())
        self.blocks = []
        self.open = []
        self.ids = {}
        self.links = []
        self.errors = []
        self.current = None

    def position(self):
        line, column = self.getpos()
        return self.line_offsets[line - 1] + column

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        line = self.getpos()[0]
        if "id" in attrs:
            if attrs["id"] in self.ids:
                self.errors.append(f"line {line}: id '{attrs['id']}' used twice")
            self.ids[attrs["id"]] = line
        if tag == "a" and attrs.get("href", "").startswith("#"):
            self.links.append((attrs["href"][1:], line))
        if tag == "pre":
            if self.current:
                self.errors.append(f"line {line}: <pre> inside <pre>")
            end = self.source.index(">", self.position()) + 1
            self.current = Block(attrs, line, end)
            if attrs.get("class") not in PRE_CLASSES:
                self.errors.append(f"line {line}: <pre> without a class of {sorted(PRE_CLASSES)}")
        if tag not in VOID:
            self.open.append((tag, line))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.open.pop()

    def handle_endtag(self, tag):
        line = self.getpos()[0]
        if not self.open or self.open[-1][0] != tag:
            expected = self.open[-1] if self.open else ("nothing", 0)
            self.errors.append(f"line {line}: </{tag}> closes <{expected[0]}> of line {expected[1]}")
            return
        self.open.pop()
        if tag == "pre":
            self.current.text_end = self.position()
            raw = self.source[self.current.text_start:self.current.text_end]
            text = html.unescape(raw)
            # A line break directly after <pre> is not part of the content.
            self.current.text = text[1:] if text.startswith("\n") else text
            self.blocks.append(self.current)
            self.current = None

    def close(self):
        super().close()
        for tag, line in self.open:
            self.errors.append(f"line {line}: <{tag}> never closed")
        for target, line in self.links:
            if target not in self.ids:
                self.errors.append(f"line {line}: link to '#{target}' that has no target")


def data_files(example, source_dir):
    """(name, bytes) of each data file of an example."""
    if "data-file" in example.attrs:
        path = os.path.join(source_dir, example.attrs["data-file"])
        with open(path, "rb") as f:
            return [(os.path.basename(path), f.read())]
    spec = example.attrs.get("data-data")
    if spec is None:
        return []
    files = []
    for part in spec.split(";"):
        name, _, digits = part.strip().rpartition("=")
        files.append((name.strip() or "data.bin", bytes.fromhex(digits)))
    return files


def run(cli, example, source_dir):
    """The exit status and the output of an example."""
    files = data_files(example, source_dir)
    command = example.attrs.get("data-command", "apply" if files else "check").split()
    with tempfile.TemporaryDirectory(prefix="bytrelle-manual-") as folder:
        with open(os.path.join(folder, "example.ds"), "w", encoding="utf-8", newline="") as f:
            f.write(example.text)
        for name, content in files:
            with open(os.path.join(folder, name), "wb") as f:
                f.write(content)
        args = [cli, command[0], "example.ds"] + [name for name, _ in files] + command[1:]
        ran = subprocess.run(args, cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             timeout=60)
    # A terminal shows a line that ends in CR LF (as CSV's do) like any other line.
    return ran.returncode, ran.stdout.decode("utf-8", "replace").replace("\r\n", "\n")


def main():
    args = [a for a in sys.argv[1:] if a != "--fill"]
    fill = "--fill" in sys.argv[1:]
    if len(args) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    cli, manual = os.path.abspath(args[0]), args[1]
    source_dir = os.path.dirname(os.path.dirname(os.path.abspath(manual)))
    with open(manual, encoding="utf-8") as f:
        source = f.read()
    parser = ManualParser(source)
    parser.feed(source)
    parser.close()
    failures = list(parser.errors)
    if "extensions" not in parser.ids:
        failures.append("no element with the id 'extensions'")

    fills = []
    blocks = parser.blocks
    for i, block in enumerate(blocks):
        if block.attrs.get("class") != "example":
            continue
        if i + 1 >= len(blocks) or blocks[i + 1].attrs.get("class") != "output":
            failures.append(f"line {block.line}: the example is not followed by its output")
            continue
        output = blocks[i + 1]
        status, printed = run(cli, block, source_dir)
        if fill and not output.text.strip():
            fills.append((output, printed))
            continue
        if printed != output.text:
            failures.append(f"line {block.line}: the CLI prints\n{printed}instead of\n{output.text}")
        expected = int(block.attrs.get("data-status", "0"))
        if status != expected:
            failures.append(f"line {block.line}: exit status {status} instead of {expected}")

    if fills:
        for output, printed in sorted(fills, key=lambda f: -f[0].text_start):
            text = "\n" + html.escape(printed, quote=False)
            source = source[:output.text_start] + text + source[output.text_end:]
        with open(manual, "w", encoding="utf-8") as f:
            f.write(source)
        print(f"filled {len(fills)} output blocks")

    for failure in failures:
        print(failure, file=sys.stderr)
    if failures:
        print(f"manual: {len(failures)} problems", file=sys.stderr)
        return 1
    print("manual: every example prints what the manual shows and ends as it says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
