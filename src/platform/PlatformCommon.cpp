// The platform parts that are the same on every system.
#include "platform/Platform.h"

#include <mutex>
#include <new>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PanicHandler.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

namespace LUMO {
namespace platform {

namespace {

std::mutex& xmlMutex() {
    static std::mutex m;
    return m;
}

// Whether the start at load has succeeded: false while it runs and when it failed, so that an
// exit from inside it never leads the unload to stop a platform that was never started.
bool gStarted = false;
bool gStartFailed = false;

struct Panicked {};

// The XML library's own panic handler ends the process from inside the start, with our lock
// held (the unload then waits for that lock forever). This one unwinds instead, so that a
// failed start is reported.
class UnwindingPanic : public xercesc::PanicHandler {
public:
    void panic(const PanicReasons) override { throw Panicked(); }
};

} // namespace

bool isValidUtf8(const char* data, std::size_t len) {
    std::uint32_t cp = 0;
    for (std::size_t i = 0, k; i < len; i += k)
        if ((k = utf8CharLength(data + i, len - i, cp)) == 0) return false;
    return true;
}

void xmlStart() {
    // A failed start leaves the platform half made; it is never started or stopped again.
    if (gStartFailed) return;
    static UnwindingPanic panicHandler;
    std::lock_guard<std::mutex> lock(xmlMutex());
    xercesc::XMLPlatformUtils::Initialize(xercesc::XMLUni::fgXercescDefaultLocale, nullptr, &panicHandler);
}

void xmlStop() {
    if (gStartFailed) return;
    std::lock_guard<std::mutex> lock(xmlMutex());
    xercesc::XMLPlatformUtils::Terminate();
}

// Memory running out while the platform starts is one of the ways it fails.
void startAtLoad() {
    try {
        xmlStart();
        gStarted = true;
    } catch (...) {
        gStartFailed = true;
    }
}

void stopAtUnload() {
    if (gStarted) xmlStop();
}

bool startedAtLoad() { return gStarted; }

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
