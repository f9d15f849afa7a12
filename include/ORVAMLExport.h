/// \file
/// The export macro of liborvaml.
#ifndef ORVAML_EXPORT_H
#define ORVAML_EXPORT_H

#if defined(ORVAML_BUILDING_LIBRARY)
/// Marks what the shared library exports: the public classes and functions, nothing else. Empty outside the
/// library's own build.
#define ORVAML_API __attribute__((visibility("default")))
#else
#define ORVAML_API
#endif

#endif
