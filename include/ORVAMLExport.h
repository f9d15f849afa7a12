// Export macro of liborvaml: the shared library exports only what is marked with it.
#ifndef ORVAML_EXPORT_H
#define ORVAML_EXPORT_H

#if defined(ORVAML_BUILDING_LIBRARY)
#define ORVAML_API __attribute__((visibility("default")))
#else
#define ORVAML_API
#endif

#endif
