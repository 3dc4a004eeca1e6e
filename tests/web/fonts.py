#!/usr/bin/python3
"""The page's fonts are cut to the characters the game draws: the finder reads
the characters of string literals only, escapes decoded, and the built fonts
hold every character it finds in the game's sources and no other.
usage: tests/web/fonts.py SOURCE_DIR SITE_DIR"""
import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

src, site = sys.argv[1:3]
finder = os.path.join(src, 'web', 'font-chars.py')
failures = []


def check(ok, what):
    print(f"{'ok  ' if ok else 'FAIL'} {what}")
    if not ok:
        failures.append(what)


def found(name, text):
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, name)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
        out = subprocess.run([sys.executable, finder, path], check=True, capture_output=True, text=True).stdout
    return {chr(int(u[2:], 16)) for u in out.strip().split(',')}


# Each source, what it must yield beyond ASCII, and what it must not.
Cases = [
    ('a.cpp', 'x = "\\u2014 r\\u00e9sum\\u00e9"; // caf\u00e9\n', {'\u2014', '\u00e9'}, set()),
    ('b.cpp', '/* \u00fc */ const char* s = "\\xe2\\x80\\x94\\xc3\\xb1";', {'\u2014', '\u00f1'}, {'\u00fc'}),
    ('c.cpp', 'int n = 1\'000; auto k = "\u00e5"; char q = \'\u00f8\';', {'\u00e5', '\u00f8'}, set()),
    ('d.cpp', 'auto j = R"({"t":"\u00df"})"; // \u00e7\nauto e = "\u00ea";', {'\u00df', '\u00ea'}, {'\u00e7'}),
    ('e.js', "const a = '\\u2019'; // \u00e8\nconst b = `\\u{2605} ${x}`;", {'\u2019', '\u2605'}, {'\u00e8'}),
    ('f.html', '<p title="x">Wait&hellip; <b>\u00e0</b></p><!-- -->', {'\u2026', '\u00e0'}, set()),
]
ascii_all = {chr(c) for c in range(0x20, 0x7f)}
for name, text, want, not_want in Cases:
    got = found(name, text)
    check(want <= got and not (not_want & got) and ascii_all <= got and all(ord(c) >= 0x20 for c in got),
          f'{name}: {sorted(c for c in got if ord(c) > 0x7e)}')

# The real sources, against the fonts the build cut.
sources = [os.path.join(r, f) for top in ('core', 'forge', 'market', 'supply', 'app', 'platform', 'web')
           for r, _, fs in os.walk(os.path.join(src, top)) for f in sorted(fs)
           if f.endswith(('.cpp', '.h', '.js', '.html'))]
out = subprocess.run([sys.executable, finder, *sources], check=True, capture_output=True, text=True).stdout
drawn = {int(u[2:], 16) for u in out.strip().split(',')}
for font in ('sans', 'bold'):
    cmap = set(TTFont(os.path.join(site, 'fonts', f'{font}.woff2')).getBestCmap())
    check(drawn <= cmap, f'{font}: a glyph for every character the game draws'
          f'{"".join(f" U+{c:04X}" for c in sorted(drawn - cmap))}')
    check(cmap <= drawn, f'{font}: no glyph the game never draws ({len(cmap - drawn)} more)')

sys.exit(1 if failures else 0)
