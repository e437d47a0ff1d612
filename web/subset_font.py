#!/usr/bin/python3
"""Cuts the interface font down to the characters the game can draw, for the browser's download.

    subset_font.py FONT OUT SOURCE_DIR...

The characters come from the code itself: every string literal in the C++ files under the
SOURCE_DIRs (the code that lays out and writes the interface's texts, with some names and log
lines among them, which costs a few glyphs and misses nothing), the characters of the numbers the
game formats (std::to_string, "%.7g") and '?', which the font draws for anything it lacks. The
build then checks that the cut font has a glyph for every printable character of every text, and
fails naming the text if not. The interface bakes printable ASCII only, so a character outside it
draws as '?' whatever the font holds: that is a warning.

Needs Debian's fonttools (python3-fonttools).
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# What std::to_string and "%.7g" can write; the labels show levels, counts and seconds.
NUMBER_CHARACTERS = "0123456789-+.e"
FALLBACK = "?"
FIRST_BAKED, LAST_BAKED = 32, 126  # the interface's baked range: printable ASCII
ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'", "?": "?", "a": "\a",
           "b": "\b", "f": "\f", "v": "\v"}


def decode(body):
    """The characters of a C++ literal's body (between the quotes)."""
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\" or i + 1 >= len(body):
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e == "x":
            j = i + 2
            while j < len(body) and body[j] in "0123456789abcdefABCDEF":
                j += 1
            out.append(chr(int(body[i + 2:j] or "0", 16)))
            i = j
        else:
            out.append(ESCAPES.get(e, e))
            i += 2
    return "".join(out)


def literals(text):
    """(line, string) for each string literal in C++ source, skipping comments, character literals,
    #include lines and raw strings' delimiters."""
    found, i, line, n = [], 0, 1, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            at_line_start = True
            i += 1
            continue
        if at_line_start and text.startswith("#include", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
            continue
        if not c.isspace():
            at_line_start = False
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delimiter = ")" + text[i + 2:open_paren] + '"'
            end = text.find(delimiter, open_paren)
            end = n if end < 0 else end
            found.append((line, text[open_paren + 1:end]))
            line += text.count("\n", i, end)
            i = end + len(delimiter)
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if c == '"':
                found.append((line, decode(text[i + 1:j])))
            i = j + 1
        else:
            i += 1
    return found


def shown_texts(directories):
    """(where, text) for every string literal of the C++ sources under `directories`."""
    texts = []
    for directory in directories:
        for folder, _, files in sorted(os.walk(directory)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as source:
                    for line, text in literals(source.read()):
                        texts.append((f"{path}:{line}", text))
    return texts


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    font_path, out_path, directories = argv[1], argv[2], argv[3:]
    texts = shown_texts(directories)
    texts.append(("numbers the game formats", NUMBER_CHARACTERS))
    texts.append(("the font's stand-in for missing characters", FALLBACK))

    def baked(ch):
        return FIRST_BAKED <= ord(ch) <= LAST_BAKED

    for where, text in texts:
        for ch in sorted({ch for ch in text if not baked(ch) and ch not in "\n\t\r"}):
            print(f"{where}: warning: {text!r} holds {ch!r}, which the interface draws as '?'", file=sys.stderr)
    wanted = sorted({ch for _, text in texts for ch in text if baked(ch)})

    options = subset.Options()
    options.hinting = False  # the interface rasterises outlines itself, unhinted
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # with the copyright and licence the font requires
    options.drop_tables += ["FFTM"]
    font = TTFont(font_path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(wanted))
    subsetter.subset(font)
    os.makedirs(os.path.dirname(out_path) or ".", exist_ok=True)
    # Written under another name first, so a failed check leaves no font for the build to use.
    font.save(out_path + ".tmp")

    cmap = TTFont(out_path + ".tmp").getBestCmap()
    missing = [(where, text, ch) for where, text in texts for ch in text if baked(ch) and ord(ch) not in cmap]
    if missing:
        os.remove(out_path + ".tmp")
        for where, text, ch in missing:
            print(f"{where}: error: {text!r}: {font_path} has no glyph for {ch!r}", file=sys.stderr)
        sys.exit(f"subset_font: {len(missing)} characters of the game's texts have no glyph")
    os.replace(out_path + ".tmp", out_path)
    print(f"subset_font: {len(wanted)} characters from {len(texts)} texts, {os.path.getsize(out_path)} bytes")


if __name__ == "__main__":
    main(sys.argv)
