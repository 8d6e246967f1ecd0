#!/usr/bin/env python3
"""Checks the winget manifests that `make windows` writes against Microsoft's
own JSON schemas, which are not in Debian: take them from the winget-cli
repository (schemas/JSON/manifests/v1.6.0/manifest.*.1.6.0.json).
Usage: winget-schemas.py MANIFEST_DIR SCHEMA_DIR"""
import json
import pathlib
import sys

import jsonschema
import yaml

KINDS = {"": "version", ".installer": "installer", ".locale.en-US": "defaultLocale", ".locale.ko-KR": "locale"}


def main(folder, schemas):
    folder, schemas = pathlib.Path(folder), pathlib.Path(schemas)
    failures = 0
    for suffix, kind in KINDS.items():
        data = yaml.safe_load((folder / f"Pimbrel.Pimbrel{suffix}.yaml").read_text(encoding="utf-8"))
        schema = json.loads((schemas / f"manifest.{kind}.1.6.0.json").read_text(encoding="utf-8-sig"))
        errors = list(jsonschema.Draft7Validator(schema).iter_errors(data))
        for error in errors:
            print(f"{kind}: {list(error.path)}: {error.message}")
        failures += len(errors)
        print(f"{kind}: {'valid' if not errors else 'INVALID'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
