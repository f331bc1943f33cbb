"""The build's moc: Qt's moc, without the compiler's own include folders for a file whose output the record proves
the same without them (scripts/mocproofs.py), with all its arguments for every other file."""

import json
import os
import sys

CONFIG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "moc-proven.json")


def main():
    with open(CONFIG, encoding="utf-8") as f:
        config = json.load(f)
    args = sys.argv[1:]
    command = args
    sys.path.insert(0, os.path.join(config["root"], "scripts"))
    import mocproofs

    run = mocproofs.MocRun(args)
    if run.file and os.path.isfile(run.file):
        cache = mocproofs.FolderDigests(config["folders"])
        found = mocproofs.digest(run, config["moc"], config["build"], cache)
        if found is not None and mocproofs.record().proven(mocproofs.item(run.file, config["build"]), found):
            command = run.without(config["implicit"])
    os.execv(config["moc"], [config["moc"]] + command)


if __name__ == "__main__":
    main()
