#!/usr/bin/env python3
"""Names each clash of file-local names inside a unity-built target.

A unity batch compiles several .cpp files as one translation unit, so two
files that each declare `kGap` in an anonymous namespace stop the build, and
two `elided()` overloads are worse: a call may pick the other file's one and
build. Batches change as files come and go, so a name in a file's anonymous
namespace must be unique in its whole target.

    check_unity_names.py <sources list>

The list (written by CMake, tests/CMakeLists.txt) has one line per source:
`<target>\t<absolute path>`, the sources each unity target puts in its batches.
Prints each clash with both places and fails if there is one.
"""

import collections
import re
import sys

IDENT = re.compile(r"[A-Za-z_]\w*")
KEYWORDS = {
    "const", "constexpr", "constinit", "static", "inline", "thread_local", "auto", "volatile", "mutable",
    "unsigned", "signed", "struct", "class", "enum", "union", "typename", "template", "using", "operator",
    "noexcept", "override", "final", "decltype", "return", "extern",
}


def strip(text):
    """The text with comments, literals and preprocessor lines blanked (line breaks kept)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A directive, with its continuation lines.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^()\\ ]{0,16})\(', text[i:i + 24]) if c in 'uULR' else None
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, i + raw.end())
            end = n if end < 0 else end + len(close)
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator: 1'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        out.append(c)
        line_start = c == "\n" or (line_start and c in " \t")
        i += 1
    return "".join(out)


def matching(text, i, open_c, close_c):
    """Index just past the bracket that closes the one at i."""
    depth = 0
    while i < len(text):
        if text[i] == open_c:
            depth += 1
        elif text[i] == close_c:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return len(text)


def declared_name(head):
    """The name a declaration at namespace scope introduces (its text before any body)."""
    head = strip_template(head)
    m = re.match(r"(?:enum\s+(?:class|struct)\s+|enum\s+|struct\s+|class\s+|union\s+)(\w+)", head)
    if m:
        return m.group(1)
    m = re.match(r"using\s+(\w+)\s*=", head)
    if m:
        return m.group(1)
    if head.startswith(("using ", "static_assert", "namespace", "friend", "extern \"")):
        return None
    if "operator" in re.findall(r"\w+", head):
        return None  # an operator on a file-local type is picked by that type
    # The last name before the first top-level "(", "=", "{" or "[" (a function or a variable).
    depth = 0
    for j, ch in enumerate(head):
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif depth <= 0 and ch in "(={[;":
            if re.search(r"::\s*~?\w+\s*$", head[:j]):
                return None  # a member of a class, defined out of line
            names = [w for w in IDENT.findall(head[:j]) if w not in KEYWORDS]
            return names[-1] if names else None
    names = [w for w in IDENT.findall(head) if w not in KEYWORDS]
    return names[-1] if names else None


def strip_template(head):
    """The declaration without its leading template<...> clauses."""
    head = re.sub(r"\[\[.*?\]\]", " ", head).strip()
    while head.startswith("template"):
        start = head.find("<")
        if start < 0:
            return head
        depth, j = 0, start
        while j < len(head):
            depth += {"<": 1, ">": -1}.get(head[j], 0)
            j += 1
            if depth == 0:
                break
        head = head[j:].strip()
    return head


def is_function(head):
    """Whether a declaration followed by "{" is a function (its body ends it)."""
    head = strip_template(head)
    if re.match(r"(enum|struct|class|union)\b", head):
        return False
    paren, equal = head.find("("), head.find("=")
    return paren >= 0 and (equal < 0 or paren < equal)


def local_names(path):
    """(scope, name, line, aliased type or None) for each declaration directly
    inside an anonymous namespace."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = strip(f.read())
    found = []

    def record(scope, head_start, end):
        head = text[head_start:end]
        if not scope.endswith("{anonymous}") or not head.strip():
            return
        name = declared_name(head)
        if name:
            first = head_start + len(head) - len(head.lstrip())
            alias = re.match(r"\s*using\s+\w+\s*=\s*(.*)$", head, re.S)
            found.append((scope, name, text.count("\n", 0, first) + 1,
                          " ".join(alias.group(1).split()) if alias else None))

    def scan(start, end, scope):
        i = head_start = start
        while i < end:
            c = text[i]
            if c in "([":
                i = matching(text, i, c, ")" if c == "(" else "]")
                continue
            if c == "{":
                head = text[head_start:i]
                after = matching(text, i, "{", "}")
                named = re.search(r"\bnamespace\s*([\w:]*)\s*$", head)
                if named:
                    scan(i + 1, after - 1, scope + "::" + (named.group(1) or "{anonymous}"))
                    head_start = after
                elif is_function(head):
                    record(scope, head_start, i)
                    head_start = after
                elif re.search(r"\bextern\s*\"\"\s*$", head):
                    scan(i + 1, after - 1, scope)
                    head_start = after
                i = after  # a class body or an initialiser: the declaration ends at its ";"
                continue
            if c == ";":
                record(scope, head_start, i)
                head_start = i + 1
            i += 1

    scan(0, len(text), "")
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    targets = collections.defaultdict(list)
    with open(argv[1], encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line:
                target, path = line.split("\t", 1)
                targets[target].append(path)
    clashes = 0
    for target in sorted(targets):
        places = collections.defaultdict(list)
        for path in sorted(set(targets[target])):
            seen = set()
            for scope, name, line, alias in local_names(path):
                if (scope, name) not in seen:  # a file's own overloads are its business
                    seen.add((scope, name))
                    places[(scope, name)].append((f"{path}:{line}", alias))
        for (scope, name), found in sorted(places.items()):
            aliases = {alias for _, alias in found}
            if len(aliases) == 1 and None not in aliases:
                continue  # the same alias twice names the same type
            where = [place for place, _ in found]
            if len(where) > 1:
                clashes += 1
                shown = (scope.replace("::{anonymous}", "").strip(":") + "::" if scope.count("::") > 1 else "") + name
                print(f"{target}: '{shown}' is file-local in {len(where)} files of one unity target:")
                for place in where:
                    print(f"  {place}")
    if clashes:
        print(f"{clashes} clash(es): give each such name its file's own word, or share the helper.")
        return 1
    print(f"no clash of file-local names in {len(targets)} unity targets")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
