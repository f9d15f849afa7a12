// The command-line tool, run as a user would: check, format, and what every subcommand shares
// (exit statuses, streams, standard input and output, names, the root element).
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/TempPath.h"

#include "support/ToolSupport.h"

#include "ORVAML.h"
#include "ORVAMLVersion.h"

using toolsupport::file;
using toolsupport::run;
using toolsupport::runSplit;
using toolsupport::sample;
using toolsupport::SplitRun;
using toolsupport::ToolRun;

namespace {

// The empty subclass gives these tests the suite name Tool while they share the fixture in
// toolsupport.
class Tool : public toolsupport::ToolTest {};

// Binary mode keeps each byte as it is, which the byte-for-byte comparisons below need. A file
// that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// True for exactly one line, ended by its line break. The empty check is needed: for empty text
// size() - 1 wraps round to npos, which is also what find returns, and the comparison would hold.
bool oneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

} // namespace

TEST_F(Tool, CheckReportsEachFileResultsOnStdoutFailuresOnStderr) {
    // The reported column is where the wrong name starts: <orvaml> fills columns 1 to 8,
    // <textModel> 9 to 19, "</" 20 and 21, so the name is at 22.
    std::string bad = file("orvaml_bad.xml", "<orvaml><textModel></orvaml>");
    ToolRun ok = run("check " + sample());
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, sample() + ": OK\n");
    // The good file comes first and two different failures follow, which shows that a failure does
    // not stop the run and that one is enough for status 1.
    SplitRun mixed = runSplit("check " + sample() + " " + bad + " /nonexistent.xml");
    EXPECT_EQ(mixed.status, 1);
    EXPECT_EQ(mixed.out, sample() + ": OK\n");
    EXPECT_EQ(mixed.err, "orvaml: " + bad + ":1:22: error 102: expected end of tag 'textModel'\n"
                         "orvaml: /nonexistent.xml: error 105: cannot open the file /nonexistent.xml: No such file or directory\n");
    // --verbose keeps where the library raised it and its memory figures, before or after the
    // subcommand.
    for (const std::string& args : {"--verbose check " + bad, "check --verbose " + bad}) {
        SplitRun verbose = runSplit(args);
        EXPECT_EQ(verbose.status, 1);
        // Compared as a prefix because the memory figures differ between runs; oneLine then covers
        // the rest of the message.
        EXPECT_EQ(verbose.err.rfind("orvaml: " + bad + ":1:22: error 102: expected end of tag 'textModel' "
                                    "(src/SaxHandler:93 - Memory : ", 0), 0u) << verbose.err;
        EXPECT_TRUE(oneLine(verbose.err)) << verbose.err;
    }
}

// Every failure that knows where in the document it stopped is shown there, a bad byte where it is.
TEST_F(Tool, FailuresAreShownWhereTheDocumentStopped) {
    std::string deep;
    for (int i = 0; i < 2049; ++i) deep += "<category>\n";
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"<orvaml>\n<textModel>\n<lexGroup name='ab\xC3('/></textModel></orvaml>",
         ":3:19: error 102: invalid byte "},
        {deep, ":2049:1: error 108: elements nested deeper than 2048 levels\n"},
    };
    for (const auto& c : cases) {
        std::string path = file("orvaml_where.xml", c.text);
        SplitRun r = runSplit("check " + path);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind("orvaml: " + path + c.shown, 0), 0u) << r.err;
        // The position is given in front, so the message must not repeat it in words.
        EXPECT_EQ(r.err.find("(line "), std::string::npos) << r.err;
    }
}

// --quiet leaves out the OK lines only: failures, --strict's violations among them, are reported
// as without it, and the status is the same.
TEST_F(Tool, CheckQuietPrintsOnlyFailures) {
    std::string bad = file("orvaml_quiet_bad.xml", "<orvaml><textModel></orvaml>");
    std::string invalid = file("orvaml_quiet_invalid.xml", "<?xml version=\"1.0\"?>\n<orvaml>\n<types>\n"
                                                           "<type kwa=\"ANYWHERE\"/>\n</types>\n</orvaml>\n");
    const struct {
        std::string flag, rest;
        int status;
    } cases[] = {
        {"--quiet", sample() + " " + sample(), 0},
        {"-q", sample() + " " + bad, 1},
        {"--quiet", "--strict " + sample() + " " + invalid, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag + " " + c.rest);
        SplitRun quiet = runSplit("check " + c.flag + " " + c.rest);
        // The same arguments without the flag are the reference: standard error must match
        // exactly. Each case includes the good sample, so the full run has an OK line for --quiet
        // to leave out.
        SplitRun full = runSplit("check " + c.rest);
        EXPECT_EQ(quiet.status, c.status);
        EXPECT_EQ(full.status, c.status);
        EXPECT_EQ(quiet.out, "");
        EXPECT_NE(full.out, "");
        EXPECT_EQ(quiet.err, full.err);
    }
    SplitRun strict = runSplit("check --strict --quiet " + invalid);
    EXPECT_EQ(strict.err.rfind("orvaml: " + invalid + ":4:", 0), 0u) << strict.err;
    EXPECT_NE(strict.err.find(": error: "), std::string::npos) << strict.err;
    EXPECT_TRUE(oneLine(strict.err)) << strict.err;
}

TEST_F(Tool, FormatWritesTheDocumentBack) {
    std::string out = testsupport::tempPath("orvaml_formatted.xml");
    std::string again = testsupport::tempPath("orvaml_formatted2.xml");
    ASSERT_EQ(run("format " + sample() + " -o " + out).status, 0);
    // Formatting the first result again must change nothing. Comparing with the sample instead
    // would fail on any difference of layout in the source file.
    ASSERT_EQ(run("format " + out + " -o " + again).status, 0);
    ToolRun printed = run("format " + out);
    EXPECT_EQ(printed.status, 0);
    std::string first = slurp(out), second = slurp(again);
    EXPECT_EQ(first, second);
    EXPECT_EQ(printed.out, first);
    // The written form has an empty line between the XML declaration and the root element.
    EXPECT_EQ(first.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<orvaml ", 0), 0u);
    EXPECT_EQ(run("format " + sample() + " -o -").out, first) << "- names standard output";
}

// Standard output named as a file is written where it points, appending to a log as ">>" asks.
TEST_F(Tool, FormatToStandardOutputByNameAppendsToWhatItPointsAt) {
    const std::string expected = run("format " + sample()).out;
    const std::string log = testsupport::tempPath("orvaml_format_log.txt");
    for (const char* target : {"/dev/stdout", "/dev/fd/1", "-"}) {
        SCOPED_TRACE(target);
        { std::ofstream(log) << "earlier\n"; }
        // The shell opens the log for appending. If the tool opened the named target afresh and
        // truncated it, "earlier" would be lost; the log is rewritten for each target so that
        // every pass starts from that one line.
        ToolRun r = toolsupport::shell(std::string(ORVAML_TOOL) + " format " + sample() + " -o " + target + " >> " + log);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(slurp(log), "earlier\n" + expected);
    }
    // A pipe cannot be truncated or positioned like a file, so the same name is tried there too.
    ToolRun piped = toolsupport::shell(std::string(ORVAML_TOOL) + " format " + sample() + " -o /dev/stdout | cat");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, expected);
    std::remove(log.c_str());
}

// format keeps everything the library writes: the sample's document text and category count
// too, and its written form comes back byte for byte. --drop-written-only reads as by default.
TEST_F(Tool, FormatKeepsTheWrittenOnlyFieldsUnlessToldToDropThem) {
    std::string out = testsupport::tempPath("orvaml_formatted_lossless.xml");
    ASSERT_EQ(run("format " + sample() + " -o " + out).status, 0);
    const std::string written = slurp(out);
    EXPECT_NE(written.find("<text>\nLe service &amp; la qualit\xC3\xA9 &lt;3</text>"), std::string::npos) << written;
    EXPECT_NE(written.find(" nbD=\"3\" label=\"Service\""), std::string::npos) << written;
    EXPECT_EQ(run("format " + out).out, written);

    // The expected text is made by the library with its default reading, so the option is compared
    // with that behaviour and not with a stored copy.
    LUMO::ORVAML plain;
    plain.parseFromFile(sample(), 229);
    std::string plainText;
    plain.writeToString(plainText);
    EXPECT_EQ(run("format --drop-written-only " + sample()).out, plainText);
    EXPECT_NE(run("format --help").out.find("--drop-written-only"), std::string::npos);
}

TEST_F(Tool, UsageErrorsAreOneLineAndExitTwo) {
    // An empty message means that the wording is not fixed for that case; it still has to pass the
    // shape checks at the end of the loop.
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"", "orvaml: A subcommand is required (see 'orvaml --help')\n"},
        {"frobnicate", "orvaml: unknown subcommand 'frobnicate' (see 'orvaml --help')\n"},
        {"--frobnicate", "orvaml: unknown option '--frobnicate' (see 'orvaml --help')\n"},
        {"check --frobnicate x", "orvaml: The following argument was not expected: --frobnicate (see 'orvaml check --help')\n"},
        {"check", "orvaml: files is required (see 'orvaml check --help')\n"},
        {"format " + sample() + " -o ''",
         "orvaml: --output: the output file name is empty (use - for standard output) (see 'orvaml format --help')\n"},
        {"merge " + sample() + " " + sample() + " -o ''", ""},
        {"find " + sample(), ""},
        {"info " + sample() + " --colour", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // The arguments go through a shell, which turns '' into an empty argument. That is how the
        // tool comes to see an empty output name.
        SplitRun r = runSplit(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        if (!c.message.empty()) {
            EXPECT_EQ(r.err, c.message);
        }
        EXPECT_EQ(r.err.rfind("orvaml: ", 0), 0u) << r.err;
        // Each usage error ends by pointing to a help page, the tool's own or the subcommand's.
        EXPECT_NE(r.err.find(" --help')"), std::string::npos) << r.err;
        EXPECT_TRUE(oneLine(r.err)) << r.err;
    }
}

TEST_F(Tool, HelpAndVersionGoToStdoutAndExitZero) {
    SplitRun help = runSplit("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("Usage: orvaml "), std::string::npos) << help.out;
    // The line break inside the text is part of what is expected, so wrapping the help differently
    // fails here.
    EXPECT_NE(help.out.find("Exit status: 0 success, 1 a document failed (for diff: the documents differ), "
                            "2 a usage error (for diff\nalso a document that cannot be read, or output that cannot be written)."),
              std::string::npos)
        << help.out;
    SplitRun format = runSplit("format --help");
    EXPECT_EQ(format.status, 0);
    EXPECT_NE(format.out.find("--output"), std::string::npos);
    SplitRun version = runSplit("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("orvaml ") + ORVAML_VERSION_STRING + "\n");
}

TEST_F(Tool, AFailedWriteToStdoutFailsEverySubcommand) {
    const std::string s = sample();
    for (const std::string& args :
         {"check " + s, "format " + s, "format " + s + " -o -", "info " + s, "info --json " + s, "find " + s + " t1",
          "terms " + s, "terms --json " + s, "merge " + s + " " + s + " -o -", "diff " + s + " " + s,
          "diff --json " + s + " " + s, std::string("--help"), std::string("--version")}) {
        SCOPED_TRACE(args);
        // /dev/full can be opened, but writing to it fails with "No space left on device". Short
        // output may sit in a buffer until it is flushed, so a tool that checks only its
        // individual writes could miss the failure and exit 0.
        SplitRun r = runSplit(args + " >/dev/full");
        // diff's 1 means the documents differ: trouble is 2.
        EXPECT_EQ(r.status, args.rfind("diff ", 0) == 0 ? 2 : 1);
        EXPECT_EQ(r.err, "orvaml: error: cannot write standard output: No space left on device\n");
    }
}

TEST_F(Tool, DashReadsStandardInputFromAPipeOrAFile) {
    const std::string text = slurp(sample());
    const std::string formatted = run("format " + sample()).out;
    // The second argument is the text fed to standard input. The next call has the shell redirect
    // a file instead, and both must give what format gives for the named file.
    EXPECT_EQ(runSplit("format -", &text).out, formatted);
    EXPECT_EQ(runSplit("format - < " + sample()).out, formatted);
    EXPECT_EQ(runSplit("check -", &text).out, "<stdin>: OK\n");
    nlohmann::json info = nlohmann::json::parse(runSplit("info --json -", &text).out);
    EXPECT_EQ(info["file"], "<stdin>");
    EXPECT_EQ(info["objects"]["terms"], 5);
    // The second "-" would find the input already used up and compare against nothing, so it is
    // refused with 2, the status diff keeps for trouble.
    SplitRun twice = runSplit("diff - -", &text);
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.err, "orvaml: <stdin>: error: standard input can be read only once\n");
    const std::string bad = "<orvaml>\n<textModel>\n</orvaml>";
    SplitRun failed = runSplit("check -", &bad);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "orvaml: <stdin>:3:3: error 102: expected end of tag 'textModel'\n");
}

TEST_F(Tool, OnlyOrvamlDocumentsAreTaken) {
    // The page has a <textModel/> inside it, so finding a known element somewhere is not enough:
    // the root decides.
    std::string html = file("orvaml_page.html", "<html><body><textModel/></body></html>");
    std::string upper = file("orvaml_upper.xml", "<ORVAML projectName=\"p\"/>");
    std::string out = testsupport::tempPath("orvaml_from_html.xml");
    // A leftover from an earlier run would make the check after the loop fail. That check shows
    // that format creates no output file for a document it refuses.
    std::remove(out.c_str());
    for (const std::string& args : {"check " + html, "format " + html + " -o " + out, "info " + html}) {
        SCOPED_TRACE(args);
        SplitRun r = runSplit(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "orvaml: " + html + ": error: not an ORVAML document: root element 'html'\n");
    }
    EXPECT_FALSE(std::ifstream(out).good());
    // Element names are read without regard to case.
    EXPECT_EQ(run("check " + upper).out, upper + ": OK\n");
}

TEST_F(Tool, TheProgressLineIsWipedAndOnlyOnStderr) {
    const std::string text = slurp(sample());
    const std::string formatted = run("format " + sample()).out;
    for (const std::string& input : {sample(), std::string("-")}) {
        SCOPED_TRACE(input);
        // The text is passed only when the input is "-"; for a named file standard input gets
        // nothing from the test.
        SplitRun forced = runSplit("--progress format " + input, input == "-" ? &text : nullptr);
        EXPECT_EQ(forced.status, 0);
        EXPECT_EQ(forced.out, formatted);
        // A carriage return goes back to the first column and the escape sequence clears to the
        // end of the line.
        const std::string wipe = "\r\033[K";
        // The wipe is 4 bytes, so more than 8 means that the one at the start and the one at the
        // end are separate, with text between them. It also keeps the substr below in range.
        ASSERT_GT(forced.err.size(), 2 * wipe.size());
        EXPECT_EQ(forced.err.rfind(wipe + (input == "-" ? "<stdin>" : input) + ": ", 0), 0u) << forced.err;
        EXPECT_EQ(forced.err.substr(forced.err.size() - wipe.size()), wipe) << forced.err;
        // A line break would leave the progress text on the screen, as the wipe clears only the
        // current line.
        EXPECT_EQ(forced.err.find('\n'), std::string::npos) << forced.err;
    }
    // Not a terminal, or turned off: nothing.
    EXPECT_EQ(runSplit("format " + sample()).err, "");
    // When both options are given, in this order, the one that turns it off wins.
    EXPECT_EQ(runSplit("--progress --no-progress format " + sample()).err, "");
}

TEST_F(Tool, RunningOutOfMemoryIsAFailureWithAMessage) {
    if (toolsupport::sanitized()) GTEST_SKIP() << "address-space limits and a sanitizer do not mix";
    // A 10 MB attribute value needs more than 100 MB of address space to be read.
    std::string big = file("orvaml_big_value.xml", "<orvaml projectName=\"" + std::string(10u << 20, 'a') + "\"/>");
    // A control run: ulimit -v counts in kilobytes, so this is about 100 MB. If the tool could not
    // start in that, the failure expected below would prove nothing about the big value.
    ToolRun small = toolsupport::shell("ulimit -v 100000 && " + std::string(ORVAML_TOOL) + " check " + sample());
    ASSERT_EQ(small.status, 0) << "the limit leaves room for the tool itself";
    // The second control: without the limit the same two files pass, so only the limit can make
    // the big one fail.
    SplitRun r = runSplit("check " + big + " " + sample());
    ASSERT_EQ(r.status, 0);
    const std::string errPath = testsupport::tempPath("oom_stderr.txt");
    // The limit is set in the shell started for this command, so the test process keeps its own.
    // Standard error goes to a file to be checked apart from the OK line.
    ToolRun limited = toolsupport::shell("ulimit -v 100000 && " + std::string(ORVAML_TOOL) + " check " + big + " " +
                                         sample() + " 2>" + errPath);
    EXPECT_EQ(limited.status, 1);
    EXPECT_EQ(limited.out, sample() + ": OK\n") << "the next file is still checked";
    const std::string err = slurp(errPath);
    EXPECT_EQ(err.rfind("orvaml: " + big + ": error", 0), 0u) << err;
    EXPECT_NE(err.find("out of memory\n"), std::string::npos) << err;
    EXPECT_TRUE(oneLine(err)) << err;
    std::remove(big.c_str());
}

TEST_F(Tool, LongTextsAreReadInLittleMemory) {
    if (toolsupport::sanitized()) GTEST_SKIP() << "address-space limits and a sanitizer do not mix";
    // Text and white space are read a block at a time, however long their runs: in the same
    // 100 MB of address space, 16 MB of each are read.
    const std::string runs[] = {"<orvaml><textScore><index><file><doc id=\"d1\"><text>" + std::string(16u << 20, 'a') +
                                    "\r\n&amp;\xC3\xA9</text></doc></file></index></textScore></orvaml>",
                                std::string(16u << 20, '\n') + "<orvaml/>" + std::string(16u << 20, ' ')};
    // Each run is 16,777,216 bytes. The first ends in a CR LF, a character reference and a
    // two-byte character, which have to be handled after all those plain blocks. The second has
    // white space before the root, which XML allows only because there is no declaration.
    for (const std::string& text : runs) {
        std::string big = file("orvaml_long_text.xml", text);
        // Both streams are joined so that the tool's message appears if the status is wrong.
        ToolRun limited = toolsupport::shell("ulimit -v 100000 && " + std::string(ORVAML_TOOL) + " check " + big + " 2>&1");
        EXPECT_EQ(limited.status, 0) << limited.out;
        std::remove(big.c_str());
    }
}

TEST_F(Tool, NamesCannotBreakLinesOrJson) {
    const std::string dir = testsupport::tempPath("");
    // The name holds a byte that is not valid UTF-8 and a line break followed by text that looks
    // like a result line. Printed raw, it would pass for the report on a second file.
    const std::string odd = "odd\xFF\nname: OK.orvaml";
    testsupport::tempPath(odd); // removed at exit
    std::remove((dir + odd).c_str());
    std::ofstream(dir + odd, std::ios::binary) << slurp(sample());
    // The form in which people see it: the byte and the line break are spelled out with
    // backslashes, so the name stays on one line.
    const std::string shown = dir + "odd\\xFF\\nname: OK.orvaml";
    // The single quotes keep the line break and the space within one shell argument.
    SplitRun check = runSplit("check '" + dir + odd + "'");
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, shown + ": OK\n");
    SplitRun missing = runSplit("check '" + dir + odd + ".missing'");
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(oneLine(missing.err)) << missing.err;
    EXPECT_EQ(missing.err.rfind("orvaml: " + shown + ".missing: error 105: ", 0), 0u) << missing.err;
    for (const char* command : {"info --json", "terms --json"}) {
        SCOPED_TRACE(command);
        SplitRun json = runSplit(std::string(command) + " '" + dir + odd + "'");
        ASSERT_EQ(json.status, 0) << json.err;
        // JSON text has to be UTF-8, so the bad byte is spelled out as the four characters \xFF.
        // The line break has an escape of its own in JSON and comes back from the parser as a real
        // one.
        EXPECT_EQ(nlohmann::json::parse(json.out)["file"], dir + "odd\\xFF\nname: OK.orvaml");
    }
    SplitRun text = runSplit("info '" + dir + odd + "'");
    EXPECT_EQ(text.out.rfind("File: " + shown + "\nHeader:\n", 0), 0u) << text.out;
}
