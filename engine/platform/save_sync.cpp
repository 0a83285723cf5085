/*
 * Keeps one hook for the whole process; saveWritten runs it in the caller, or does nothing without
 * one.
 */
#include "engine/platform/save_sync.h"

#include <utility>

namespace engine {

namespace {
std::function<void()>& hook() {
    static std::function<void()> h;
    return h;
}
}  // namespace

void setSaveWrittenHook(std::function<void()> h) {
    hook() = std::move(h);
}

void saveWritten() {
    if (hook()) hook()();
}

}  // namespace engine
