// merge (being built).
#include "Commands.h"

namespace tool {

void addMergeCommand(CLI::App&, int&) {}

} // namespace tool
