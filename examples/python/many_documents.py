#!/usr/bin/env python3
"""Processes a folder of documents in parallel: per document, parse, count the terms by type and
write a lossless rewrite; the results are combined into one summary.

    python3 many_documents.py FOLDER OUT [--engine sequential|processes|dask] [--workers N]
    python3 many_documents.py --generate N FOLDER      # N small documents to try it on

The three engines give the same summary. Documents, results and errors cross the process
boundaries by pickling; the Dask workers listen on this machine's loopback only.
"""
import argparse
import json
import pathlib
import random
import sys
from concurrent.futures import ProcessPoolExecutor
from typing import Callable, Iterable, TypedDict

import orvaml

# Per type name: [terms, occurrences].
Counts = dict[str, list[int]]


class Summary(TypedDict):
    documents: int
    unchanged: int   # documents whose lossless rewrite kept every byte
    by_type: Counts


def summarise(path: str, out: str) -> Summary:
    """One document: its term counts by type, and whether its lossless rewrite kept every byte."""
    doc = orvaml.parse_file(path, lossless=True)
    names = {t.id: t.name for t in doc.objects(orvaml.ObjectType.TYPE) if isinstance(t, orvaml.Type)}
    counts: Counts = {}
    groups = doc.text_model.lex_groups.copy() if doc.text_model is not None else []
    for group in groups:
        for term in group.elements:
            if isinstance(term, orvaml.Term):
                entry = counts.setdefault(names.get(term.type, "(no type)"), [0, 0])
                entry[0] += 1
                entry[1] += term.occurrences
    target = pathlib.Path(out) / pathlib.Path(path).name
    doc.write_file(target)
    return {"documents": 1, "unchanged": int(target.read_bytes() == pathlib.Path(path).read_bytes()),
            "by_type": counts}


def combine(summaries: Iterable[Summary]) -> Summary:
    """The summaries of many documents as one."""
    total: Counts = {}
    documents = unchanged = 0
    for s in summaries:
        documents += s["documents"]
        unchanged += s["unchanged"]
        for name, (terms, occurrences) in s["by_type"].items():
            entry = total.setdefault(name, [0, 0])
            entry[0] += terms
            entry[1] += occurrences
    return {"documents": documents, "unchanged": unchanged, "by_type": dict(sorted(total.items()))}


def run_sequential(paths: list[str], out: str, workers: int) -> Summary:
    return combine(summarise(p, out) for p in paths)


def run_processes(paths: list[str], out: str, workers: int) -> Summary:
    with ProcessPoolExecutor(workers) as pool:
        return combine(pool.map(summarise, paths, [out] * len(paths)))


def run_dask(paths: list[str], out: str, workers: int) -> Summary:
    from dask.bag.core import from_sequence
    from distributed import Client, LocalCluster
    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster):
        bag = from_sequence(paths, npartitions=max(1, min(len(paths), workers * 2)))
        result: Summary = bag.map(summarise, out).reduction(combine, combine).compute()
        return result


ENGINES: dict[str, Callable[[list[str], str, int], Summary]] = {
    "sequential": run_sequential, "processes": run_processes, "dask": run_dask}


def generate(folder: pathlib.Path, count: int, seed: int = 26) -> list[str]:
    """`count` small documents with typed lead and follow terms, each as the library writes it."""
    rng = random.Random(seed)
    folder.mkdir(parents=True, exist_ok=True)
    paths = []
    for n in range(count):
        doc = orvaml.Document()
        doc.project_name = f"corpus {n}"
        service = doc.add_text_service("EXTRACTOR")
        types = orvaml.TypeContainer()
        types.types.extend(orvaml.Type(id=i, name=name) for i, name in enumerate(["Person", "Place", "Product"], 1))
        service.type_containers.append(types)
        doc.text_model = orvaml.TextModel()
        next_id = 1
        for type_id in range(1, 4):
            terms = []
            for _ in range(rng.randrange(1, 6)):
                terms.append(orvaml.Term(id=next_id, form=f"term {next_id} caf\u00e9", occurrences=rng.randrange(1, 9)))
                next_id += 1
            group = orvaml.LexGroup(role="XT_LEAD_TERMS", type=type_id)
            group.elements.extend(terms)
            doc.text_model.lex_groups.append(group)
        path = folder / f"doc{n:03}.orvaml"
        doc.write_file(path)
        paths.append(str(path))
    return paths


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("out", nargs="?")
    parser.add_argument("--engine", choices=sorted(ENGINES), default="processes")
    parser.add_argument("--workers", type=int, default=2)
    parser.add_argument("--generate", type=int, metavar="N")
    args = parser.parse_args(argv[1:])
    if args.generate is not None:
        generate(pathlib.Path(args.folder), args.generate)
        return 0
    if args.out is None:
        parser.error("OUT is needed")
    pathlib.Path(args.out).mkdir(parents=True, exist_ok=True)
    paths = sorted(str(p) for p in pathlib.Path(args.folder).glob("*.orvaml"))
    try:
        summary = ENGINES[args.engine](paths, args.out, args.workers)
    except orvaml.Error as e:
        print(f"{e.filename or '<string>'}:{e.lineno}:{e.column}: {e.reason or e.message}", file=sys.stderr)
        return 1
    print(json.dumps(summary, indent=1, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
