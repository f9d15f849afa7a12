// terms (being built).
#include "Commands.h"

namespace tool {

void addTermsCommand(CLI::App&, int&) {}

} // namespace tool
