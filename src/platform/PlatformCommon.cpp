// The platform parts that are the same on every system, built with the Windows source.
// (The POSIX source carries its own copy of them.)
#include "platform/Platform.h"

#include <mutex>
#include <new>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

namespace LUMO {
namespace platform {

namespace {

std::mutex& xmlMutex() {
    static std::mutex m;
    return m;
}

} // namespace

bool isValidUtf8(const char* data, std::size_t len) {
    std::uint32_t cp = 0;
    for (std::size_t i = 0, k; i < len; i += k)
        if ((k = utf8CharLength(data + i, len - i, cp)) == 0) return false;
    return true;
}

void xmlStart() {
    std::lock_guard<std::mutex> lock(xmlMutex());
    xercesc::XMLPlatformUtils::Initialize();
}

void xmlStop() {
    std::lock_guard<std::mutex> lock(xmlMutex());
    xercesc::XMLPlatformUtils::Terminate();
}

TrackedMemory::~TrackedMemory() {
    while (head) deallocate(head + 1);
}

xercesc::MemoryManager* TrackedMemory::getExceptionMemoryManager() { return xercesc::XMLPlatformUtils::fgMemoryManager; }

void* TrackedMemory::allocate(XMLSize_t size) {
    void* raw = nullptr;
    try {
        raw = ::operator new(sizeof(Block) + size);
    } catch (const std::bad_alloc&) {
        throw xercesc::OutOfMemoryException();
    }
    Block* b = static_cast<Block*>(raw);
    b->prev = nullptr;
    b->next = head;
    if (head) head->prev = b;
    head = b;
    return b + 1;
}

void TrackedMemory::deallocate(void* p) {
    if (!p) return;
    Block* b = static_cast<Block*>(p) - 1;
    (b->prev ? b->prev->next : head) = b->next;
    if (b->next) b->next->prev = b->prev;
    ::operator delete(b);
}

} // namespace platform
} // namespace LUMO
