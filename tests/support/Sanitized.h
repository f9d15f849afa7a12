// Whether this build runs under AddressSanitizer or ThreadSanitizer: such a build reserves far
// more address space than a limit leaves it, and runs the largest inputs too slowly.
#ifndef ORVAML_SANITIZED_H
#define ORVAML_SANITIZED_H

namespace testsupport {

inline bool sanitized() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#endif
#endif
    return false;
}

} // namespace testsupport

#endif
