// inspect (being built).
#include "Commands.h"

namespace tool {

void addInspectCommands(CLI::App&, int&) {}

} // namespace tool
