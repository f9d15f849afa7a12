// orvaml: checks, formats, inspects and merges ORVAML documents from the command line.
#include "Commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Reads, checks, inspects, merges and writes ORVAML documents."};
    app.require_subcommand(1);
    int status = 0;
    tool::addCheckCommands(app, status);
    tool::addInspectCommands(app, status);
    tool::addTermsCommand(app, status);
    tool::addMergeCommand(app, status);
    CLI11_PARSE(app, argc, argv);
    return status;
}
