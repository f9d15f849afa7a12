"""Shared fixtures: one small document in the form the library writes."""
import pytest

import orvaml

# Parsing and writing this text gives it back byte for byte.
MODEL = """<?xml version="1.0" encoding="UTF-8"?>

<orvaml xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="orvaml.xsd" copyright="Copyright (C) liborvaml contributors" applicationName="LUMO" applicationVersion="18.0" createdBy="analyst" projectName="Feedback" lang="en" sessionId="S-1">
<textService name="EXTRACTOR">
<parameters name="General">
<param name="Language">
<val v="en"/>
</param>
</parameters>
<types>
<type id="y1" code="PER" name="Person"/>
</types>
</textService>
<textModel role="FULL">
<lexGroup name="lead" role="XT_LEAD_TERMS" type="y1" nbElements="2" elem="tm">
<tm id="t1" f="café" occ="7" gOcc="7"/>
<tm id="t2" f="service" occ="5" gOcc="5"/>
</lexGroup>
<lexGroup role="XT_FOLLOW_TERMS" type="y1" nbElements="1" elem="tm">
<tm id="t3" f="services" l="t2" occ="2"/>
</lexGroup>
<lexGroup role="TLA_PSEUDO_TERM" nbElements="1" elem="tm">
<tm id="t4" f="quality of service"/>
</lexGroup>
<lexGroup name="concepts" nbElements="1" elem="ct">
<ct id="c1" name="service" ts="t2 t3" sns="1 1"/>
</lexGroup>
<lexGroup name="taxonomy" role="TAXONOMY" nbElements="1" nbRecursElements="1" elem="category">
<category id="cat1" name="Service">
<descriptors op="AND">
<td t="t2" boolStat="MAND"/>
<sd s="help desk"/>
</descriptors>
<category id="cat2" name="Quality">
</category>
</category>
</lexGroup>
</textModel>
</orvaml>
"""


@pytest.fixture
def doc():
    return orvaml.parse_string(MODEL)


def group(document, role="", name=""):
    """The text model's first lexical group with that role (and name, when given)."""
    for g in document.text_model.lex_groups:
        if g.role == role and (not name or g.name == name):
            return g
    raise LookupError(role or name)
