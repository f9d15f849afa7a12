#!/usr/bin/env python3
"""Prints the lead terms of a model with their counts, most frequent first.

    python3 term_table.py model.orvaml
"""
import sys

import orvaml

Row = tuple[str, int, int, list[str]]


def lead_term_rows(doc: orvaml.Document) -> list[Row]:
    """(form, occurrences, documents, follow-term forms) for each lead term."""
    model = doc.text_model
    if model is None:
        return []
    model.load_follow_terms_in_map()
    rows: list[Row] = []
    for group in model.lex_groups:
        if group.role != "XT_LEAD_TERMS":
            continue
        for term in group.elements:
            if not isinstance(term, orvaml.Term):
                continue
            follow = [t.form for t, _ in model.find_terms_having_lead_term(term.id)]
            rows.append((term.form, term.occurrences, term.documents, follow))
    model.unload_follow_terms_map()
    rows.sort(key=lambda row: (-row[1], row[0]))
    return rows


def main(argv: list[str]) -> int:
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        doc = orvaml.parse_file(argv[1])
    except orvaml.Error as e:
        print(f"{argv[1]}: {e.message}", file=sys.stderr)
        return 1
    rows = lead_term_rows(doc)
    width = max([len("lead term")] + [len(form) for form, *_ in rows])
    print(f"{'lead term':<{width}}  {'occ':>6}  {'docs':>6}  follow terms")
    for form, occurrences, documents, follow in rows:
        print(f"{form:<{width}}  {occurrences:>6}  {documents:>6}  {', '.join(follow)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
