// A particle list through the particle system, run for two seconds of frames: it starts or fails
// cleanly, and however large the counts and rates it asks for, it holds no more particles than it
// allows.
#include "engine/nodes/particle_system.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_sandbox.h"
#include "fuzz/fuzz_stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::resetEngine();
    fuzz::writeInput("effect.plist", data, size);
    engine::ParticleSystem* system = engine::ParticleSystem::create("effect.plist");
    if (!system) return 0;
    system->retain();
    fuzz::runOnStage(system, 120);
    fuzz::checkThat(system->getParticleCount() <= system->getTotalParticles(),
                    "no more particles than the system allows");
    system->release();
    return 0;
}
