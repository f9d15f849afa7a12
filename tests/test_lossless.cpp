// Lossless mode: everything the writer writes is read back, so that a text read and written in
// this mode reads and writes back to the same bytes; the default mode stays as it was.
#include <sstream>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace LUMO;
using testsupport::body;
using testsupport::doc;
using testsupport::expectSameLines;

namespace {

// A document in the lossless writer's form holding every field that the default reading skips or
// that the default writer leaves out although reading would not restore it.
const char kEveryWrittenOnlyField[] = R"(<?xml version="1.0" encoding="UTF-8"?>

<orvaml xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="orvaml.xsd" copyright="" applicationName="LUMO" applicationVersion="18.0" lang="fr" locale="de" sessionPort="-5">
<types>
<type id="y1" name="Person" inf="-2" occ="-1" xtr="0"/>
</types>
<textService name="EXTRACTOR">
<report name="run" cpu="-3" memPeak="0"/>
</textService>
<textModel nbTermsSeen="-7">
<lexGroup role="XT_LEAD_TERMS" type="y-4" nbElements="1" elem="tm">
<tm id="t1" f="service" occ="-2" gOcc="3" sn="-1" xtr="0"/>
</lexGroup>
<lexGroup role="XT_FOLLOW_TERMS" nbElements="1" nbRecursElements="4" elem="tm">
<tm id="t2" f="services" l="t1" occ="2" nbD="2" gOcc="5" gNbD="3"/>
</lexGroup>
<lexGroup nbElements="1" elem="ct">
<ct id="c1" ts="t1 t-5" sns="-1" nbD="-3"/>
</lexGroup>
<lexGroup nbElements="1" elem="tv">
<tv id="r-2" ts="t1 t2" value="-4" arity="-3" occ="0"/>
</lexGroup>
<lexGroup nbElements="2" elem="cv">
<cv id="cv1" cs="c1" arity="-2" occ="0" nbD="-1"/>
<cv id="cv2" cs="c1" arity="3" occ="-1"/>
</lexGroup>
<lexGroup role="TAXONOMY" nbElements="1" nbRecursElements="1" elem="category">
<category id="cat1" name="Service" nbD="3">
<descriptors op="AND" xtr="0" nbD="4">
<td t="t-3"/>
<sd t="t9" s="help desk"/>
</descriptors>
</category>
</lexGroup>
<index nbDocsTotal="-1" nbFiles="1" nbDocsSeen="1" nbSegsSeen="1" role="main">
<file path="/data/a.txt" enc="utf-8" nbDocsSkipped="-2">
<doc id="d7" extracId="e1" offset="-1">
<text>
Le service &amp; la qualité
sur deux lignes&#13;</text>
<translation>
The service</translation>
<seg nbW="40" tmOcc="1">
<t t="t1" occ="-2"/>
<doc id="d7" w="800"/>
<match conf="90" m="cat1" matchesElemDescription="1">
<doc id="d7"/>
</match>
</seg>
</doc>
</file>
</index>
</textModel>
</orvaml>
)";

// The same text read and written in the default mode: negative numbers are not read, the
// written-only fields are dropped, and what the writer leaves out takes its default.
const char kDefaultReading[] = R"(<?xml version="1.0" encoding="UTF-8"?>

<orvaml xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="orvaml.xsd" applicationName="LUMO" applicationVersion="18.0" lang="fr">
<types>
<type id="y1" name="Person"/>
</types>
<textService name="EXTRACTOR">
<report name="run" memPeak="0"/>
</textService>
<textModel>
<lexGroup role="XT_LEAD_TERMS" type="y4" nbElements="1" elem="tm">
<tm id="t1" f="service" gOcc="3"/>
</lexGroup>
<lexGroup role="XT_FOLLOW_TERMS" nbElements="1" elem="tm">
<tm id="t2" f="services" l="t1" occ="2" nbD="2"/>
</lexGroup>
<lexGroup nbElements="1" elem="ct">
<ct id="c1" ts="t1 t5" sns="-1"/>
</lexGroup>
<lexGroup nbElements="1" elem="tv">
<tv id="r2" ts="t1 t2" arity="2" occ="0"/>
</lexGroup>
<lexGroup nbElements="2" elem="cv">
<cv id="cv1" cs="c1"/>
<cv id="cv2" cs="c1" arity="3"/>
</lexGroup>
<lexGroup role="TAXONOMY" nbElements="1" nbRecursElements="1" elem="category">
<category id="cat1" name="Service">
<descriptors op="AND">
<td t="t3"/>
<sd s="help desk"/>
</descriptors>
</category>
</lexGroup>
<index nbFiles="1" nbDocsSeen="1" nbSegsSeen="1" role="main">
<file path="/data/a.txt" enc="utf-8">
<doc extracId="e1">
<seg nbW="40">
<t t="t1"/>
<match conf="90" m="cat1">
</match>
</seg>
</doc>
</file>
</index>
</textModel>
</orvaml>
)";

// The flag is set before parsing because it governs the reading itself: set afterwards, negative
// numbers and written-only fields would already have been skipped. The document is returned by
// value, so the mode has to travel with it for a later write to be lossless too.
ORVAML parseLossless(const std::string& text, int encoding = 229) {
    testsupport::dumpFixture(text, encoding);
    ORVAML d;
    d.setLossless(true);
    d.parseFromString(text, encoding);
    return d;
}

// No mode is passed to the writer here; testsupport::write follows the flag carried by the
// document, which is why the same call gives the short form for a document read in the default
// mode.
std::string writeLossless(const std::string& text, int encoding = 229) {
    ORVAML d = parseLossless(text, encoding);
    return testsupport::write(d);
}

// Gives element i of a group as its concrete type. A bad index throws from at(), and an element of
// another type gives a null pointer; callers dereference the result at once, so T must match the
// group's elem attribute, such as Term_ for "tm".
template <class T>
boost::shared_ptr<T> element(const boost::shared_ptr<lexGroup_>& g, std::size_t i) {
    return boost::dynamic_pointer_cast<T>(g->elements.at(i));
}

} // namespace

// parseLossless hands its document back by value, so both copying and assignment have to keep the
// mode.
TEST(Lossless, IsOffByDefaultAndCopiedWithTheDocument) {
    ORVAML d;
    EXPECT_FALSE(d.getLossless());
    d.setLossless(true);
    ORVAML copy(d);
    // This document starts with the mode off, so finding it on after the assignment shows that the
    // flag was copied.
    ORVAML assigned;
    assigned = d;
    EXPECT_TRUE(copy.getLossless());
    EXPECT_TRUE(assigned.getLossless());
    // An output context has a flag of its own, also off until it is set.
    ORVAMLOutput out("utf-8");
    EXPECT_FALSE(out.getLossless());
}

// The byte comparison proves the round trip, but not where a value was kept. The getters that
// follow check that each one reached its proper field with its sign.
TEST(Lossless, EveryWrittenOnlyFieldIsReadAndWrittenBackUnchanged) {
    ORVAML d = parseLossless(kEveryWrittenOnlyField);
    // Compares the exact bytes, so attribute order, line ends and the &#13; reference count as
    // well.
    EXPECT_EQ(testsupport::write(d), kEveryWrittenOnlyField);

    EXPECT_EQ(d.getCopyright(), "");
    EXPECT_EQ(d.getLocale(), ORVAMLUtil::langFromStr("de"));
    EXPECT_EQ(d.getSessionPort(), -5);
    EXPECT_FALSE(d.documentTypeContainers.at(0)->types.at(0)->getXtr());
    EXPECT_EQ(d.textServices.at(0)->reports.at(0)->getCPU(), -3);
    boost::shared_ptr<TextModel_> m = d.getTextModel();
    // The nbTermsSeen attribute is what this getter returns.
    EXPECT_EQ(m->getNbTermsInView(), -7);
    const auto& g = m->lexGroups;
    // The sign follows the prefix letter: "y-4" is read as -4, where the default mode gives 4 and
    // writes "y4".
    EXPECT_EQ(g.at(0)->getType(), -4);
    boost::shared_ptr<Term_> lead = element<Term_>(g.at(0), 0);
    EXPECT_EQ(lead->getOccurrences(), -2);
    EXPECT_FALSE(lead->getXtr());
    boost::shared_ptr<Term_> follow = element<Term_>(g.at(1), 0);
    EXPECT_EQ(follow->getGlobalOccurrences(), 5);
    EXPECT_EQ(follow->getGlobalDocuments(), 3);
    // The count is kept as read and not recomputed: the group holds a single term, yet 4 must
    // survive.
    EXPECT_EQ(g.at(1)->getNumOfRecursElements(), 4);
    EXPECT_EQ(element<Concept_>(g.at(2), 0)->termIds, (std::vector<int>{1, -5}));
    // The arity also stays as read, although ts lists two terms; the default mode ends up with 2
    // here.
    EXPECT_EQ(element<TermVector_>(g.at(3), 0)->getArity(), -3);
    EXPECT_EQ(element<TermVector_>(g.at(3), 0)->getID(), -2);
    // Both 0 and -1 have to be told apart from an absent occ, which reads as 1.
    EXPECT_EQ(element<ConceptVector_>(g.at(4), 0)->getOccurrences(), 0);
    EXPECT_EQ(element<ConceptVector_>(g.at(4), 1)->getOccurrences(), -1);
    boost::shared_ptr<Category_> cat = element<Category_>(g.at(5), 0);
    EXPECT_EQ(cat->getDocuments(), 3);
    boost::shared_ptr<DescriptorContainer_> rule = cat->descriptorContainers.at(0);
    EXPECT_FALSE(rule->getXtr());
    EXPECT_EQ(rule->getDocuments(), 4);
    // The cast is unchecked and relies on the order in the rule: index 0 is the td, index 1 the sd
    // with t="t9".
    EXPECT_EQ(boost::static_pointer_cast<Descriptor_>(rule->descriptors.at(1))->getRefObjectID(), 9);
    boost::shared_ptr<Document_> document = m->getIndex()->files.at(0)->docs.at(0);
    EXPECT_EQ(document->getID(), 7);
    // The line end right after the opening tag is layout and not part of the text, while the one
    // between the two lines is kept. The final carriage return survives because it is written as
    // &#13;; a raw one would be turned into a line feed by XML line end handling.
    EXPECT_EQ(document->getText(), "Le service & la qualit\xC3\xA9\nsur deux lignes\r");
    EXPECT_EQ(document->getTranslatedText(), "The service");
    boost::shared_ptr<Segment_> seg = document->segments.at(0);
    EXPECT_EQ(seg->getTermCount(), 1);
    // Stops the test here if the count is wrong, since refs[1] below is not bounds-checked. The
    // two references are the term and the document; the match is held separately in matches.
    ASSERT_EQ(seg->refs.size(), 2u);
    EXPECT_EQ(seg->refs[1]->getObjectType(), OT_DOCUMENT);
    EXPECT_EQ(seg->refs[1]->getID(), 7);
    EXPECT_EQ(seg->refs[1]->getWeight(), 800);
    EXPECT_TRUE(seg->matches.at(0)->getMatchesElemDescription());
    EXPECT_EQ(seg->matches.at(0)->refs.at(0)->getObjectType(), OT_DOCUMENT);
}

// Reads the same sample with the mode off, to pin the default behaviour against changes made for
// the lossless one.
TEST(Lossless, DefaultModeStillDropsTheWrittenOnlyFields) {
    ORVAML d = testsupport::parse(kEveryWrittenOnlyField);
    expectSameLines(kDefaultReading, testsupport::write(d));
    boost::shared_ptr<Document_> document = d.getTextModel()->getIndex()->files.at(0)->docs.at(0);
    // -1 is the value of an identifier that was not read, so the doc element is written without an
    // id.
    EXPECT_EQ(document->getID(), -1);
    EXPECT_EQ(document->getText(), "");
    // The default writer leaves out what the default reader does read: the locale, the string
    // descriptor's id, a follow term's global counts.
    EXPECT_EQ(d.getLocale(), ORVAMLUtil::langFromStr("de"));
    boost::shared_ptr<Category_> cat = element<Category_>(d.getTextModel()->lexGroups.at(5), 0);
    EXPECT_EQ(boost::static_pointer_cast<Descriptor_>(cat->descriptorContainers.at(0)->descriptors.at(1))->getRefObjectID(), 9);
    EXPECT_EQ(element<Term_>(d.getTextModel()->lexGroups.at(1), 0)->getGlobalOccurrences(), 5);
}

// An input need not be in the writer's form, so its first write may differ from it. What must hold
// is that reading and writing that result changes nothing more.
TEST(Lossless, AnyTextSettlesAtTheFirstWrite) {
    // These wrap a fragment as the content of a single document. The expected counterparts below
    // include what the writer adds by itself: the counts of files and documents, and enc="unknown"
    // for a file that names no encoding.
    const std::string inFile = "<textModel><index><file><doc>", fileEnd = "</doc></file></index></textModel>";
    const std::string written = "<textModel>\n<index nbFiles=\"1\" nbDocsSeen=\"1\">\n<file enc=\"unknown\">\n<doc>\n";
    const std::string writtenEnd = "</doc>\n</file>\n</index>\n</textModel>\n";
    // Some results worth tracing: the pieces "a", "<b>" and "c" join to "a<b>c" and are escaped
    // again on writing; "\n\nx\r\ny&#13;" loses its first line end as layout and is held as
    // "\nx\ny\r"; an id of -1 equals the unset value and is left out, while -7 is written; "-0"
    // gives 0, but "-x" and "- 5" are no numbers and leave no attribute behind.
    struct Case {
        const char* what;
        std::string input;   // inside the root element
        std::string written; // what lossless writing gives, between the root's tags
    } cases[] = {
        {"a text without its line end, in pieces", inFile + "<text>a<![CDATA[<b>]]><x/>c</text>" + fileEnd,
         written + "<text>\na&lt;b&gt;c</text>\n" + writtenEnd},
        {"line ends inside a text", inFile + "<text>\n\nx\r\ny&#13;</text>" + fileEnd,
         written + "<text>\n\nx\ny&#13;</text>\n" + writtenEnd},
        {"a later text replaces an earlier one; a text elsewhere is no text",
         inFile + "<text>one</text><translation>t</translation><text>two</text><seg><text>no</text></seg>" + fileEnd +
             "<textScore><text>no</text></textScore>",
         "<textModel>\n<index nbFiles=\"1\" nbDocsSeen=\"1\" nbSegsSeen=\"1\">\n<file enc=\"unknown\">\n<doc>\n"
         "<text>\ntwo</text>\n<translation>\nt</translation>\n<seg>\n</seg>\n" +
             writtenEnd + "<textScore>\n</textScore>\n"},
        {"identifiers keep their sign", "<textModel><lexGroup type=\"-1\"><tm id=\"t-1\" l=\"t-7\"/></lexGroup></textModel>",
         "<textModel>\n<lexGroup nbElements=\"1\" elem=\"tm\">\n<tm l=\"t-7\"/>\n</lexGroup>\n</textModel>\n"},
        {"a document reference of an index-level match",
         "<textModel><index><match m=\"cat-3\"><doc id=\"d2\" occ=\"-4\"/></match></index></textModel>",
         "<textModel>\n<index>\n<match conf=\"0\" m=\"cat-3\">\n<doc id=\"d2\" occ=\"-4\"/>\n</match>\n</index>\n"
         "</textModel>\n"},
        {"only a minus sign and a digit make a negative number",
         "<textModel><lexGroup><tm f=\"a\" occ=\"-0\" nbD=\"-x\" sn=\"- 5\"/></lexGroup></textModel>",
         "<textModel>\n<lexGroup nbElements=\"1\" elem=\"tm\">\n<tm f=\"a\" occ=\"0\" gOcc=\"0\"/>\n</lexGroup>\n"
         "</textModel>\n"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as all cases share the same checks.
        SCOPED_TRACE(c.what);
        std::string first = writeLossless(doc(c.input));
        // Only the part between the root's tags is compared here; the next check covers the whole
        // output, root included.
        EXPECT_EQ(body(first), c.written);
        EXPECT_EQ(writeLossless(first), first);
    }
}

// The objects are built in code instead of being read, so this tests the writer alone, one element
// at a time.
TEST(Lossless, WritingAlsoGivesWhatReadingWouldNotRestore) {
    // Writes a single object without a document around it, so the mode has to be set on the output
    // context directly.
    auto written = [](Serializable_& object, bool lossless) {
        ORVAMLOutput ctx("utf-8");
        ctx.setLossless(lossless);
        std::ostringstream out;
        object.toXML(out, &ctx);
        return out.str();
    };
    // As the expected output shows, the first three arguments are the arity 3, the document count
    // 5 and the identifier 9.
    ConceptVector_ pair(3, 5, 9, 0); // occurrences -1, which reading would make 1
    Descriptor_ text;
    text.setRefObjectType(OT_STRING);
    text.setRefObjectID(4);
    text.setSubstring("help");
    Segment_ seg;
    seg.setTermCount(1);
    Report_ report("run");
    // The default mode does not read negative numbers, so its writer leaves this one out; the
    // lossless writer gives cpu="-2".
    report.setCPU(-2);
    // The object is held by reference, so toXML runs on the concrete type and the objects above
    // must outlive the table.
    struct Case {
        Serializable_& object;
        const char* plain;
        const char* lossless;
    } cases[] = {
        {pair, "<cv id=\"cv9\" arity=\"3\" nbD=\"5\"/>\n", "<cv id=\"cv9\" arity=\"3\" occ=\"-1\" nbD=\"5\"/>\n"},
        {text, "<sd s=\"help\"/>\n", "<sd t=\"t4\" s=\"help\"/>\n"},
        {seg, "<seg>\n</seg>\n", "<seg tmOcc=\"1\">\n</seg>\n"},
        {report, "<report name=\"run\"/>\n", "<report name=\"run\" cpu=\"-2\"/>\n"},
    };
    // The same object is written in both modes, so the context's flag alone accounts for the
    // difference between the two results.
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.object, false), c.plain);
        EXPECT_EQ(written(c.object, true), c.lossless);
    }
}
