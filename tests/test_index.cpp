// The text score and its index: files, documents, segments, matches and local references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "ORVAML.h"
#include "ORVAMLIndex.h"
#include "ORVAMLTextModel.h"
#include "support/TestSupport.h"

using namespace LUMO;
using testsupport::expectSameLines;
using testsupport::body;
using testsupport::doc;
using testsupport::lines;
using testsupport::parse;
using testsupport::rewrite;
using testsupport::write;
using testsupport::xmlOf;

namespace {

// Every element of the family with every attribute it reads back, in the writer's own form.
const char* const kScore =
    "<textScore>\n"
    "<lexGroup name=\"Topics\" nbElements=\"1\" elem=\"category\">\n"
    "<category id=\"cat5\" name=\"Flu\">\n"
    "</category>\n"
    "</lexGroup>\n"
    "<lexGroup role=\"LEAD\" nbElements=\"1\" elem=\"tm\">\n"
    "<tm id=\"t3\" f=\"fever\"/>\n"
    "</lexGroup>\n"
    "<index nbDocsTotal=\"9\" nbFiles=\"2\" nbDocsSeen=\"3\" nbSegsSeen=\"4\" nbDocsSkipped=\"1\""
    " nbDocsUncategorized=\"2\" nbDocsUncategorizable=\"3\" role=\"main\">\n"
    "<file path=\"C:\\corpus\\a &amp; b.txt\" fPath=\"a &quot;b&quot;.txt\" enc=\"utf-8\" nbDocsSkipped=\"1\">\n"
    "<doc extracId=\"x1\" offset=\"10\" len=\"200\" lang=\"fr\" srcLang=\"de\" tPath=\"t/a\" error=\"bad &lt;byte&gt;\""
    " date=\"2021-03-04\" hasNoConcept=\"1\">\n"
    "<seg nbW=\"12\" tmOcc=\"3\">\n"
    "<t t=\"t3\" occ=\"2\" w=\"500\"/>\n"
    "<c c=\"c4\"/>\n"
    "<y y=\"y2\" w=\"0\"/>\n"
    "<r tv=\"r9\" occ=\"3\"/>\n"
    "<match conf=\"80\" m=\"cat5\" boolQual=\"MAND\">\n"
    "<t t=\"t3\"/>\n"
    "<r tv=\"r9\"/>\n"
    "</match>\n"
    "<match conf=\"0\" m=\"c4\" mElem=\"ct\" boolQual=\"ABS\">\n"
    "</match>\n"
    "</seg>\n"
    "<seg>\n"
    "</seg>\n"
    "</doc>\n"
    "<doc/>\n"
    "</file>\n"
    "<file enc=\"windows-1252\"/>\n"
    "<match conf=\"5\" m=\"cat5\">\n"
    "<c c=\"c4\" occ=\"7\"/>\n"
    "</match>\n"
    "<match conf=\"0\">\n"
    "</match>\n"
    "</index>\n"
    "</textScore>\n";

// Parses kScore, walks the graph from the score down to single references, then writes the
// document and compares it with the same text. Reading and writing are thus checked against one
// fixture: a value both read and written wrongly would still fail in the middle part.
TEST(IndexDocument, ScoreIsReadIntoTheGraphAndWrittenBackUnchanged) {
    ORVAML d = parse(doc(kScore));
    boost::shared_ptr<TextScore_> score = d.getTextScore();
    ASSERT_TRUE(score);
    EXPECT_EQ(score->getObjectType(), OT_TEXT_SCORE);
    ASSERT_EQ(score->lexGroups.size(), 2u);
    EXPECT_EQ(score->lexGroups[1]->getRole(), "LEAD");

    boost::shared_ptr<Index_> index = score->getIndex();
    ASSERT_TRUE(index);
    EXPECT_EQ(index->getObjectType(), OT_INDEX);
    EXPECT_EQ(index->getRole(), "main");
    EXPECT_EQ(index->getDocTotalCount(), 9);
    EXPECT_EQ(index->getFileCount(), 2);
    // The fixture holds two docs and two segs but claims 3 and 4, so these values can only come
    // from the attributes. The reader does not replace them with counts of its own.
    EXPECT_EQ(index->getDocCount(), 3);
    EXPECT_EQ(index->getSegmentCount(), 4);
    EXPECT_EQ(index->getDocsSkipped(), 1);
    EXPECT_EQ(index->getDocsUncategorized(), 2);
    EXPECT_EQ(index->getDocsUncategorizable(), 3);
    // No attribute in the fixture carries this flag. An index that was read has it on.
    EXPECT_TRUE(index->getOutputIndex());
    ASSERT_EQ(index->files.size(), 2u);
    ASSERT_EQ(index->matches.size(), 2u);

    File_& file = *index->files[0];
    EXPECT_EQ(file.getObjectType(), OT_FILE);
    EXPECT_EQ(file.getPath(), "C:\\corpus\\a & b.txt");
    EXPECT_EQ(file.getFPath(), "a \"b\".txt");
    // Encoding names are turned into numeric codes: "utf-8" gives 229 here, and "windows-1252" on
    // the second file gives 238.
    EXPECT_EQ(file.getEncoding(), 229);
    EXPECT_EQ(file.getDocsSkipped(), 1);
    EXPECT_EQ(index->files[1]->getEncoding(), 238);
    ASSERT_EQ(file.docs.size(), 2u);

    Document_& document = *file.docs[0];
    EXPECT_EQ(document.getObjectType(), OT_DOCUMENT);
    // The fixture's doc has no id attribute, so the id keeps its unset value of -1. The
    // extractor's id is a separate string and is not used in its place.
    EXPECT_EQ(document.getID(), -1);
    EXPECT_EQ(document.getExtractorID(), "x1");
    EXPECT_EQ(document.getOffset(), 10);
    EXPECT_EQ(document.getLen(), 200);
    EXPECT_EQ(document.getLanguage(), LANG_FR);
    EXPECT_EQ(document.getSourceLanguage(), LANG_DE);
    EXPECT_EQ(document.getTPath(), "t/a");
    EXPECT_EQ(document.getError(), "bad <byte>");
    EXPECT_EQ(document.getDate(), "2021-03-04");
    EXPECT_TRUE(document.getHasNoConcept());
    ASSERT_EQ(document.segments.size(), 2u);

    Segment_& seg = *document.segments[0];
    EXPECT_EQ(seg.getObjectType(), OT_SEGMENT);
    EXPECT_EQ(seg.getWordTokenCount(), 12);
    EXPECT_EQ(seg.getTermCount(), 3);
    // The four references stand in one list in document order, whatever their kind, so the table
    // below can be matched to them by position.
    ASSERT_EQ(seg.refs.size(), 4u);
    const struct {
        ObjectType type;
        int id, occ, weight;
    } refs[] = {{OT_TERM, 3, 2, 500}, {OT_CONCEPT, 4, 1, 1000}, {OT_TYPE, 2, 1, 0}, {OT_TERM_VECTOR, 9, 3, 1000}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seg.refs[i]->getObjectType(), refs[i].type);
        EXPECT_EQ(seg.refs[i]->getID(), refs[i].id);
        EXPECT_EQ(seg.refs[i]->getLocalOccurrences(), refs[i].occ);
        EXPECT_EQ(seg.refs[i]->getWeight(), refs[i].weight);
    }

    ASSERT_EQ(seg.matches.size(), 2u);
    Match_& m = *seg.matches[0];
    EXPECT_EQ(m.getObjectType(), OT_MATCH);
    EXPECT_EQ(m.getConfidence(), 80);
    EXPECT_EQ(m.getMatchedId(), 5);
    // This match has no mElem, which gives the category type. The second match has mElem="ct" and
    // becomes a concept match.
    EXPECT_EQ(m.getMatchType(), OT_CATEGORY);
    EXPECT_EQ(m.getBoolQualifier(), BOOL_QUAL_MAND);
    ASSERT_EQ(m.refs.size(), 2u);
    EXPECT_EQ(m.refs[1]->getObjectType(), OT_TERM_VECTOR);
    EXPECT_EQ(seg.matches[1]->getMatchType(), OT_CONCEPT);
    EXPECT_EQ(seg.matches[1]->getBoolQualifier(), BOOL_QUAL_ABS);

    EXPECT_EQ(index->matches[0]->getConfidence(), 5);
    ASSERT_EQ(index->matches[0]->refs.size(), 1u);
    EXPECT_EQ(index->matches[0]->refs[0]->getLocalOccurrences(), 7);
    // A match without an m attribute is kept, with -1 for the id. The final comparison shows that
    // it is written without m again.
    EXPECT_EQ(index->matches[1]->getMatchedId(), -1);

    // For this to hold the writer must leave out what the reader fills in, such as occ of 1,
    // weight of 1000 and the id of -1, but keep conf="0" and w="0". It must also write the stored
    // counters 3 and 4 rather than the two docs and two segs actually present.
    expectSameLines(kScore, body(write(d)));
}

// The same index element is attached to whichever parent encloses it. Under a text model it
// belongs to the model, and no text score is created for it.
TEST(IndexDocument, IndexOfTheTextModelIsReadAndWrittenInsideIt) {
    ORVAML d = parse(doc("<textModel>\n<index role=\"model\">\n<file path=\"p\" enc=\"utf-8\"/>\n</index>\n"
                         "</textModel>\n"));
    ASSERT_TRUE(d.getTextModel());
    boost::shared_ptr<Index_> index = d.getTextModel()->getIndex();
    ASSERT_TRUE(index);
    EXPECT_EQ(index->getRole(), "model");
    ASSERT_EQ(index->files.size(), 1u);
    EXPECT_FALSE(d.getTextScore());
    // The input has no nbFiles. The writer adds it by counting the one file, while the doc and
    // segment counts are zero and stay out.
    EXPECT_NE(body(write(d)).find("<index nbFiles=\"1\" role=\"model\">\n<file path=\"p\" enc=\"utf-8\"/>\n</index>\n"),
              std::string::npos);
}

// Elements under a parent that does not take them are read and dropped; their siblings stay.
TEST(IndexDocument, MisplacedElementsAreDroppedWhileTheirSiblingsAreRead) {
    // Each case pairs an input with the text expected after one read and one write. The counts in
    // the expected index tags cover only what was kept: in the first case the seg under the file
    // is dropped, so nbDocsSeen="1" appears but no nbSegsSeen. In the second, the nested doc and
    // its own seg are both dropped, leaving one doc and one seg, and the "c" after them still
    // lands in the outer seg. In the last, "r" takes its id from tv alone, so t="t1" leaves it at
    // -1.
    const struct {
        const char* inner;
        const char* written;
    } cases[] = {
        // A file straight under the score, a seg under a file, a match under a file.
        {"<textScore>\n<file path=\"lost\"/>\n<index>\n<file enc=\"utf-8\">\n<seg nbW=\"3\">\n</seg>\n"
         "<match conf=\"1\">\n</match>\n<doc len=\"4\"/>\n</file>\n</index>\n</textScore>\n",
         "<textScore>\n<index nbFiles=\"1\" nbDocsSeen=\"1\">\n<file enc=\"utf-8\">\n<doc len=\"4\"/>\n</file>\n"
         "</index>\n</textScore>\n"},
        // A document reference and a doc's own "t" are dropped; the refs around them are kept.
        {"<textScore>\n<index>\n<file enc=\"utf-8\">\n<doc>\n<t t=\"t8\"/>\n<seg>\n<t t=\"t1\"/>\n"
         "<doc id=\"d7\">\n<seg nbW=\"9\">\n</seg>\n</doc>\n<c c=\"c2\"/>\n</seg>\n</doc>\n</file>\n</index>\n"
         "</textScore>\n",
         "<textScore>\n<index nbFiles=\"1\" nbDocsSeen=\"1\" nbSegsSeen=\"1\">\n<file enc=\"utf-8\">\n<doc>\n<seg>\n"
         "<t t=\"t1\"/>\n<c c=\"c2\"/>\n</seg>\n</doc>\n</file>\n</index>\n</textScore>\n"},
        // Nothing attaches under "r"; an index under a lexical group goes nowhere.
        {"<textScore>\n<lexGroup elem=\"tm\">\n<index role=\"lost\">\n</index>\n</lexGroup>\n<index>\n"
         "<match conf=\"2\">\n<r tv=\"r1\">\n<t t=\"t5\"/>\n</r>\n<y y=\"y3\"/>\n</match>\n</index>\n"
         "</textScore>\n",
         "<textScore>\n<lexGroup elem=\"tm\">\n</lexGroup>\n<index>\n<match conf=\"2\">\n<r tv=\"r1\"/>\n"
         "<y y=\"y3\"/>\n</match>\n</index>\n</textScore>\n"},
        // Any of "t", "c", "y" carries the id; the element name alone gives the kind.
        {"<textScore>\n<index>\n<match conf=\"0\">\n<t c=\"c4\"/>\n<y t=\"t6\"/>\n<r t=\"t1\"/>\n</match>\n</index>\n"
         "</textScore>\n",
         "<textScore>\n<index>\n<match conf=\"0\">\n<t t=\"t4\"/>\n<y y=\"y6\"/>\n<r tv=\"-1\"/>\n</match>\n"
         "</index>\n</textScore>\n"},
    };
    for (const auto& c : cases) {
        // All cases fail at the same line, so the input is added to the failure message to tell
        // them apart.
        SCOPED_TRACE(c.inner);
        expectSameLines(c.written, rewrite(c.inner));
    }
}

// A document holds one text score, wherever the element stands. The second one replaces the first
// whole, so the role read afterwards is "second", and nothing is merged from the earlier index.
TEST(IndexDocument, LaterTextScoreReplacesTheEarlierOne) {
    ORVAML d = parse(doc("<textScore>\n<index role=\"first\">\n</index>\n</textScore>\n"
                         "<textModel>\n<textScore>\n<index role=\"second\">\n</index>\n</textScore>\n</textModel>\n"));
    ASSERT_TRUE(d.getTextScore() && d.getTextScore()->getIndex());
    EXPECT_EQ(d.getTextScore()->getIndex()->getRole(), "second");
    // The score inside the model opened its own context: the model has no index.
    ASSERT_TRUE(d.getTextModel());
    EXPECT_FALSE(d.getTextModel()->getIndex());
}

// Builds an index by hand with all counters at zero and checks that the writer counts the children
// itself without storing the result.
TEST(IndexWriter, CountsLeftAtZeroAreCountedForOutputOnly) {
    Index_ index;
    const int docsPerFile[] = {3, 1};
    for (int n : docsPerFile) {
        boost::shared_ptr<File_> f = boost::make_shared<File_>("p", "", 229);
        for (int i = 0; i < n; ++i) f->docs.push_back(boost::make_shared<Document_>());
        index.files.push_back(f);
    }
    // resize leaves null pointers, which the next line replaces before anything is written. With
    // the one segment added to the second file the total is 3 + 1 = 4.
    index.files[0]->docs[0]->segments.resize(3);
    for (auto& s : index.files[0]->docs[0]->segments) s = boost::make_shared<Segment_>();
    index.files[1]->docs[0]->segments.push_back(boost::make_shared<Segment_>());

    std::string xml = xmlOf(index);
    // The docs are 3 + 1 = 4 over both files, so the counting has to descend through every file
    // and doc.
    EXPECT_EQ(lines(xml).at(0), "<index nbFiles=\"2\" nbDocsSeen=\"4\" nbSegsSeen=\"4\">");
    // Writing must not change the index. If the counts were stored here, children added later
    // would be written under stale numbers.
    EXPECT_EQ(index.getFileCount(), 0);
    EXPECT_EQ(index.getDocCount(), 0);
    EXPECT_EQ(index.getSegmentCount(), 0);

    // A stored counter wins over the count, whatever its sign.
    index.setFileCount(-2);
    // One doc is claimed where four exist, and the claim is what gets written. The segment counter
    // is still zero, so it goes on being counted as 4.
    index.setDocCount(1);
    index.setDocTotalCount(-2);
    index.setDocsSkipped(-1);
    // The negative nbFiles is written, but the negative total and skipped counts are left out:
    // those two have no children to be counted from and appear only when positive.
    EXPECT_EQ(lines(xmlOf(index)).at(0), "<index nbFiles=\"-2\" nbDocsSeen=\"1\" nbSegsSeen=\"4\">");
}

TEST(IndexWriter, OutputIndexOffWritesTheAttributesOnly) {
    Index_ index;
    index.files.push_back(boost::make_shared<File_>("a", "", 229));
    index.addMatch(5);
    index.setOutputIndex(false);
    std::string xml = xmlOf(index);
    // The file is still counted in the tag although neither it nor the match is written. The
    // closing tag stays on a line of its own instead of the element closing itself.
    EXPECT_EQ(xml, "<index nbFiles=\"1\">\n</index>\n");

    ORVAML d = parse(doc("<textScore>\n" + xml + "</textScore>\n"));
    ASSERT_TRUE(d.getTextScore() && d.getTextScore()->getIndex());
    // The flag is not part of the written form, so reading the shortened index back gives one with
    // output turned on again.
    EXPECT_TRUE(d.getTextScore()->getIndex()->getOutputIndex());
}

TEST(IndexWriter, DocumentIsEmptyUnlessItHasSegmentsOrText) {
    Document_ d(LANG_FR, 7);
    // The constructor's single language sets both the language and the source language.
    EXPECT_EQ(d.getSourceLanguage(), LANG_FR);
    EXPECT_EQ(xmlOf(d), "<doc id=\"d7\" lang=\"fr\" srcLang=\"fr\"/>\n");

    // English is the default for both languages, so after these two calls neither attribute is
    // written.
    d.setLanguage(LANG_EN);
    d.setSourceLanguage(LANG_EN);
    d.setTranslatedText("x");
    // A translation alone is enough to turn the self-closing tag into an open element. The line
    // break after the opening tag comes from the writer and is not part of the text set above.
    EXPECT_EQ(xmlOf(d), "<doc id=\"d7\">\n<translation>\nx</translation>\n</doc>\n");

    d.setText("a < b & \"c\"");
    d.segments.push_back(boost::make_shared<Segment_>());
    // The order is fixed: text, translation, then segments. Quotes are escaped in character data
    // as well, not only in attributes.
    EXPECT_EQ(xmlOf(d), "<doc id=\"d7\">\n<text>\na &lt; b &amp; &quot;c&quot;</text>\n"
                        "<translation>\nx</translation>\n<seg>\n</seg>\n</doc>\n");
}

// Neither the id nor the character data of a document is read back.
TEST(IndexReader, DocumentTextAndIdAreNotReadBack) {
    // The input has the form the writer gives a document with an id, a text and a translation, so
    // those three are lost when a written document is read again.
    ORVAML d = parse(doc("<textScore>\n<index>\n<file>\n<doc id=\"d7\">\n<text>\nhello</text>\n"
                         "<translation>\nbonjour</translation>\n</doc>\n</file>\n</index>\n</textScore>\n"));
    ASSERT_TRUE(d.getTextScore() && d.getTextScore()->getIndex());
    ASSERT_EQ(d.getTextScore()->getIndex()->files.at(0)->docs.size(), 1u);
    Document_& document = *d.getTextScore()->getIndex()->files[0]->docs[0];
    EXPECT_EQ(document.getID(), -1);
    EXPECT_EQ(document.getText(), "");
    EXPECT_EQ(document.getTranslatedText(), "");
}

TEST(IndexReader, NumbersAndFlagsFollowTheDigitFirstRule) {
    // Digits are read up to the first other character, so "12abc" gives 12, while "-3" and an
    // empty value begin with no digit and leave 0. For the flag the leading digit decides: "15"
    // turns it on, "2" does not. Language codes are accepted in upper case, and an unknown one
    // leaves English. XML names are case-sensitive, so the last case may hold both spellings in
    // one tag without a duplicate attribute error.
    const struct {
        const char* attrs;
        bool hasNoConcept;
        int offset;
        eLang lang;
    } cases[] = {
        {"hasNoConcept=\"1\" offset=\"12abc\" lang=\"DE\"", true, 12, LANG_DE},
        {"hasNoConcept=\"15\"", true, 0, LANG_EN},
        {"hasNoConcept=\"0\" offset=\"-3\"", false, 0, LANG_EN},
        {"hasNoConcept=\"2\" offset=\"\" lang=\"zz\"", false, 0, LANG_EN},
        {"hasNoConcept=\"1\" HASNOCONCEPT=\"true\"", true, 0, LANG_EN}, // not a digit: left as it was
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attrs);
        ORVAML d = parse(doc(std::string("<textScore>\n<index>\n<file>\n<doc ") + c.attrs +
                             "/>\n</file>\n</index>\n</textScore>\n"));
        ASSERT_TRUE(d.getTextScore() && d.getTextScore()->getIndex());
        ASSERT_EQ(d.getTextScore()->getIndex()->files.at(0)->docs.size(), 1u);
        Document_& document = *d.getTextScore()->getIndex()->files[0]->docs[0];
        EXPECT_EQ(document.getHasNoConcept(), c.hasNoConcept);
        EXPECT_EQ(document.getOffset(), c.offset);
        EXPECT_EQ(document.getLanguage(), c.lang);
    }
}

TEST(IndexWriter, SegmentsMatchesAndReferencesLeaveOutTheirDefaults) {
    Segment_ seg;
    // One is the default term count and is left out like an unset one. The first value that
    // appears is 2.
    seg.setTermCount(1);
    EXPECT_EQ(xmlOf(seg), "<seg>\n</seg>\n");
    seg.setTermCount(2);
    EXPECT_EQ(xmlOf(seg), "<seg tmOcc=\"2\">\n</seg>\n");

    Match_ m(5);
    // The confidence is written even at zero, unlike most defaults. A category match, the default
    // type, needs no mElem.
    EXPECT_EQ(xmlOf(m), "<match conf=\"0\" m=\"cat5\">\n</match>\n");
    // A type match is written with the id prefix "y" but with mElem="tm". On reading, mElem
    // decides the type and not the prefix, so it comes back as a term match. The
    // matchesElemDescription attribute is written but not read back.
    Match_ described(3, 5, OT_TYPE, BOOL_QUAL_NONE);
    described.setMatchesElemDescription(true);
    std::string xml = xmlOf(described);
    EXPECT_EQ(xml, "<match conf=\"3\" m=\"y5\" mElem=\"tm\" matchesElemDescription=\"1\">\n</match>\n");
    ORVAML d = parse(doc("<textScore>\n<index>\n" + xml + "</index>\n</textScore>\n"));
    ASSERT_TRUE(d.getTextScore() && d.getTextScore()->getIndex());
    ASSERT_EQ(d.getTextScore()->getIndex()->matches.size(), 1u);
    EXPECT_EQ(d.getTextScore()->getIndex()->matches[0]->getMatchType(), OT_TERM);
    EXPECT_FALSE(d.getTextScore()->getIndex()->matches[0]->getMatchesElemDescription());

    // Kinds that have no reference element, here the concept vector and the category, write
    // nothing at all. A doc reference is written with an id attribute, although the reader drops a
    // doc found inside a seg.
    const struct {
        ObjectType type;
        const char* written;
    } refs[] = {
        {OT_TERM, "<t t=\"t9\"/>\n"},          {OT_CONCEPT, "<c c=\"c9\"/>\n"},
        {OT_TYPE, "<y y=\"y9\"/>\n"},          {OT_TERM_VECTOR, "<r tv=\"r9\"/>\n"},
        {OT_DOCUMENT, "<doc id=\"d9\"/>\n"},   {OT_CONCEPT_VECTOR, ""},
        {OT_CATEGORY, ""},
    };
    for (const auto& r : refs) {
        SCOPED_TRACE(r.written);
        LocalRefObject_ ref(r.type, 9, 1);
        EXPECT_EQ(xmlOf(ref), r.written);
    }
    LocalRefObject_ counted(OT_TERM, 1, 4);
    // Zero differs from the default weight of 1000, so it has to be written. Left out, it would be
    // read back as full weight.
    counted.setWeight(0);
    EXPECT_EQ(xmlOf(counted), "<t t=\"t1\" occ=\"4\" w=\"0\"/>\n");
}

TEST(IndexModel, ConstructorsAndCopies) {
    LocalRefObject_ ref;
    EXPECT_EQ(ref.getObjectType(), OT_TERM);
    EXPECT_EQ(ref.getID(), -1);
    EXPECT_EQ(ref.getLocalOccurrences(), 1);
    EXPECT_EQ(ref.getWeight(), 1000);
    EXPECT_EQ(ref.getUserData(), nullptr);
    ref.mutate(OT_CONCEPT);
    // The amount is added to the starting value of 1, which gives 3.
    ref.incrementLocalOccurrences(2);
    EXPECT_EQ(ref.getObjectType(), OT_CONCEPT);
    EXPECT_EQ(ref.getLocalOccurrences(), 3);

    Index_ index;
    boost::shared_ptr<Match_> m = index.addMatch(4);
    ASSERT_EQ(index.matches.size(), 1u);
    // addMatch returns the same object that it put in the list, so a caller can go on setting the
    // match through the returned pointer.
    EXPECT_EQ(index.matches[0], m);
    EXPECT_EQ(m->getMatchedId(), 4);
    EXPECT_EQ(m->getConfidence(), 0);
    EXPECT_EQ(m->getMatchType(), OT_CATEGORY);
    EXPECT_EQ(m->getBoolQualifier(), BOOL_QUAL_NONE);

    // Copies share their children.
    index.files.push_back(boost::make_shared<File_>());
    Index_ copy(index);
    // Only the lists are copied, not the objects in them. A change made to a file or match through
    // one index is therefore seen through the other.
    EXPECT_EQ(copy.files[0], index.files[0]);
    EXPECT_EQ(copy.matches[0], m);
    TextScore_ score;
    // This makes a second index object that still shares the files and matches of the first.
    // Copying the score below goes one step less far: both scores then point to the very same
    // index.
    score.setIndex(boost::make_shared<Index_>(index));
    TextScore_ scoreCopy = score;
    EXPECT_EQ(scoreCopy.getIndex(), score.getIndex());

    File_ unknown;
    // A default file has no known encoding, which is still written by name, while its empty paths
    // are left out.
    EXPECT_EQ(xmlOf(unknown), "<file enc=\"unknown\"/>\n");
}

// Paths and text are held in the in-memory encoding and written as UTF-8 like every other value.
TEST(IndexEncoding, Windows1252PathAndTextRoundTrip) {
    // The character is two bytes in UTF-8 and the single byte E9 in windows-1252, so a missed or
    // doubled conversion shows up in the comparisons below.
    const std::string utf8E = "\xC3\xA9"; // é
    ORVAML d = parse(doc("<textScore>\n<index>\n<file path=\"caf" + utf8E + ".txt\" fPath=\"" + utf8E +
                         "&amp;\" enc=\"windows-1252\">\n<doc tPath=\"" + utf8E + "\"/>\n</file>\n</index>\n"
                         "</textScore>\n"),
                     238);
    // The byte comparisons below depend on code 238 having selected this encoding, so the test
    // stops here if it did not.
    ASSERT_EQ(d.getToEncoding(), "windows-1252");
    ASSERT_TRUE(d.getTextScore() && d.getTextScore()->getIndex());
    File_& file = *d.getTextScore()->getIndex()->files.at(0);
    EXPECT_EQ(file.getPath(), "caf\xE9.txt");
    EXPECT_EQ(file.getFPath(), "\xE9&");
    ASSERT_EQ(file.docs.size(), 1u);
    // Text and translation are set in memory because the reader does not load them. They must be
    // given in the in-memory encoding, hence single E9 bytes; the character after each escape must
    // not be a hex digit, or it would become part of the escape.
    file.docs[0]->setText("\xE9t\xE9 <chaud>");
    file.docs[0]->setTranslatedText("summer \xE9");

    std::string written = write(d);
    const std::string expected = "<file path=\"caf" + utf8E + ".txt\" fPath=\"" + utf8E +
                                 "&amp;\" enc=\"windows-1252\">\n<doc tPath=\"" + utf8E + "\">\n<text>\n" + utf8E +
                                 "t" + utf8E + " &lt;chaud&gt;</text>\n<translation>\nsummer " + utf8E +
                                 "</translation>\n</doc>\n</file>\n";
    EXPECT_NE(written.find(expected), std::string::npos) << written;

    // The written document is UTF-8, so it has to be parsed with 238 again to get the same
    // single-byte strings back.
    ORVAML again = parse(written, 238);
    ASSERT_TRUE(again.getTextScore() && again.getTextScore()->getIndex());
    File_& back = *again.getTextScore()->getIndex()->files.at(0);
    EXPECT_EQ(back.getPath(), "caf\xE9.txt");
    EXPECT_EQ(back.getFPath(), "\xE9&");
    ASSERT_EQ(back.docs.size(), 1u);
    EXPECT_EQ(back.docs[0]->getTPath(), "\xE9");
}

} // namespace
