#!/usr/bin/env python3
"""Times the Python module on a large model: parse, then iterate every term and read its form.

    PYTHONPATH=build/rel/python/site /usr/bin/python3 bench/python_terms.py [FILE | --terms N]

Without FILE, a document of N terms (default 500000: half lead terms, half follow terms, with
concepts and relations between them, about 70 bytes a line) is generated first.
"""
import argparse
import os
import tempfile
import time

import orvaml


def generate(path, terms):
    lead = terms // 2
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<orvaml applicationName="LUMO" lang="en">\n<textModel role="FULL">\n')
        f.write('<lexGroup name="lead" role="XT_LEAD_TERMS" type="y1" elem="tm">\n')
        f.writelines(f'<tm id="t{i}" f="lead term {i} &amp; caf\u00e9" kwa="S" inf="2" poses="n" occ="{i % 97 + 2}"/>\n'
                     for i in range(1, lead + 1))
        f.write('</lexGroup>\n<lexGroup role="XT_FOLLOW_TERMS" type="y1" elem="tm">\n')
        f.writelines(f'<tm id="t{i + 10000000}" f="follow {i}" l="t{i}" occ="2"/>\n' for i in range(1, terms - lead + 1))
        f.write('</lexGroup>\n<lexGroup name="concepts" elem="ct">\n')
        f.writelines(f'<ct id="c{i}" name="concept {i}" ts="t{i} t{i + 10000000}" sns="1 1" occ="4"/>\n'
                     for i in range(1, lead + 1))
        f.write('</lexGroup>\n<lexGroup role="TLA_RELATION" elem="tv">\n')
        f.writelines(f'<tv id="r{i}" ts="t{i} t{i + 1}" value="3" occ="2"/>\n' for i in range(1, lead + 1))
        f.write("</lexGroup>\n</textModel>\n</orvaml>\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("file", nargs="?")
    parser.add_argument("--terms", type=int, default=500000)
    args = parser.parse_args()
    path = args.file
    if path is None:
        fd, path = tempfile.mkstemp(suffix=".orvaml")
        os.close(fd)
        generate(path, args.terms)
    try:
        size = os.path.getsize(path)
        start = time.perf_counter()
        doc = orvaml.parse_file(path)
        parsed = time.perf_counter()
        terms = chars = 0
        for group in doc.text_model.lex_groups:
            if group.group_object_type != orvaml.ObjectType.TERM:
                continue
            for term in group.elements:
                chars += len(term.form)
                terms += 1
        walked = time.perf_counter()
        elements = sum(1 for group in doc.text_model.lex_groups for _ in group.elements)
        counted = time.perf_counter()
    finally:
        if args.file is None:
            os.unlink(path)
    print(f"{size / 1e6:.1f} MB parsed in {parsed - start:.2f} s")
    print(f"{terms} terms iterated, each form read, in {walked - parsed:.2f} s "
          f"({(walked - parsed) / max(terms, 1) * 1e9:.0f} ns a term)")
    print(f"{elements} elements of every group iterated in {counted - walked:.2f} s")


if __name__ == "__main__":
    main()
