/// \file
/// The export macro of liborvaml.
#ifndef ORVAML_EXPORT_H
#define ORVAML_EXPORT_H

/// \def ORVAML_API
/// Marks what the shared library exports: the public classes and functions, nothing else. On
/// Windows the library's own build exports them and a program using the DLL imports them;
/// elsewhere it is empty outside the library's own build.
#if defined(_WIN32)
#if defined(ORVAML_BUILDING_LIBRARY)
#define ORVAML_API __declspec(dllexport)
#else
#define ORVAML_API __declspec(dllimport)
#endif
#elif defined(ORVAML_BUILDING_LIBRARY)
#define ORVAML_API __attribute__((visibility("default")))
#else
#define ORVAML_API
#endif

#endif
