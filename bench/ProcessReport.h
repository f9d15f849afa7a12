// Whole-process measurements: each command a fresh process, rounds interleaved, medians.
#ifndef ORVAML_BENCH_PROCESS_REPORT_H
#define ORVAML_BENCH_PROCESS_REPORT_H

// The helper modes this program runs itself in for the report (--scan-of, --pugixml-load-of,
// --pugixml-save-of FILE); -1 when `argv` names none of them.
int runHelperMode(int argc, char** argv);

// --process-report [--rounds N] [MB...]: the report (default 29 and 100 MB, 5 rounds).
int processReport(int argc, char** argv, const char* self);

#endif
