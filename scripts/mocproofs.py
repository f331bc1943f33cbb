"""When moc may skip the compiler's own include folders.

moc reads every header a file includes, the C++ library's too, only to learn their macros; the library's headers are
most of its time. Without the compiler's own folders moc writes the same for nearly every file, but not for one whose
conditions or macros come from those headers. The build's moc (cmake/moc-proven.py) therefore skips them only for a
file that cmake/proven/moc.txt proves: a check ran moc both ways on it and compared the output byte by byte
(scripts/check-moc --all), and nothing that run read has changed since — the file, every project file it includes,
moc's arguments and the compiler's macros, moc itself and the files of every system include folder. Every other file
gets moc with all its arguments.
"""

import fcntl
import hashlib
import json
import os
import re
import tempfile

import proofs

# moc's options that take a value in the next argument.
VALUED = {"-o", "-I", "-D", "-U", "-F", "-M", "-b", "-p", "-f", "--include", "--dep-file-path", "--dep-file-rule-name",
          "--output-json"}
# What moc writes, read back in when a source includes its own moc file: never part of what a proof read.
GENERATED = re.compile(r"(^|/)(moc_[^/]*\.cpp|[^/]*\.moc)$")


class MocRun:
    """One moc command line: its include folders, the predefined-macro file, the file it reads and the rest."""

    def __init__(self, args):
        self.args = list(args)
        self.folders, self.other, self.macros, self.file = [], [], None, None
        i = 0
        while i < len(args):
            arg = args[i]
            value = args[i + 1] if arg in VALUED and i + 1 < len(args) else None
            if arg == "-I" and value is not None:
                self.folders.append(value)
            elif arg.startswith("-I") and len(arg) > 2:
                self.folders.append(arg[2:])
            elif arg == "--include" and value is not None:
                self.macros = value
            elif arg in ("-o", "--dep-file-path", "--dep-file-rule-name", "--output-json", "--output-dep-file"):
                pass
            elif value is not None:
                self.other += [arg, value]
            elif not arg.startswith("-") and i == len(args) - 1:
                self.file = arg
            else:
                self.other.append(arg)
            i += 2 if value is not None else 1

    def without(self, skipped):
        """The same command line without the include folders in `skipped`."""
        skip = {os.path.realpath(f) for f in skipped}
        out, i = [], 0
        while i < len(self.args):
            arg = self.args[i]
            if arg == "-I" and i + 1 < len(self.args) and os.path.realpath(self.args[i + 1]) in skip:
                i += 2
                continue
            if arg.startswith("-I") and len(arg) > 2 and os.path.realpath(arg[2:]) in skip:
                i += 1
                continue
            out.append(arg)
            i += 1
        return out

    def find(self, name, quoted, including):
        for folder in ([os.path.dirname(including)] if quoted else []) + self.folders:
            path = os.path.join(folder, name)
            if os.path.isfile(path):
                return os.path.realpath(path)
        return None


class FolderDigests:
    """The digests of the system include folders, kept in a file of the build folder: walking them for each file moc
    reads would cost more than the folders save. The build folder's configuration starts the file anew."""

    def __init__(self, path):
        self.path = path
        self.known = self._read()

    def _read(self):
        if not self.path or not os.path.exists(self.path):
            return {}
        try:
            with open(self.path, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def get(self, key, make):
        if key not in self.known and not self.path:
            self.known[key] = make()
        elif key not in self.known:
            # The moc runs of a build start together: one walks a folder while the others wait for its digest.
            with open(self.path + ".lock", "w") as lock:
                fcntl.flock(lock, fcntl.LOCK_EX)
                self.known = self._read()
                if key not in self.known:
                    self.known[key] = make()
                    fd, scratch = tempfile.mkstemp(dir=os.path.dirname(self.path))
                    with os.fdopen(fd, "w", encoding="utf-8") as f:
                        json.dump(self.known, f)
                    os.replace(scratch, self.path)
        return self.known[key]


def digest(run, moc, build, cache):
    """The digest of everything a proof of `run` read; None when the run reads no file."""
    if not run.file or not os.path.isfile(run.file):
        return None
    inside = [proofs.ROOT, build]
    outside = {os.path.realpath(f) for f in run.folders if os.path.isdir(f)}
    outside = {f for f in outside if not any(f == i or f.startswith(i + os.sep) for i in inside)}
    tops = sorted(t for t in outside if not any(t.startswith(o + os.sep) for o in outside))
    folders = [t + cache.get("folder " + t, lambda t=t: proofs._digest_folder(t)) for t in tops]
    program = cache.get("program " + moc, lambda: proofs.digest_program(moc))
    files = {f for f in proofs.project_closure(run.file, run.find, inside) if not GENERATED.search(f)}
    if run.macros and os.path.isfile(run.macros):
        files.add(os.path.realpath(run.macros))
    parts = [os.path.realpath(run.file), *run.other, *run.folders, program,
             hashlib.sha256("".join(folders).encode()).hexdigest()]
    return proofs.digest(parts, files, build)


def record():
    return proofs.Proofs("moc.txt")


def item(path, build):
    return proofs.normalize(os.path.realpath(path), build)
