#pragma once

// Ends the game started by the renderer's first nativeInit: the application delegate goes (releasing
// the game's services) and the director with it. For hosts that outlive the game, such as tests.
void shutdownEmbeddedGame();
