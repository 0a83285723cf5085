#pragma once

namespace engine {

// The save folder of a browser page is an in-memory file system filled from IndexedDB before the
// game starts (web_pre.js). `watchSaveWrites` has every finished write of the save (saveWritten)
// copied back into IndexedDB at once, one copy at a time, so a reload keeps gold and purchases.
// A page that found the save open in another tab of the same browser plays on its in-memory copy
// and never copies it back: one line says so, and the page shows it.
void watchSaveWrites();

}  // namespace engine
