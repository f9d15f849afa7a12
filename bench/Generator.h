// Synthetic ORVAML documents of a chosen size, with every element kind, for the benchmarks.
#ifndef ORVAML_BENCH_GENERATOR_H
#define ORVAML_BENCH_GENERATOR_H

#include <cstddef>
#include <string>

namespace benchgen {

// Builds benchmark input as one string, using counters instead of random values, so the same size
// gives the same document. The rich builder writes the fixed opening parts straight into the
// result, then grows eight section buffers together, block by block, until the total reaches the
// requested size. Only then are the buffers wrapped in their groups and appended. Growing them
// together lets a block's elements refer to one another by id although the finished text keeps the
// sections apart.
inline void add(std::string& s, const char* text) { s += text; }
inline void add(std::string& s, const std::string& text) { s += text; }
inline std::string num(long n) { return std::to_string(n); }

// A header only.
inline std::string headerDocument() {
    // The root has attributes but no children. The process report checks this document to find the
    // memory a run takes before there is model content.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<orvaml applicationName=\"LUMO\" applicationVersion=\"18.0\" "
           "createdBy=\"bench\" projectName=\"p\" lang=\"en\" sessionId=\"s\" sessionPort=\"1\">\n</orvaml>\n";
}

// A document of about `bytes` bytes: each block of lead terms brings follow terms, concepts,
// relations, vectors, a cluster, a category subtree and indexed documents.
inline std::string richDocument(std::size_t bytes) {
    std::string s;
    // The extra 64 KiB leaves room for the last block and the group tags, so the final appends
    // need not move a large string.
    s.reserve(bytes + (1 << 16));
    add(s, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<orvaml applicationName=\"LUMO\" lang=\"en\">\n");
    add(s, "<types>\n");
    for (int y = 1; y <= 20; ++y)
        add(s, "<type id=\"y" + num(y) + "\" code=\"C" + num(y) + "\" name=\"Type " + num(y) + "\" kwa=\"ENT\" occ=\"" +
                   num(y * 3) + "\"/>\n");
    add(s, "</types>\n<textService name=\"EXTRACTOR\">\n<parameters name=\"General\">\n");
    for (int p = 0; p < 20; ++p) add(s, "<param name=\"p" + num(p) + "\">\n<val v=\"" + num(p) + "\"/>\n</param>\n");
    add(s, "</parameters>\n<defGroup name=\"g\" role=\"TLA\" types=\"y1 y2\" typesOp=\"SEQUENCE\" lang=\"en\">\n"
           "<def name=\"d\">\n<val v=\"x\"/>\n</def>\n</defGroup>\n<report name=\"r\" cpu=\"1\"/>\n</textService>\n");
    add(s, "<textModel role=\"FULL\" nbTermsSeen=\"1\">\n<view name=\"v\">\n<param name=\"a\">\n<val v=\"b\"/>\n</param>\n</view>\n");
    std::string lead, follow, concepts, relations, vectors, clusters, categories, index;
    long t = 0, block = 0;
    // The fixed text counts towards the size, so a small request produces no block and leaves the
    // sections empty. Otherwise the result passes the target by at most one block plus the closing
    // parts.
    while (s.size() + lead.size() + follow.size() + concepts.size() + relations.size() + vectors.size() +
               clusters.size() + categories.size() + index.size() <
           bytes) {
        ++block;
        for (int i = 0; i < 20; ++i) {
            // Numbering runs on across blocks: 1 to 20 in the first, 21 to 40 in the second. After
            // the inner loop t is the block's last id, which the per-block elements use.
            long id = ++t;
            // The entity and the two-byte UTF-8 character give the parser text to decode. The
            // moduli vary the counts: id 100 gets occ 5, nbD 11 and gOcc 14.
            add(lead, "<tm id=\"t" + num(id) + "\" f=\"lead term " + num(id) + " &amp; caf\xC3\xA9\" kwa=\"S\" inf=\"2\" poses=\"n\" occ=\"" +
                          num(id % 97 + 2) + "\" nbD=\"" + num(id % 13 + 2) + "\" gOcc=\"" + num(id % 89 + 3) + "\"/>\n");
            // The offset keeps follow ids clear of lead ids up to ten million leads: lead t7 gets
            // follow t10000007, whose l attribute points back to t7.
            add(follow, "<tm id=\"t" + num(id + 10000000) + "\" f=\"follow " + num(id) + "\" l=\"t" + num(id) + "\" occ=\"2\"/>\n");
            add(concepts, "<ct id=\"c" + num(id) + "\" name=\"concept " + num(id) + "\" ts=\"t" + num(id) + " t" +
                              num(id + 10000000) + "\" sns=\"1 1\" occ=\"4\"/>\n");
            add(relations, "<tv id=\"r" + num(id) + "\" ts=\"t" + num(id) + " t" + num(id + 1) + "\" value=\"3\" occ=\"2\"/>\n");
        }
        add(vectors, "<cv id=\"cv" + num(block) + "\" cs=\"c" + num(t) + " c" + num(t - 1) + "\" value=\"2\"/>\n");
        add(clusters, "<cluster id=\"clr" + num(block) + "\" name=\"cluster " + num(block) + "\" threshold=\"5\">\n<lexGroup elem=\"ct\">\n<ct id=\"c" +
                          num(t) + "\"/>\n</lexGroup>\n</cluster>\n");
        add(categories, "<category id=\"cat" + num(block) + "\" name=\"Category " + num(block) + "\" iCode=\"K" + num(block) +
                            "\">\n<descriptors op=\"OR\">\n<td t=\"t" + num(t) + "\" boolStat=\"MAND\"/>\n<cd c=\"c" + num(t) +
                            "\" w=\"500\"/>\n<sd s=\"text " + num(block) + "\"/>\n</descriptors>\n<category id=\"cat" +
                            num(block + 10000000) + "\" name=\"Sub " + num(block) + "\">\n</category>\n</category>\n");
        add(index, "<file path=\"/data/file" + num(block) + ".txt\" enc=\"utf-8\">\n");
        for (int d = 0; d < 3; ++d) {
            add(index, "<doc extracId=\"e" + num(block) + "_" + num(d) + "\" offset=\"" + num(d * 100) + "\" len=\"90\">\n");
            for (int g = 0; g < 2; ++g) {
                // In block 2 the two segments cite t40 and t39, and the match names cat2, the
                // category made in the same block.
                add(index, "<seg nbW=\"40\" tmOcc=\"6\">\n<t t=\"t" + num(t - g) + "\" occ=\"2\"/>\n<c c=\"c" + num(t) +
                               "\"/>\n<y y=\"y1\"/>\n<r tv=\"r" + num(t) + "\"/>\n<match conf=\"80\" m=\"cat" + num(block) +
                               "\">\n<t t=\"t" + num(t) + "\"/>\n</match>\n</seg>\n");
            }
            add(index, "</doc>\n");
        }
        add(index, "</file>\n");
    }
    add(s, "<lexGroup name=\"lead\" role=\"XT_LEAD_TERMS\" type=\"y1\" elem=\"tm\">\n" + lead + "</lexGroup>\n");
    add(s, "<lexGroup role=\"XT_FOLLOW_TERMS\" type=\"y1\" elem=\"tm\">\n" + follow + "</lexGroup>\n");
    add(s, "<lexGroup role=\"TLA_PSEUDO_TERM\" elem=\"tm\">\n<tm id=\"t99999999\" f=\"pseudo\"/>\n</lexGroup>\n");
    add(s, "<lexGroup name=\"concepts\" elem=\"ct\">\n" + concepts + "</lexGroup>\n");
    add(s, "<lexGroup role=\"TLA_RELATION\" elem=\"tv\">\n" + relations + "</lexGroup>\n");
    add(s, "<lexGroup elem=\"cv\">\n" + vectors + "</lexGroup>\n");
    add(s, "<lexGroup elem=\"cluster\">\n" + clusters + "</lexGroup>\n");
    add(s, "<lexGroup role=\"TAXONOMY\" origin=\"docFrequency\" prop=\"boolean\" elem=\"category\">\n" + categories + "</lexGroup>\n");
    add(s, "<index nbDocsTotal=\"3\">\n" + index + "<match conf=\"1\" m=\"cat1\">\n</match>\n</index>\n");
    // Closes the text model and the root, both left open since before the loop.
    add(s, "</textModel>\n<textScore>\n<index>\n</index>\n</textScore>\n</orvaml>\n");
    return s;
}

} // namespace benchgen

#endif
