// The tool's manual page and bash completion stay true to its --help: the same subcommands, each
// with the same options; the page renders without warnings and the completion completes.
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/ToolSupport.h"

using toolsupport::run;
using toolsupport::shell;

namespace {

// Option names by subcommand; "" holds the options of the tool itself.
typedef std::map<std::string, std::set<std::string> > Options;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string toolSource(const std::string& name) { return std::string(ORVAML_SOURCE_DIR) + "/tools/" + name; }

// Every -x and --name in `text`.
std::set<std::string> optionNames(const std::string& text) {
    static const std::regex option("(^|[ ,|\"])(--?[a-z][a-z-]*)");
    std::set<std::string> names;
    for (std::sregex_iterator i(text.begin(), text.end(), option), end; i != end; ++i) names.insert((*i)[2]);
    return names;
}

// The lines of an "Options:" or "Subcommands:" block of CLI help.
std::vector<std::string> helpBlock(const std::string& help, const std::string& title) {
    std::vector<std::string> lines;
    std::size_t at = help.find("\n" + title + ":\n");
    if (at == std::string::npos) return lines;
    std::istringstream in(help.substr(at + title.size() + 3));
    for (std::string line; std::getline(in, line) && line.rfind("  ", 0) == 0;) lines.push_back(line.substr(2));
    return lines;
}

// What --help says: the tool's options, and each subcommand's own (its --help is the tool's).
Options fromHelp() {
    Options options;
    std::string main = run("--help").out;
    for (const std::string& line : helpBlock(main, "Options"))
        for (const std::string& name : optionNames(line.substr(0, line.find("  ")))) options[""].insert(name);
    for (const std::string& line : helpBlock(main, "Subcommands")) {
        std::string command = line.substr(0, line.find(' '));
        options[command];
        for (const std::string& l : helpBlock(run(command + " --help").out, "Options"))
            for (const std::string& name : optionNames(l.substr(0, l.find("  "))))
                if (name != "-h" && name != "--help") options[command].insert(name);
    }
    return options;
}

// What the page says: the options of OPTIONS, and of each .SS of COMMANDS, each named by the
// line after a .TP.
Options fromManual(const std::string& page) {
    Options options;
    std::istringstream in(page);
    std::string section, command, line;
    bool tagged = false;
    while (std::getline(in, line)) {
        if (line.rfind(".SH ", 0) == 0) {
            section = line.substr(4);
            command.clear();
        } else if (line.rfind(".SS ", 0) == 0 && section == "COMMANDS") {
            command = line.substr(4);
            options[command];
        } else if (tagged && (section == "OPTIONS" || (section == "COMMANDS" && !command.empty()))) {
            std::string plain = std::regex_replace(line, std::regex("\\\\-"), "-");
            for (const std::string& name : optionNames(plain)) options[command].insert(name);
        }
        tagged = line == ".TP";
    }
    return options;
}

// What the completion offers: its global and command lists, and the options of each case.
Options fromCompletion(const std::string& script) {
    Options options;
    std::smatch m;
    std::regex_search(script, m, std::regex("local global=\"([^\"]*)\""));
    options[""] = optionNames(m[1]);
    std::regex_search(script, m, std::regex("local commands=\"([^\"]*)\""));
    std::istringstream commands(m[1]);
    for (std::string c; commands >> c;) options[c];
    static const std::regex entry("\n *([a-z| ]+)\\) options=\"([^\"]*)\"");
    for (std::sregex_iterator i(script.begin(), script.end(), entry), end; i != end; ++i) {
        std::istringstream names((*i)[1]);
        for (std::string c; names >> c;)
            if (c != "|") options[c] = optionNames((*i)[2]);
    }
    return options;
}

class ToolManual : public toolsupport::ToolTest {};

} // namespace

TEST_F(ToolManual, PageAndCompletionNameWhatHelpNames) {
    Options help = fromHelp();
    ASSERT_GE(help.size(), 8u) << "the tool's options and seven subcommands";
    EXPECT_TRUE(help["check"].count("--quiet"));
    EXPECT_EQ(fromManual(slurp(toolSource("orvaml.1"))), help);
    EXPECT_EQ(fromCompletion(slurp(toolSource("orvaml.bash-completion"))), help);
}

TEST_F(ToolManual, PageRendersWithoutWarnings) {
    if (shell("command -v man >/dev/null 2>&1").status != 0) GTEST_SKIP() << "man is not installed";
    toolsupport::ToolRun r =
        shell("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l '" + toolSource("orvaml.1") + "' 2>&1 >/dev/null");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

// Completion in a real bash: subcommands, options of the subcommand being typed, and file names
// (one with a space stays one word) for documents and after -o. Candidates are shown sorted. The
// shell has set -u, as an interactive shell may: the completion reads no unset variable.
TEST_F(ToolManual, CompletionCompletes) {
    std::string folder = testsupport::tempPath("orvaml_completion");
    ASSERT_EQ(shell("mkdir -p '" + folder + "' && touch '" + folder + "/my model.orvaml' '" + folder + "/x.xml'").status, 0);
    const struct {
        std::string words, expected;
    } cases[] = {
        {"orvaml ''", "[check][diff][find][format][info][merge][terms]"},
        {"orvaml --verbose f", "[find][format]"},
        {"orvaml --ver", "[--verbose][--version]"},
        {"orvaml check --q", "[--quiet]"},
        {"orvaml merge --r", "[--replace]"},
        {"orvaml diff --", "[--help][--json][--no-progress][--progress][--verbose][--version]"},
        {"orvaml check m", "[my model.orvaml]"},
        {"orvaml format x.xml -o ''", "[my model.orvaml][x.xml]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        std::string script = "set -u && cd '" + folder + "' && source '" + toolSource("orvaml.bash-completion") +
                             "' && COMP_WORDS=(" + c.words + ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && "
                             "_orvaml && printf '[%s]\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort | tr -d '\\n'";
        toolsupport::ToolRun r = shell("bash -c '" + std::regex_replace(script, std::regex("'"), "'\\''") + "'");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.expected);
    }
}
