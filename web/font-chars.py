#!/usr/bin/env python3
"""Prints, as a list for pyftsubset --unicodes, every character the game can
draw: those of the string literals of the C++ and JavaScript sources and of
the page's own texts, and all of printable ASCII, so that a name or a number
typed or saved still draws. Comments are skipped; escapes are decoded.
usage: web/font-chars.py FILE..."""
import html
import re
import sys
import unicodedata


def literals(text, raw_strings):
    """The bodies of the string and character literals of C-like source."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            i = text.find('\n', i)
            i = n if i < 0 else i
        elif text.startswith('/*', i):
            i = text.find('*/', i + 2)
            i = n if i < 0 else i + 2
        elif raw_strings and c == 'R' and text.startswith('"', i + 1) and not text[i - 1:i].isalnum():
            open_at = text.find('(', i + 2)
            end = text.find(')' + text[i + 2:open_at] + '"', open_at)
            out.append(('raw', text[open_at + 1:end]))
            i = end + len(text[i + 2:open_at]) + 2
        elif c in '"\'`' and not (c == "'" and digit_separator(text, i)):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            out.append(('escaped', text[i + 1:j]))
            i = j + 1
        else:
            i += 1
    return out


def digit_separator(text, i):
    """A quote inside a number (1'000) rather than a character literal."""
    j = i
    while j > 0 and (text[j - 1].isalnum() or text[j - 1] in "_'"):
        j -= 1
    return j < i and text[j].isdigit()


ESCAPE = re.compile(r'\\(u\{[0-9a-fA-F]+\}|u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|x[0-9a-fA-F]{2}|.)', re.S)


def decode(body):
    """A literal's characters, its \\x bytes read as UTF-8."""
    pending, chars = bytearray(), []

    def flush():
        chars.append(pending.decode('utf-8', 'ignore'))
        pending.clear()

    at = 0
    for m in ESCAPE.finditer(body):
        if m.start() > at:
            flush()
            chars.append(body[at:m.start()])
        e = m.group(1)
        if e[0] == 'x':
            pending.append(int(e[1:], 16))
        else:
            flush()
            if e.startswith('u{'):
                chars.append(chr(int(e[2:-1], 16)))
            elif e[0] in 'uU' and len(e) > 1:
                chars.append(chr(int(e[1:], 16)))
            else:
                chars.append(e)
        at = m.end()
    flush()
    chars.append(body[at:])
    return ''.join(chars)


def main(files):
    seen = {chr(c) for c in range(0x20, 0x7f)}
    for name in files:
        with open(name, encoding='utf-8') as f:
            text = f.read()
        if name.endswith('.html'):
            seen.update(html.unescape(re.sub(r'<[^>]*>', ' ', text)))
            continue
        for kind, body in literals(text, raw_strings=not name.endswith('.js')):
            seen.update(body if kind == 'raw' else decode(body))
    drawn = sorted(ord(c) for c in seen if not unicodedata.category(c).startswith('C'))
    print(','.join(f'U+{c:04X}' for c in drawn))


if __name__ == '__main__':
    main(sys.argv[1:])
