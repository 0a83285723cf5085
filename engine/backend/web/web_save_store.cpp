/*
 * Reads the tab's save state once, when called, and installs the copy-out hook only for state 0.
 */
#include "engine/backend/web/web_save_store.h"

#include "engine/backend/web/web_page.h"
#include "engine/base/log.h"
#include "engine/platform/save_sync.h"

namespace engine {

void watchSaveWrites() {
    switch (shuttleduel_web_save_state()) {
        case 0:
            break;
        case 1:
            logWarning("web backend: the save is open in another tab; this tab plays on but does not save");
            return;
        // Takes 2 and every other value, so an unexpected state also leaves the hook unset.
        default:
            logWarning("web backend: the save could not be read; this tab plays on but does not save");
            return;
    }
    setSaveWrittenHook([] { shuttleduel_web_copy_save_out(); });
}

}  // namespace engine
