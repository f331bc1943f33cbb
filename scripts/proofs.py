"""What the check that compiles each file on its own has proven, and from what: a file is proven when a check passed on it,
and what it proved holds as long as nothing the check read has changed. The record keeps, for each file, a digest of
all of that: the file and every project file it includes (every #include, under any condition), the compiler and
the flags, and the files of every system include folder (name, size and time), so that another compiler, another
Qt or one more header package makes every file unproven again. A check runs again only on unproven files; it never
takes a file as proven on its name alone.

The record lives in cmake/proven/ and is committed with the change it proves: a check of all files writes it again.
"""

import hashlib
import os
import re
import shutil
import subprocess
import threading

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)

_lock = threading.Lock()
_digests = {}
_folders = {}
_programs = {}
_include_lists = {}


def _digest_file(path, build):
    """The file's contents with the checkout's and the build folder's paths named alike in every clone."""
    with _lock:
        if path in _digests:
            return _digests[path]
    with open(path, "rb") as f:
        text = f.read().replace(build.encode(), b"<build>").replace(ROOT.encode(), b"<root>")
    digest = hashlib.sha256(text).hexdigest()
    with _lock:
        _digests[path] = digest
    return digest


def _digest_folder(folder):
    """Every file under the folder by name, size and modification time: what a package installs or updates."""
    with _lock:
        if folder in _folders:
            return _folders[folder]
    h = hashlib.sha256(folder.encode())
    for top, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(top, name)
            try:
                st = os.stat(path)
            except OSError:
                continue
            h.update(f"{os.path.relpath(path, folder)}\0{st.st_size}\0{st.st_mtime_ns}\n".encode())
    with _lock:
        _folders[folder] = h.hexdigest()
    return _folders[folder]


def digest_program(program):
    """A program by its version text and its file (for a compiler driver, its compiler proper too)."""
    with _lock:
        if program in _programs:
            return _programs[program]
    h = hashlib.sha256()
    version = subprocess.run([program, "--version"], capture_output=True, text=True)
    h.update((version.stdout + version.stderr).encode())
    proper = subprocess.run([program, "-print-prog-name=cc1plus"], capture_output=True, text=True).stdout.strip()
    for name in (program, proper):
        path = shutil.which(name) if name else None
        if path:
            st = os.stat(os.path.realpath(path))
            h.update(f"{os.path.realpath(path)}\0{st.st_size}\0{st.st_mtime_ns}\n".encode())
    with _lock:
        _programs[program] = h.hexdigest()
    return _programs[program]


def digest_folders(folders, inside):
    """The system include folders (those outside `inside`), each counted once where one holds another."""
    outside = sorted({os.path.realpath(f) for f in folders
                      if os.path.isdir(f) and not any(os.path.realpath(f).startswith(i + os.sep) or
                                                      os.path.realpath(f) == i for i in inside)})
    tops = [f for f in outside if not any(f.startswith(o + os.sep) for o in outside if o != f)]
    return hashlib.sha256("".join(t + _digest_folder(t) for t in tops).encode()).hexdigest()


class Proofs:
    """The record of one check: file -> digest of what its proof read."""

    def __init__(self, name):
        self.path = os.path.join(ROOT, "cmake", "proven", name)
        self.entries = {}
        if os.path.exists(self.path):
            with open(self.path, encoding="utf-8") as f:
                for line in f:
                    parts = line.split()
                    if len(parts) == 2:
                        self.entries[parts[0]] = parts[1]
        self.kept = {}

    def proven(self, item, digest):
        return self.entries.get(item) == digest

    def keep(self, item, digest):
        self.kept[item] = digest

    def save(self, whole):
        """Writes the proofs kept; with `whole`, only those (a check of every file), else over the record."""
        entries = dict(self.kept) if whole else {**self.entries, **self.kept}
        os.makedirs(os.path.dirname(self.path), exist_ok=True)
        text = "".join(f"{item} {digest}\n" for item, digest in sorted(entries.items()))
        old = open(self.path, encoding="utf-8").read() if os.path.exists(self.path) else None
        if text != old:
            with open(self.path, "w", encoding="utf-8") as f:
                f.write(text)


def digest(parts, files, build):
    """The digest of a proof: its own parts (flags, programs, folders) and the contents of the project files it
    read, each named relative to the checkout or the build folder, so that another clone gives the same digest."""
    h = hashlib.sha256()
    for part in parts:
        h.update(normalize(part, build).encode() + b"\0")
    # In the order of the names as recorded, so that a build folder outside the checkout gives the same digest.
    for path in sorted(files, key=lambda path: normalize(path, build)):
        h.update(normalize(path, build).encode() + b"\0" + _digest_file(path, build).encode() + b"\n")
    return h.hexdigest()[:32]


def normalize(text, build):
    return text.replace(build, "<build>").replace(ROOT, "<root>")


def _includes(path):
    """The file's #include lines as (quote, name), read once per run: every proof of a file that includes it asks."""
    with _lock:
        if path in _include_lists:
            return _include_lists[path]
    with open(path, encoding="utf-8", errors="replace") as f:
        found = INCLUDE.findall(f.read())
    with _lock:
        _include_lists[path] = found
    return found


def project_closure(path, find, inside):
    """The files inside the project (or its build folder) that reading `path` may read: every #include, under any
    condition, that `find(name, quoted, including)` resolves to a file there."""
    seen = set()
    todo = [os.path.realpath(path)]
    while todo:
        current = todo.pop()
        if current in seen:
            continue
        seen.add(current)
        for quote, name in _includes(current):
            found = find(name, quote == '"', current)
            if found and any(found.startswith(i + os.sep) for i in inside):
                todo.append(found)
    return seen
