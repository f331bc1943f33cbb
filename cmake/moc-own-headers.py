#!/usr/bin/env python3
"""moc through the project's own include folders only, where that cannot change what moc writes; plain moc elsewhere.

    moc-own-headers MOC-ARGUMENTS...          what the build calls instead of moc
    moc-own-headers --configure CONF OPTIONS  writes the table below (at configure time)

moc follows every #include it can find: through Qt's and the system's folders that is hundreds of headers per file
and nearly all of a build's moc time. Without those folders moc writes the same code as long as nothing it would have
read there matters to it. So the quick run is taken only when all of this holds for the file and for every project
header it includes, and otherwise moc runs exactly as it was called:
- no preprocessor conditional: a macro of Qt or of the system may decide it (Q_OS_LINUX, QT_CONFIG(...));
- outside function bodies no name that a Qt or system header defines as a macro for moc (Q_DECL_DEPRECATED before a
  method would become its tag); moc's own keywords are defined as themselves for moc and stay;
- every header it includes from outside the project is one the table knows, and none of them leads moc to a
  Q_MOC_INCLUDE (an #include that Qt asks moc to write into its output);
- no Q_INTERFACES or Q_PLUGIN_METADATA, whose ids and files moc finds elsewhere;
- the quick run succeeds without a word, and every type it lists for a signal, slot or property is a plain name:
  a pointer (moc registers the meta-type of a pointer to a QObject, and knows a QObject only from its header) or a
  type of another scope (an enum found in that scope's meta-object) depends on Qt's headers.
The table is made once per build folder: the macros that Qt's and the standard headers define when moc reads them,
the headers that took part, and Qt's headers that lead to a Q_MOC_INCLUDE. CI compares every output with plain moc
(scripts/check-moc --all).
"""

import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

CONDITIONAL = re.compile(r"#\s*(if|ifdef|ifndef|elif|elifdef|elifndef|else)\b")
INCLUDE = re.compile(r"#\s*include\s*([<\"])([^>\"]*)[>\"]")
IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
# A brace that follows the end of a function's declarator opens its body, which moc skips.
FUNCTION_END = re.compile(r"\)\s*(?:const|volatile|noexcept|override|final|&&?|\s)*(?:->[^;{}]*)?$")
FROM_ELSEWHERE = {"Q_INTERFACES", "Q_PLUGIN_METADATA"}


def conf_path():
    return os.path.realpath(__file__) + ".conf"


# --- reading a file as moc reads it -----------------------------------------------------------------------------


def split_source(text):
    """The file's code without comments and literals, and its preprocessor directives, each on one line."""
    code = []
    directives = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if c == "#" and line_start:
            # A directive runs to the end of the line, continued lines and comments included.
            j = i
            parts = []
            while j < n and text[j] != "\n":
                if text.startswith("\\\n", j):
                    j += 2
                    continue
                if text.startswith("//", j):
                    while j < n and text[j] != "\n":
                        j += 1
                    break
                if text.startswith("/*", j):
                    end = text.find("*/", j + 2)
                    j = n if end < 0 else end + 2
                    parts.append(" ")
                    continue
                parts.append(text[j])
                j += 1
            directives.append("".join(parts))
            code.append("\n")
            i = j
            continue
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            code.append(" ")
            continue
        raw = re.match(r'(?:u8|[uUL])?R"([^(\s]*)\(', text[i:i + 24])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + raw.group(1) + '"', i + raw.end())
            i = n if end < 0 else end + len(raw.group(1)) + 2
            code.append('""')
            continue
        if c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            code.append(c + c)
            continue
        code.append(c)
        if c == "\n":
            line_start = True
        elif not c.isspace():
            line_start = False
        i += 1
    return "".join(code), directives


def names_in_reach(code):
    """(name, in_class, after_equals) for each name that moc reads: those outside the bodies of functions, which it
    skips. in_class: within the braces of a class; after_equals: in an initializer or a default argument."""
    found = []
    scopes = []  # "class" or "other" for each open brace
    head = 0  # where the current statement began
    head_names = 0  # the first of the names found since
    equals = [False]  # per parenthesis depth: an "=" came in this statement at that depth
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if c.isalpha() or c == "_":
            word = IDENTIFIER.match(code, i).group(0)
            found.append((word, "class" in scopes[-1:], any(equals)))
            i += len(word)
            continue
        if c in "([":
            equals.append(False)
        elif c in ")]" and len(equals) > 1:
            equals.pop()
        elif c == "=" and code[i + 1:i + 2] != "=" and code[i - 1:i] not in ("=", "!", "<", ">", "+", "-", "*", "/",
                                                                             "%", "&", "|", "^"):
            equals[-1] = True
        elif c == "," and equals:
            equals[-1] = False
        elif c in ";}":
            if c == "}" and scopes:
                scopes.pop()
            head, head_names = i + 1, len(found)
            equals = [False]
        elif c == "{":
            statement = code[head:i]
            if FUNCTION_END.search(statement):
                depth = 1
                i += 1
                while i < n and depth:
                    depth += {"{": 1, "}": -1}.get(code[i], 0)
                    i += 1
                head, head_names = i, len(found)
                equals = [False]
                continue
            if re.search(r"\b(class|struct|union)\b", statement):
                scopes.append("class")
                # moc reads a class's head as closely as its body.
                found[head_names:] = [(name, True, False) for name, _, _ in found[head_names:]]
            else:
                scopes.append("other")
            head, head_names = i + 1, len(found)
            equals = [False]
        i += 1
    return found


# --- the build's call ---------------------------------------------------------------------------------------------


class Call:
    def __init__(self, args, conf):
        self.args = args
        self.own_dirs = [os.path.realpath(d) for d in conf["own"]]
        self.output = None
        self.input = None
        self.quick_args = []  # the call without Qt's and the system's folders
        self.reading_args = []  # the same, to preprocess only: without output and dependency file
        self.all_dirs = []  # every folder moc searches, in order
        i = 0
        while i < len(args):
            arg = args[i]
            if arg in ("-I", "-o", "--dep-file-path", "--dep-file-rule-name", "--include") and i + 1 < len(args):
                spelled = args[i:i + 2]
                i += 2
                if arg == "-I":
                    self.add_dir(spelled[1], spelled)
                    continue
                if arg == "-o":
                    self.output = spelled[1]
                self.quick_args += spelled
                if arg == "--include":
                    self.reading_args += spelled
                continue
            if arg.startswith("-I"):
                self.add_dir(arg[2:], [arg])
            elif arg.startswith("-o"):
                self.output = arg[2:]
                self.quick_args.append(arg)
            else:
                if arg.startswith("@"):
                    raise Unsure("a response file")
                if not arg.startswith("-"):
                    self.input = arg
                self.quick_args.append(arg)
                if arg != "--output-dep-file":
                    self.reading_args.append(arg)
            i += 1
        if not self.output or not self.input:
            raise Unsure("no input or output named")
        # moc writes #include lines (its file's and those Qt asks for) only into the code of a header.
        self.writes_includes = not re.search(r"\.(cpp|cxx|cc|c\+\+|C|mm)$", self.input)

    def add_dir(self, folder, spelled):
        self.all_dirs.append(folder)
        if self.is_own(folder):
            self.quick_args += spelled
            self.reading_args += spelled

    def is_own(self, path):
        real = os.path.realpath(path)
        return any(real == d or real.startswith(d + os.sep) for d in self.own_dirs)

    def find(self, name, quoted, including, dirs):
        candidates = ([os.path.dirname(including)] if quoted else []) + dirs
        for folder in candidates:
            path = os.path.join(folder, name)
            if os.path.isfile(path):
                return os.path.realpath(path)
        return None


class Unsure(Exception):
    """The quick run could write something else than moc does: moc runs plainly."""


def check_file(path, call, conf, seen):
    """The file and the project's headers it includes decide nothing by a condition, and include from outside the
    project only what the table knows."""
    if path in seen:
        return
    seen.add(path)
    with open(path, encoding="utf-8", errors="replace") as f:
        directives = split_source(f.read())[1]
    own_dirs = [d for d in call.all_dirs if call.is_own(d)]
    for directive in directives:
        if CONDITIONAL.match(directive):
            raise Unsure(f"{path}: a preprocessor conditional")
        if not re.match(r"#\s*include\b", directive):
            continue
        include = INCLUDE.match(directive)
        if not include:
            raise Unsure(f"{path}: an #include of a macro")
        quoted, name = include.group(1) == '"', include.group(2)
        found = call.find(name, quoted, path, call.all_dirs)
        if found is None:
            continue  # moc skips it either way
        if call.is_own(found):
            if call.find(name, quoted, path, own_dirs) != found:
                raise Unsure(f"{path}: {name} is found elsewhere without Qt's folders")
            check_file(found, call, conf, seen)
        elif found not in conf["known"]:
            raise Unsure(f"{path}: {name} is not in the table")
        elif found in conf["moc_include"] and call.writes_includes:
            raise Unsure(f"{path}: {name} leads moc to a Q_MOC_INCLUDE")


def check_names(code, conf):
    """Of what moc reads without Qt's folders (the project's own macros expanded), no name is one that Qt's or the
    system's headers would have expanded in a place where moc reads it."""
    for name, in_class, after_equals in names_in_reach(split_source(code)[0]):
        if name in FROM_ELSEWHERE:
            raise Unsure(name)
        if name not in conf["macros"]:
            continue
        # A macro that only makes an expression (no braces, no declaration, no comma outside its parentheses) is
        # skipped by moc with that expression: in an initializer or a default argument, or outside a class.
        if name not in conf["inert"] or (in_class and not after_equals):
            raise Unsure(f"the macro {name}")


def plain_types(output):
    """True when every type moc lists for a signal, slot or property, but the class itself, is a plain name."""
    with open(output, encoding="utf-8", errors="replace") as f:
        first = False
        for line in f:
            if "// Q_OBJECT / Q_GADGET" in line:
                first = True
                continue
            typed = re.search(r"TypeAndForceComplete<(.*), std::(?:true|false)_type>", line)
            if typed and not first and re.search(r"[*:]", typed.group(1)):
                return False
            first = False
    return True


def run(args):
    with open(conf_path(), encoding="utf-8") as f:
        conf = json.load(f)
    for key in ("known", "moc_include", "macros", "inert"):
        conf[key] = set(conf[key])
    moc = conf["moc"]
    try:
        call = Call(args, conf)
        check_file(os.path.realpath(call.input), call, conf, set())
        reading = subprocess.run([moc, "-E"] + call.reading_args, capture_output=True, text=True, errors="replace")
        if reading.returncode != 0 or reading.stderr:
            raise Unsure("moc cannot read the file without Qt's folders")
        check_names(reading.stdout, conf)
        quick = subprocess.run([moc] + call.quick_args, capture_output=True)
        if quick.returncode != 0 or quick.stdout or quick.stderr:
            raise Unsure("moc said something without Qt's folders")
        if not plain_types(call.output):
            raise Unsure("a type that is no plain name")
        return 0
    except (Unsure, OSError, ValueError) as why:
        if os.environ.get("QUORVEL_MOC_SAY_WHY"):
            print(f"moc-own-headers: plain moc: {why}", file=sys.stderr)
        os.execv(moc, [moc] + args)


# --- the table ----------------------------------------------------------------------------------------------------

# Headers of the system that the project's moc inputs may include; anything else makes moc run plainly.
SYSTEM_HEADERS = ["bits/stdc++.h", "malloc.h", "unistd.h", "signal.h", "fcntl.h", "sys/types.h", "sys/stat.h", "sys/wait.h",
                  "sys/file.h", "sys/resource.h", "sys/statfs.h", "sys/socket.h", "netinet/in.h", "arpa/inet.h",
                  "pwd.h", "grp.h", "dirent.h", "errno.h", "poll.h", "sys/time.h", "sys/mman.h", "sys/vfs.h",
                  "sqlite3.h", "sodium.h", "curl/curl.h", "zip.h", "pugixml.hpp", "expat.h", "cups/cups.h",
                  "cups/ppd.h", "libical/ical.h", "freexl.h"]


def identity(name, params, body):
    """True for a macro that Qt defines as itself for moc (`#define Q_OBJECT Q_OBJECT`)."""
    body = re.sub(r"\s+", "", body)
    if params is None:
        return body == name
    names = [p.strip() for p in params.split(",") if p.strip()]
    names = ["__VA_ARGS__" if p == "..." else p for p in names]
    return body == name + "(" + ",".join(names) + ")"


def configure(conf, options):
    """options: --moc PATH --compiler PATH --qt DIR... --own DIR... --define NAME..."""
    values = {"--moc": [], "--compiler": [], "--qt": [], "--own": [], "--define": []}
    key = None
    for option in options:
        if option in values:
            key = option
        else:
            values[key].append(option)
    qt_dirs = values["--qt"]
    modules = sorted({os.path.basename(d) for d in qt_dirs if re.fullmatch(r"Qt\w+", os.path.basename(d))})
    with tempfile.TemporaryDirectory() as tmp:
        unit = os.path.join(tmp, "table.cpp")
        with open(unit, "w", encoding="utf-8") as f:
            for module in modules:
                f.write(f"#include <{module}/{module}>\n")
            for header in SYSTEM_HEADERS:
                f.write(f"#if __has_include(<{header}>)\n#include <{header}>\n#endif\n")
        # As moc reads them: Q_MOC_RUN set, the compiler's own macros (moc is given them too), Qt's modules.
        command = (values["--compiler"] + ["-E", "-dD", "-H", "-DQ_MOC_RUN"]
                   + ["-D" + d for d in values["--define"]] + ["-I" + d for d in qt_dirs] + [unit])
        result = subprocess.run(command, capture_output=True, text=True, errors="replace")
        if result.returncode != 0:
            sys.exit("moc-own-headers: cannot read Qt's headers: " + result.stderr[-2000:])
    definitions = {}
    for line in result.stdout.splitlines():
        define = re.match(r"#define (\w+)(\([^)]*\))?(.*)", line)
        if define:
            definitions.setdefault(define.group(1), []).append((define.group(2) and define.group(2)[1:-1],
                                                                define.group(3)))
    macros = {name for name, bodies in definitions.items() if not all(identity(name, *b) for b in bodies)}
    inert = {name for name in macros if is_inert(name, definitions, macros, {})}
    known = {os.path.realpath(m.group(1)) for m in re.finditer(r"^\.+ (.*)$", result.stderr, re.M)}
    # A class's header (QObject) only includes the module's header (qobject.h) that the table read.
    for folder in qt_dirs:
        for name in os.listdir(folder) if os.path.isdir(folder) else []:
            path = os.path.join(folder, name)
            if "." in name or not os.path.isfile(path):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                forwarded = re.fullmatch(r'\s*#include "([^"]+)"\s*', f.read())
            if forwarded and os.path.realpath(os.path.join(folder, forwarded.group(1))) in known:
                known.add(os.path.realpath(path))
    compile_args = values["--compiler"] + ["-DQ_MOC_RUN"] + ["-D" + d for d in values["--define"]]
    compile_args += ["-I" + d for d in qt_dirs]
    table = {"moc": values["--moc"][0], "own": values["--own"], "macros": sorted(macros), "inert": sorted(inert),
             "known": sorted(known), "moc_include": sorted(leading_to_moc_includes(qt_dirs, compile_args))}
    with open(conf, "w", encoding="utf-8") as f:
        json.dump(table, f)


# What a macro may bring where moc skips an expression: no braces or semicolons, no comma outside its parentheses,
# no declaration and no word that moc acts on.
NOT_INERT = re.compile(r"[{};]|\b(class|struct|union|enum|namespace|template|typename|using|typedef|extern|friend|"
                       r"operator|public|protected|private|signals|slots|emit|Q_\w+)\b")


def is_inert(name, definitions, macros, seen):
    if name in seen:
        return seen[name]
    seen[name] = False  # a macro that names itself is no expression moc can skip
    for _, body in definitions[name]:
        depth = 0
        for token in re.findall(r"[A-Za-z_]\w*|[()\[\],]", re.sub(r'"(\\.|[^"\\])*"', '""', body)):
            depth += {"(": 1, "[": 1, ")": -1, "]": -1}.get(token, 0)
            if depth < 0 or (token == "," and depth == 0):
                return False
            if token in macros:
                if token != name and not is_inert(token, definitions, macros, seen):
                    return False
            elif NOT_INERT.fullmatch(token):
                return False
        if depth != 0 or re.search(r"[{};]", body):
            return False
    seen[name] = True
    return True


def leading_to_moc_includes(qt_dirs, compile_args):
    """Qt's headers from which moc reaches a Q_MOC_INCLUDE. Found first along every #include of Qt's headers, then
    each of those read by the preprocessor on its own, as moc reads it."""
    roots = [d for d in qt_dirs if not re.fullmatch(r"Qt\w+", os.path.basename(d))] or qt_dirs
    includers = {}
    seeds = set()
    for root in roots:
        for folder, _, names in os.walk(root):
            for name in names:
                path = os.path.realpath(os.path.join(folder, name))
                try:
                    with open(path, encoding="utf-8", errors="replace") as f:
                        text = f.read()
                except OSError:
                    continue
                if re.search(r"^\s*Q_MOC_INCLUDE\s*\(", text, re.M):
                    seeds.add(path)
                for quote, included in re.findall(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', text, re.M):
                    for base in ([folder] if quote == '"' else []) + roots:
                        target = os.path.join(base, included)
                        if os.path.isfile(target):
                            includers.setdefault(os.path.realpath(target), set()).add(path)
                            break
    reach = set(seeds)
    todo = list(seeds)
    while todo:
        for includer in includers.get(todo.pop(), ()):
            if includer not in reach:
                reach.add(includer)
                todo.append(includer)

    def leads(path):
        if path in seeds:
            return True
        read = subprocess.run(compile_args + ["-E", "-H", "-o", os.devnull, "-x", "c++", "-"],
                              input=f'#include "{path}"\n', capture_output=True, text=True, errors="replace")
        entered = {os.path.realpath(m) for m in re.findall(r"^\.+ (.*)$", read.stderr, re.M)}
        return read.returncode != 0 or bool(entered & seeds)

    with ThreadPoolExecutor(os.cpu_count() or 1) as pool:
        return {path for path, yes in zip(sorted(reach), pool.map(leads, sorted(reach))) if yes}


if __name__ == "__main__":
    if sys.argv[1:2] == ["--configure"]:
        configure(sys.argv[2], sys.argv[3:])
    else:
        sys.exit(run(sys.argv[1:]))
