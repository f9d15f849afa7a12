#!/usr/bin/env python3
"""Times the Python module against lxml and ElementTree on a large model: parse, then read the
form of every term; each library in a process of its own, with its peak memory.

    PYTHONPATH=build/rel/python/site /usr/bin/python3 bench/python_terms.py [FILE | --terms N] [--repeat R]

Without FILE, a document of N terms (default 200000, about 28 MB: half lead terms, half follow
terms, with concepts and relations between them) is generated first. Each figure is the best of
R runs (default 3). lxml (python3-lxml) is skipped when it is not installed.
"""
import argparse
import os
import resource
import subprocess
import sys
import tempfile
import time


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


def walk_orvaml(path):
    import orvaml
    doc = orvaml.parse_file(path)
    parsed = time.perf_counter()
    chars = terms = 0
    for group in doc.text_model.lex_groups:
        if group.group_object_type != orvaml.ObjectType.TERM:
            continue
        for term in group.elements:
            chars += len(term.form)
            terms += 1
    return parsed, terms


def walk_etree(module, path):
    root = module.parse(path).getroot()
    parsed = time.perf_counter()
    chars = terms = 0
    for element in root.iterfind(".//tm"):
        chars += len(element.get("f"))
        terms += 1
    return parsed, terms


def walk_lxml(path):
    import lxml.etree
    return walk_etree(lxml.etree, path)


def walk_elementtree(path):
    import xml.etree.ElementTree
    return walk_etree(xml.etree.ElementTree, path)


WALKS = {"orvaml": walk_orvaml, "lxml": walk_lxml, "ElementTree": walk_elementtree}


def run_one(name, path):
    """In this process: parse and walk once; prints parse seconds, walk seconds, terms, peak kB."""
    start = time.perf_counter()
    parsed, terms = WALKS[name](path)
    walked = time.perf_counter()
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    print(parsed - start, walked - parsed, terms, peak)


def measure(name, path, repeat):
    best = None
    for _ in range(repeat):
        out = subprocess.run([sys.executable, __file__, path, "--only", name], capture_output=True, text=True)
        if out.returncode != 0:
            return None
        parse, walk, terms, peak = out.stdout.split()
        run = (float(parse), float(walk), int(terms), int(peak))
        if best is None or run[0] + run[1] < best[0] + best[1]:
            best = run
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("file", nargs="?")
    parser.add_argument("--terms", type=int, default=200000)
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--only", choices=sorted(WALKS), help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.only:
        run_one(args.only, args.file)
        return
    path = args.file
    if path is None:
        fd, path = tempfile.mkstemp(suffix=".orvaml")
        os.close(fd)
        generate(path, args.terms)
    try:
        print(f"{os.path.getsize(path) / 1e6:.1f} MB, best of {args.repeat} runs, each library in its own process")
        print(f"{'':12} {'parse s':>8} {'walk s':>8} {'total s':>8} {'vs lxml':>8} {'peak MB':>8}  terms")
        results = {name: measure(name, path, args.repeat) for name in WALKS}
        lxml_total = results["lxml"][0] + results["lxml"][1] if results["lxml"] else None
        for name, result in results.items():
            if result is None:
                print(f"{name:12} not available")
                continue
            parse, walk, terms, peak = result
            ratio = f"{(parse + walk) / lxml_total:.2f}x" if lxml_total else "-"
            print(f"{name:12} {parse:8.3f} {walk:8.3f} {parse + walk:8.3f} {ratio:>8} {peak / 1024:8.0f}  {terms}")
    finally:
        if args.file is None:
            os.unlink(path)


if __name__ == "__main__":
    main()
