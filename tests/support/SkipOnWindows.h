// Tests of what Windows does not have (the umask, POSIX file modes and owners, symbolic links,
// devices such as /dev/full, fork, a POSIX shell) are built only elsewhere; on Windows each is
// listed under its own name and skipped with its reason.
#ifndef ORVAML_SKIP_ON_WINDOWS_H
#define ORVAML_SKIP_ON_WINDOWS_H

#include <gtest/gtest.h>

#define ORVAML_SKIPPED_ON_WINDOWS(suite, name, reason) \
    TEST(suite, name) { GTEST_SKIP() << "not on Windows: " << (reason); }

#endif
