#pragma once

// The functions of web_library.js, the page's side of the web backend.
extern "C" {
// Listens for the page being hidden and shown, and resumes audio on the first gesture.
void shuttleduel_web_watch_page();
// Called once per animation frame; 1 when the page wants fast frames now.
int shuttleduel_web_animation_frame();
void shuttleduel_web_game_ended();
// 0: this tab writes the save; 1: another tab of the browser has it; 2: it could not be read.
int shuttleduel_web_save_state();
// Copies the save folder into IndexedDB (FS.syncfs), after the copy that runs, if one does.
void shuttleduel_web_copy_save_out();
}
