#!/usr/bin/env python3
"""Writes the closure compiler's externs for the page's script.

The compiler renames every global and property of the emscripten script it
does not know from outside. The page's own code reaches into it, and it into
the page, by name: the JavaScript in web/*.cpp (EM_JS, EM_ASM), the page's
scripts and the html. So every property name written there (after a dot or
before a colon) is declared, and so is every page object (ewX) that the
script's JavaScript uses. Declaring a name too many only keeps it unrenamed.

Usage: closure-externs.py OUT SOURCE...
"""
import re
import sys

PROPERTY = re.compile(r"\.\s*([A-Za-z_$][\w$]*)|\b([A-Za-z_$][\w$]*)\s*:")
PAGE_OBJECT = re.compile(r"\b(ew[A-Z][\w$]*)\b")


def main():
    out, sources = sys.argv[1], sys.argv[2:]
    names, objects = set(), set()
    for path in sources:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for dotted, keyed in PROPERTY.findall(text):
            names.add(dotted or keyed)
        if path.endswith((".cpp", ".h")):
            objects.update(PAGE_OBJECT.findall(text))
    lines = ["// Made by web/closure-externs.py at each build: names the page shares with its script."]
    lines += ["var %s;" % o for o in sorted(objects)]
    lines.append("var EwPageNames = {};")
    lines += ["EwPageNames.%s;" % n for n in sorted(names)]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
