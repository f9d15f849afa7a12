// Documents from outside: whatever they hold, each either reads or fails with a CException, fast
// and in bounded memory, and nothing a document names is opened or fetched.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/Sanitized.h"
#include "support/TempPath.h"
#include <pthread.h>

#include "../bench/Generator.h"
#include "reading/SaxHandler.h"
#include "support/TestSupport.h"

using namespace LUMO;
using testsupport::doc;

namespace {

template <class F>
int failureCode(F f) {
    try {
        f();
    } catch (const CException& e) {
        return e.getErrorCode();
    }
    return 0;
}

int parseCode(const std::string& text, int encoding = 229) {
    ORVAML d;
    return failureCode([&] { d.parseFromString(text, encoding); });
}

// Runs `f` on a thread whose stack is 1 MB: every walk of the library must fit in it.
void onSmallStack(std::function<void()> f) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 1 << 20);
    pthread_t thread;
    auto body = [](void* p) -> void* {
        (*static_cast<std::function<void()>*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, body, &f), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

struct Nesting {
    const char* name;
    std::string before, open, close, after;
    std::size_t outer; // elements open around the nested run
};

// Each repeated run nests one level (two for the cluster, whose groups alternate with it).
std::vector<Nesting> nestings() {
    return {
        {"category", "<textModel><lexGroup elem=\"category\">", "<category>", "</category>", "</lexGroup></textModel>", 3},
        {"descriptors", "<textModel><lexGroup elem=\"category\"><category>", "<descriptors>", "</descriptors>",
         "</category></lexGroup></textModel>", 4},
        {"defGroup", "<textService>", "<defGroup>", "</defGroup>", "</textService>", 2},
        {"cluster", "<textModel><lexGroup elem=\"cluster\">", "<cluster><lexGroup>", "</lexGroup></cluster>",
         "</lexGroup></textModel>", 3},
        {"unknown", "", "<unknown>", "</unknown>", "", 1},
    };
}

std::string nested(const Nesting& n, std::size_t levels, bool closed = true) {
    std::size_t per = n.open == "<cluster><lexGroup>" ? 2 : 1;
    std::size_t repeats = levels / per;
    std::string s = "<orvaml>" + n.before;
    s.reserve(repeats * (n.open.size() + n.close.size()) + 100);
    for (std::size_t i = 0; i < repeats; ++i) s += n.open;
    if (!closed) return s;
    for (std::size_t i = 0; i < repeats; ++i) s += n.close;
    return s + n.after + "</orvaml>";
}

// For the life of the object every parse starts with expat, whose limits and blocks a test is about
// (the scanner reads in blocks of its own and holds no 1 GiB buffer).
struct ExpatFirst {
    bool was = SaxHandler::useScanner(false);
    ~ExpatFirst() { SaxHandler::useScanner(was); }
};

} // namespace

TEST(Hostile, DeepNestingFailsFastWithTheLimitNamed) {
    for (const Nesting& n : nestings()) {
        ORVAML d;
        std::string text = nested(n, 1000000, false);
        try {
            d.parseFromString(text, 229);
            ADD_FAILURE() << n.name << ": no failure";
        } catch (const CException& e) {
            EXPECT_EQ(e.getErrorCode(), 108) << n.name;
            EXPECT_EQ(e.getFileName(), "src/SaxHandler");
            EXPECT_NE(e.getMessage().find("2048"), std::string::npos) << e.getMessage();
        }
    }
}

TEST(Hostile, EveryWalkAtTheDepthLimitFitsInASmallStack) {
    for (const Nesting& n : nestings()) {
        std::size_t levels = SaxHandler::kMaxDepth - n.outer;
        std::string text = nested(n, levels);
        onSmallStack([&] {
            ORVAML d;
            ASSERT_EQ(failureCode([&] { d.parseFromString(text, 229); }), 0) << n.name;
            std::string written;
            d.writeToString(written);
            ORVAML again;
            ASSERT_EQ(failureCode([&] { again.parseFromString(written, 229); }), 0) << n.name;
            std::string rewritten;
            again.writeToString(rewritten);
            EXPECT_EQ(rewritten, written) << n.name;
            ORVAML copy(d);
            EXPECT_EQ(copy.getTextModel(), d.getTextModel());
            std::vector<boost::shared_ptr<Object_> > all;
            d.getObjects(0x3FFFFFF, all);
            d.findObjectByID("cat1");
            d.checkForStringDescriptors();
            d.checkForTLADescriptors();
            if (d.getTextModel()) {
                std::vector<int> ids;
                d.getTextModel()->getTypeIDsInCategories(ids);
                d.getTextModel()->orphanizeDescriptors({}, {}, 0, {});
            }
            d.merge(again, false);
            ORVAML third;
            third.parseFromString(text, 229);
            d.merge(third, true);
        }); // destroying the graphs is part of the walk too
        EXPECT_EQ(parseCode(nested(n, levels + 2)), 108) << n.name;
    }
}

TEST(Hostile, EntityExpansionIsBounded) {
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE orvaml [\n<!ENTITY a \"lol\">\n";
    std::string prev = "a";
    for (int i = 0; i < 10; ++i) {
        std::string name = "e" + std::to_string(i);
        laughs += "<!ENTITY " + name + " \"";
        for (int k = 0; k < 10; ++k) laughs += "&" + prev + ";";
        laughs += "\">\n";
        prev = name;
    }
    laughs += "]>\n<orvaml projectName=\"&" + prev + ";\"/>\n";
    // Refused where an entity is declared that could expand beyond the document's work budget.
    EXPECT_EQ(parseCode(laughs), 110);
    // Small entities used too often still meet the parser's own count of expansions.
    std::string often = "<!DOCTYPE orvaml [<!ENTITY x \"x\">]>\n<orvaml projectName=\"";
    for (int i = 0; i < 20000; ++i) often += "&x;";
    EXPECT_EQ(parseCode(often + "\"/>"), 102);
    // Internal character and entity references still work.
    ORVAML d = testsupport::parse("<!DOCTYPE orvaml [<!ENTITY n \"name\">]><orvaml projectName=\"&n;&#233;&#x41;\"/>");
    EXPECT_EQ(d.getProjectName(), "name\xC3\xA9" "A");
}

// The work the parser hands the reader is bounded by a multiple of the input: a small document
// cannot take minutes or gigabytes through its DTD.
TEST(Hostile, WorkIsBoundedByTheDocumentsSize) {
    // 4,000 defaulted attributes (fewer than an element may have) on every one of 100,000 terms
    // (0.6 MB).
    std::string defaults = "<!DOCTYPE orvaml [\n<!ATTLIST tm";
    for (int i = 0; i < 4000; ++i) defaults += " a" + std::to_string(i) + " CDATA \"v\"";
    defaults += ">\n]>\n<orvaml><textModel><lexGroup elem=\"tm\">";
    for (int i = 0; i < 100000; ++i) defaults += "<tm/>";
    defaults += "</lexGroup></textModel></orvaml>\n";
    // A flat entity of 70,000 characters used 9,990 times (100 kB; 700 million characters).
    std::string flat = "<!DOCTYPE orvaml [\n<!ENTITY a \"" + std::string(70000, 'x') + "\">\n]>\n<orvaml projectName=\"";
    for (int i = 0; i < 9990; ++i) flat += "&a;";
    flat += "\"/>\n";
    for (const std::string* text : {&defaults, &flat}) {
        ORVAML d;
        try {
            d.parseFromString(*text, 229);
            ADD_FAILURE() << "read";
        } catch (const CException& e) {
            EXPECT_EQ(e.getErrorCode(), 110);
            EXPECT_NE(e.getMessage().find("its DTD multiplies the work"), std::string::npos) << e.getMessage();
        }
    }
    // A few defaulted attributes and entities, as a real document might use them, are read.
    ORVAML d = testsupport::parse("<!DOCTYPE orvaml [<!ATTLIST tm kwa CDATA \"S\"><!ENTITY co \"Halvorn\">]>"
                                  "<orvaml projectName=\"&co; &co;\"><textModel><lexGroup elem=\"tm\"><tm id=\"t1\"/>"
                                  "</lexGroup></textModel></orvaml>");
    EXPECT_EQ(d.getProjectName(), "Halvorn Halvorn");
    EXPECT_NE(testsupport::write(d).find("kwa=\"S\""), std::string::npos);
}

// Attributes of one element are bounded on every reading path: expat, Xerces for a document with
// an internal subset or of XML 1.1, every in-memory encoding, known and unknown elements alike.
TEST(Hostile, AttributesOfOneElementAreBounded) {
    auto document = [](const std::string& prolog, const std::string& element, std::size_t attributes) {
        std::string text = prolog + "<orvaml xmlns:a=\"urn:a\">\n<" + element;
        for (std::size_t i = 0; i < attributes; ++i) text += " a:x" + std::to_string(i) + "=\"v\"";
        return text + " name=\"kept\"/>\n</orvaml>\n";
    };
    const std::string prologs[] = {"", "<!DOCTYPE orvaml []>\n", "<?xml version=\"1.1\"?>\n"};
    for (const std::string& prolog : prologs)
        for (const char* element : {"textService", "unknown"})
            for (int encoding : {229, 238}) {
                SCOPED_TRACE(prolog + element + " " + std::to_string(encoding));
                ORVAML d;
                // The element's own attribute is among them.
                d.parseFromString(document(prolog, element, SaxHandler::kMaxAttributes - 1), encoding);
                if (std::string(element) == "textService") {
                    ASSERT_EQ(d.textServices.size(), 1u);
                    EXPECT_EQ(d.textServices[0]->getName(), "kept");
                }
                ORVAML refused;
                try {
                    refused.parseFromString(document(prolog, element, SaxHandler::kMaxAttributes), encoding);
                    ADD_FAILURE() << "read";
                } catch (const CException& e) {
                    EXPECT_EQ(e.getErrorCode(), 110);
                    EXPECT_NE(e.getMessage().find(std::to_string(SaxHandler::kMaxAttributes)), std::string::npos)
                        << e.getMessage();
                }
            }
}

// expat scans a token that spans blocks again from its start with each block: a file whose one
// token (a start tag, a value, a comment) has megabytes took time quadratic in its size. While
// no block completes a token the blocks grow; the next token starts small blocks again, so a
// document of many small elements is still read in small blocks.
TEST(Hostile, ALargeTokenInAFileIsScannedAFewTimes) {
    const std::string wide(4096, 'v'), big(16u << 20, 'v');
    std::string attributes;
    for (std::size_t i = 0; i + 1 < SaxHandler::kMaxAttributes; ++i)
        attributes += " a:x" + std::to_string(i) + "=\"" + wide + "\"";
    std::string elements;
    while (elements.size() < big.size()) elements += "<textService name=\"s\"/>\n";
    const struct {
        const char* what;
        std::string body;
        bool fewBlocks;
    } cases[] = {
        {"attributes", "<textService xmlns:a=\"urn:a\"" + attributes + " name=\"kept\"/>\n", true},
        {"value", "<textService name=\"kept\" a=\"" + big + "\"/>\n", true},
        {"comment", "<textService name=\"kept\"/>\n<!--" + big + "-->\n", true},
        {"elements", "<textService name=\"kept\"/>\n" + elements, false},
    };
    ExpatFirst expatFirst;
    const std::string path = testsupport::tempPath("orvaml_large_token.xml");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = doc(c.body);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        std::size_t blocks = 0;
        ORVAML d;
        d.setParseProgress([&blocks](std::uint64_t, std::uint64_t) { ++blocks; });
        d.parseFromFile(path, 229);
        ASSERT_FALSE(d.textServices.empty());
        EXPECT_EQ(d.textServices[0]->getName(), "kept");
        if (c.fewBlocks)
            EXPECT_LT(blocks, 32u) << "blocks of 64 KB would be " << text.size() / 65536;
        else
            EXPECT_GT(blocks, text.size() / 65536 / 2);
    }
    std::remove(path.c_str());
}

TEST(Hostile, ALargeRealDocumentIsNeverRefused) {
    const std::string text = benchgen::richDocument(4u << 20);
    // Also with a DTD that declares an entity and a defaulted attribute, which turns the count on.
    const std::size_t afterDeclaration = text.find('\n') + 1;
    const std::string withDtd = text.substr(0, afterDeclaration) +
                                "<!DOCTYPE orvaml [<!ENTITY co \"Halvorn\"><!ATTLIST tm kwa CDATA \"S\">]>" +
                                text.substr(afterDeclaration);
    for (const std::string* t : {&text, &withDtd}) {
        ORVAML d;
        EXPECT_NO_THROW(d.parseFromString(*t, 229));
        std::vector<boost::shared_ptr<Object_> > terms;
        d.getObjects(OT_TERM, terms);
        EXPECT_GT(terms.size(), 10000u);
    }
}

TEST(Hostile, NothingADocumentNamesIsOpened) {
    // If any of these were read, its garbage would make the parse fail.
    std::string garbage = testsupport::tempPath("orvaml_garbage.txt");
    std::ofstream(garbage) << "<<< not xml &&& <!ENTITY";
    std::string texts[] = {
        "<!DOCTYPE orvaml SYSTEM \"" + garbage + "\"><orvaml/>",
        "<!DOCTYPE orvaml [<!ENTITY e SYSTEM \"" + garbage + "\">]><orvaml>&e;</orvaml>",
        "<!DOCTYPE orvaml [<!ENTITY % p SYSTEM \"" + garbage + "\"> %p;]><orvaml/>",
        "<!DOCTYPE orvaml [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><orvaml>&e;</orvaml>",
        "<!DOCTYPE orvaml [<!ENTITY e SYSTEM \"http://127.0.0.1:9/x\">]><orvaml>&e;</orvaml>",
        "<!DOCTYPE orvaml PUBLIC \"-//x//y\" \"http://127.0.0.1:9/x.dtd\"><orvaml/>",
        "<orvaml xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"" + garbage +
            "\"/>",
        "<orvaml xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"urn:x " + garbage +
            "\"/>",
    };
    for (const std::string& text : texts) EXPECT_EQ(parseCode(text), 0) << text;
    std::remove(garbage.c_str());
}

TEST(Hostile, TruncatedAtEveryByteEitherReadsOrFails) {
    std::ifstream in(std::string(ORVAML_SOURCE_DIR) + "/samples/sample.orvaml", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(text.size(), 1000u);
    int failed = 0;
    for (std::size_t n = 0; n < text.size(); ++n) {
        int code = parseCode(text.substr(0, n));
        EXPECT_TRUE(code == 0 || code == 102) << "cut at " << n << ": " << code;
        failed += code != 0;
    }
    EXPECT_GT(failed, 0);
    EXPECT_EQ(parseCode(text), 0);
}

TEST(Hostile, EncodingsAndStrayBytes) {
    std::string body = "<orvaml projectName=\"caf\xC3\xA9\"/>";
    EXPECT_EQ(parseCode("\xEF\xBB\xBF" + body), 0);                       // UTF-8 byte order mark
    EXPECT_EQ(parseCode("<orvaml projectName=\"caf\xC3\x28\"/>"), 102);   // invalid UTF-8
    EXPECT_EQ(parseCode("<orvaml projectName=\"\xFF\xFE\"/>"), 102);
    EXPECT_EQ(parseCode("<orvaml projectName=\"\xED\xA0\x80\"/>"), 102);  // an encoded surrogate
    std::string utf16 = "\xFF\xFE";
    for (char c : std::string("<orvaml projectName=\"x\"/>")) {
        utf16.push_back(c);
        utf16.push_back('\0');
    }
    // A text that starts with a UTF-16 byte order mark is not cut at its zero bytes.
    EXPECT_EQ(parseCode(utf16), 0);
    ORVAML e;
    EXPECT_EQ(failureCode([&] { e.parseFromString(std::string("<orv\0aml/>", 10), 229); }), 102);
}

TEST(Hostile, NumbersBeyondThirtyTwoBitsAndLoneSigns) {
    // A digit run beyond 32 bits saturates; "-" and a lone sign read as nothing or 0.
    ORVAML d = testsupport::parse(doc(
        "<textModel nbTermsSeen=\"99999999999999999999\" nbTermsOccTotal=\"-\">"
        "<lexGroup type=\"y99999999999\" nbElements=\"4294967296\" elem=\"tm\">"
        "<tm id=\"t18446744073709551616\" occ=\"+\" nbD=\"2147483648\" inf=\"70000\" l=\"-\" sn=\"-9\"/>"
        "</lexGroup>"
        "<lexGroup elem=\"cluster\"><cluster threshold=\"-99999999999\"/><cluster threshold=\"+\"/></lexGroup>"
        "</textModel>"));
    boost::shared_ptr<TextModel_> m = d.getTextModel();
    EXPECT_EQ(m->getNbTermsInView(), 2147483647);
    EXPECT_EQ(m->getNbTermsOccTotal(), -1);
    boost::shared_ptr<lexGroup_> g = m->lexGroups.at(0);
    EXPECT_EQ(g->getType(), 2147483647);
    EXPECT_EQ(g->getNumOfElements(), 2147483647);
    boost::shared_ptr<Term_> t = boost::dynamic_pointer_cast<Term_>(g->elements.at(0));
    EXPECT_EQ(t->getID(), 2147483647);
    EXPECT_EQ(t->getOccurrences(), 1);
    EXPECT_EQ(t->getDocuments(), 2147483647);
    EXPECT_EQ(t->getInflect(), static_cast<short>(70000)); // kept in 16 bits
    EXPECT_EQ(t->getLeadTerm(), 0);
    EXPECT_EQ(t->getSenseNumber(), 1);
    auto clusters = m->lexGroups.at(1)->elements;
    EXPECT_EQ(boost::dynamic_pointer_cast<Cluster_>(clusters.at(0))->getThreshold(), -2147483647 - 1);
    EXPECT_EQ(boost::dynamic_pointer_cast<Cluster_>(clusters.at(1))->getThreshold(), 0);
    std::string written = testsupport::write(d);
    EXPECT_EQ(parseCode(written), 0);
}

TEST(Hostile, AHundredMegabyteAttributeValue) {
    if (testsupport::sanitized()) GTEST_SKIP() << "too slow under a sanitizer";
    std::string value(100u << 20, 'x');
    ORVAML d = testsupport::parse("<orvaml projectName=\"" + value + "\"/>");
    EXPECT_EQ(d.getProjectName().size(), value.size());
}

namespace {

// Bytes of memory the system could still give, from /proc/meminfo; 0 when unknown.
std::uint64_t memoryAvailable() {
    std::ifstream in("/proc/meminfo");
    std::string key, unit;
    std::uint64_t kb = 0;
    while (in >> key >> kb >> unit)
        if (key == "MemAvailable:") return kb << 10;
    return 0;
}

// A document whose one attribute value is `size` bytes long, as a file.
std::string fileWithAValueOf(std::size_t size) {
    const std::string path = testsupport::tempPath("orvaml_long_value.xml");
    std::ofstream out(path, std::ios::binary);
    out << "<orvaml projectName=\"";
    const std::string chunk(1u << 20, 'x');
    for (std::size_t left = size; left > 0; left -= std::min(left, chunk.size()))
        out.write(chunk.data(), static_cast<std::streamsize>(std::min(left, chunk.size())));
    out << "\"/>\n";
    return path;
}

} // namespace

// A long value read from a file is read in time that grows with its length (not with its
// square), and a piece of markup beyond what expat can hold fails with that limit named, not as
// memory running out, from a file and from a string. (The scanner has no such limit: it reads
// such a document whole, and expat meets it only for documents the scanner hands over.)
TEST(Hostile, ALongValueFromAFileAndTheLimitOfOnePiece) {
    if (testsupport::sanitized()) GTEST_SKIP() << "too slow under a sanitizer";
    {
        const std::string path = fileWithAValueOf(64u << 20);
        ORVAML d;
        d.parseFromFile(path, 229);
        EXPECT_EQ(d.getProjectName(), std::string(64u << 20, 'x'));
        std::remove(path.c_str());
    }
    const std::size_t beyond = (1u << 30) + (8u << 20);
    if (memoryAvailable() < (6ull << 30)) GTEST_SKIP() << "needs about 3 GB of memory to spare";
    auto limitMessage = [](const std::function<void(ORVAML&)>& parse) {
        ORVAML d;
        try {
            parse(d);
        } catch (const CException& e) {
            return std::to_string(e.getErrorCode()) + " " + e.getMessage();
        }
        return std::string("read");
    };
    const std::string expected = "103 a tag or text of the document is longer than 1 GiB, the most the parser holds at once";
    ExpatFirst expatFirst;
    const std::string path = fileWithAValueOf(beyond);
    EXPECT_EQ(limitMessage([&](ORVAML& d) { d.parseFromFile(path, 229); }).rfind(expected, 0), 0u);
    std::remove(path.c_str());
    const std::string text = "<orvaml projectName=\"" + std::string(beyond, 'x') + "\"/>";
    EXPECT_EQ(limitMessage([&](ORVAML& d) { d.parseFromString(text, 229); }).rfind(expected, 0), 0u);
}
