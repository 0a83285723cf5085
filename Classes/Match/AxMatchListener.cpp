/*
 * Holds the process-wide listener pointer, which starts null and is never deleted here.
 */
#include "Match/AxMatchListener.h"

namespace {
AxMatchListener* g_listener = nullptr;
}

AxMatchListener* AxMatchListener::current() {
    return g_listener;
}

void AxMatchListener::setCurrent(AxMatchListener* listener) {
    g_listener = listener;
}
