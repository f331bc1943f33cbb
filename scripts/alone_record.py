"""What the check that compiles each file on its own (scripts/check-sources --alone) has proven, checked against git.

The record, .ci/alone-proven, names a commit at which every file compiled on its own, the tools it was compiled with
(the compiler and the system's include folders) and the flags of each kind of file. A file is proven now when the
tools are the same, its flags are among those recorded, and git names no file changed since that commit that
compiling it may read (any #include, under any condition) nor one added or removed under a name it includes. The
check then compiles only the files a change can reach.

A recorded commit stays sound for as long as it is in the history and the tools are the same, so the record never
has to be written again for the check to prove what it proves: a newer one only leaves the next check less to
compile. The check writes it itself when it had something to compile and then every file is proven at a HEAD with
nothing uncommitted. Merges keep the lines of both sides (.gitattributes), and the check takes the commit that leaves
it the least to compile.
"""

import hashlib
import os
import re
import shutil
import subprocess

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RECORD = os.path.join(ROOT, ".ci", "alone-proven")
# What decides how the check compiles: a change to either reaches every file.
CHECK_FILES = ["scripts/check-sources", "scripts/alone_record.py"]
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)[>"]', re.M)
HEADER = """# Every file compiled on its own at this commit, with these tools and flags (scripts/check-sources --alone writes it;
# see scripts/alone_record.py). Lines of several commits may stand here: any one of them holds.
"""


def git(*args):
    run = subprocess.run(["git"] + list(args), capture_output=True, text=True, cwd=ROOT)
    return run.stdout if run.returncode == 0 else None


def _digest_folder(folder, h):
    """Every file under the folder by name, size and modification time: what a package installs or updates."""
    for top, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(top, name)
            try:
                st = os.stat(path)
            except OSError:
                continue
            h.update(f"{os.path.relpath(path, folder)}\0{st.st_size}\0{st.st_mtime_ns}\n".encode())


def tools_digest(compilers, folders):
    """The compilers (their version and their files) and the system include folders outside the project."""
    h = hashlib.sha256()
    for compiler in sorted(set(compilers)):
        version = subprocess.run([compiler, "--version"], capture_output=True, text=True)
        h.update((version.stdout + version.stderr).encode())
        proper = subprocess.run([compiler, "-print-prog-name=cc1plus"], capture_output=True, text=True).stdout.strip()
        for name in (compiler, proper):
            path = shutil.which(name) if name else None
            if path:
                st = os.stat(os.path.realpath(path))
                h.update(f"{os.path.realpath(path)}\0{st.st_size}\0{st.st_mtime_ns}\n".encode())
    outside = sorted({os.path.realpath(f) for f in folders if os.path.isdir(f)
                      and not (os.path.realpath(f) + os.sep).startswith(ROOT + os.sep)})
    for top in [f for f in outside if not any(f.startswith(o + os.sep) for o in outside if o != f)]:
        h.update(top.encode() + b"\n")
        _digest_folder(top, h)
    return h.hexdigest()[:32]


def flags_digest(compiler, flags, build):
    """The flags that decide whether a file compiles, named alike in every clone: not the warnings (but the errors
    made of them) nor the debug information, nor which level of optimisation (-O1 to -O3: the check only parses, and
    they define the same macros), so that a CI build, which optimises less, is proven by a developer's check."""
    kept = [re.sub(r"^-O[123]$", "-O", f.replace(build, "<build>").replace(ROOT, "<root>")) for f in flags
            if not f.startswith("-g") and not (f.startswith("-W") and not f.startswith("-Werror"))]
    return hashlib.sha256("\0".join([os.path.basename(compiler)] + kept).encode()).hexdigest()[:16]


def read_record():
    """The recorded proofs: {commit: (tools, {flags digests})}."""
    proofs = {}
    if not os.path.exists(RECORD):
        return proofs
    with open(RECORD, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and parts[0] == "proven":
                proofs.setdefault(parts[1], (parts[2], set()))
            elif len(parts) == 3 and parts[0] == "flags" and parts[1] in proofs:
                proofs[parts[1]][1].add(parts[2])
    return proofs


def write_record(commit, tools, flags):
    text = HEADER + f"proven {commit} {tools}\n" + "".join(f"flags {commit} {d}\n" for d in sorted(flags))
    os.makedirs(os.path.dirname(RECORD), exist_ok=True)
    with open(RECORD, "w", encoding="utf-8") as f:
        f.write(text)


def changes_since(commit):
    """The files changed since the commit, committed or not, and the names of those added or removed; None when the
    commit is not in HEAD's history."""
    if git("merge-base", "--is-ancestor", commit, "HEAD") is None:
        return None
    listing = git("diff", "--no-renames", "--name-status", commit)
    untracked = git("ls-files", "--others", "--exclude-standard")
    if listing is None or untracked is None:
        return None
    changed, moved = set(), set()
    for line in listing.splitlines():
        status, _, path = line.partition("\t")
        changed.add(os.path.join(ROOT, path))
        if status[:1] in "AD":
            moved.add(os.path.basename(path))
    for path in untracked.splitlines():
        changed.add(os.path.join(ROOT, path))
        moved.add(os.path.basename(path))
    return changed, moved


def committed_clean():
    """True when HEAD holds everything the check read: no tracked file changed (the record aside), none untracked."""
    status = git("status", "--porcelain", "--untracked-files=normal")
    if status is None:
        return False
    record = os.path.relpath(RECORD, ROOT)
    return all(line[3:] == record for line in status.splitlines())


class Reach:
    """What compiling a file may read inside the project, and the names it includes: every #include under any
    condition, resolved as the compiler resolves it; the moc code a source includes stands for its header."""

    def __init__(self, build):
        self.build = os.path.realpath(build) + os.sep
        self.direct = {}

    def _includes(self, path, search):
        key = (path, id(search))
        if key not in self.direct:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    found = INCLUDE.findall(f.read())
            except OSError:
                found = []
            targets, names, unresolved = [], set(), False
            for quote, name in found:
                names.add(os.path.basename(name))
                moc = re.fullmatch(r"moc_(\w+)\.cpp", os.path.basename(name))
                if moc:
                    header = os.path.join(os.path.dirname(path), moc.group(1) + ".h")
                    unresolved |= not os.path.exists(header)
                    targets.append(os.path.realpath(header))
                    continue
                if name.endswith(".moc"):
                    continue
                target = search.find(name, quote == '"', path)
                if target is None:
                    unresolved |= quote == '"'
                elif (target + os.sep).startswith(ROOT + os.sep) and not target.startswith(self.build):
                    targets.append(target)
            self.direct[key] = (targets, names, unresolved)
        return self.direct[key]

    def of(self, paths, search):
        """(files, names, unresolved) for compiling the given files together."""
        seen, names, unresolved = set(), set(), False
        todo = [os.path.realpath(p) for p in paths]
        while todo:
            current = todo.pop()
            if current in seen:
                continue
            seen.add(current)
            targets, found, missing = self._includes(current, search)
            names |= found
            unresolved |= missing
            todo.extend(t for t in targets if t not in seen)
        return seen, names, unresolved
