#include "tools/assetgen/art/menu/particles.h"

#include <system_error>

#include "engine/base/log.h"
#include "engine/platform/property_list.h"

namespace assetgen::menu {

bool writeTurntableParticles(const std::filesystem::path& outDir) {
    engine::ValueMap d;
    auto color = [&](const char* prefix, double r, double g, double b, double a) {
        std::string p = prefix;
        d[p + "Red"] = r;
        d[p + "Green"] = g;
        d[p + "Blue"] = b;
        d[p + "Alpha"] = a;
    };
    // A steady fountain of gold sparkles around the prize: they burst out in every direction,
    // fall back a little and fade while they shrink, so the prize glitters for as long as it shows.
    d["maxParticles"] = 90;
    d["duration"] = -1.0;
    d["particleLifespan"] = 1.6;
    d["particleLifespanVariance"] = 0.5;
    d["emitterType"] = 0;
    d["angle"] = 90.0;
    d["angleVariance"] = 180.0;
    d["speed"] = 170.0;
    d["speedVariance"] = 60.0;
    d["gravityx"] = 0.0;
    d["gravityy"] = -140.0;
    d["radialAcceleration"] = 0.0;
    d["tangentialAcceleration"] = 20.0;
    d["tangentialAccelVariance"] = 30.0;
    d["sourcePositionVariancex"] = 70.0;
    d["sourcePositionVariancey"] = 50.0;
    color("startColor", 1.0, 0.86, 0.35, 1.0);
    color("startColorVariance", 0.0, 0.12, 0.25, 0.0);
    color("finishColor", 1.0, 0.55, 0.15, 0.0);
    color("finishColorVariance", 0.0, 0.1, 0.1, 0.0);
    d["startParticleSize"] = 30.0;
    d["startParticleSizeVariance"] = 12.0;
    d["finishParticleSize"] = 8.0;
    d["rotationStart"] = 0.0;
    d["rotationStartVariance"] = 180.0;
    d["rotationEnd"] = 360.0;
    d["rotationEndVariance"] = 180.0;
    d["emissionRate"] = 55.0;
    d["blendFuncSource"] = 0x0302;  // source alpha
    d["blendFuncDestination"] = 1;  // one: sparkles add light
    d["textureFileName"] = std::string("turntable_spark.png");
    std::error_code ec;
    std::filesystem::create_directories(outDir / "turntablelayer", ec);
    std::filesystem::path file = outDir / "turntablelayer" / "particle_texture.plist";
    if (!engine::plist::save(engine::Value(std::move(d)), file.string())) {
        engine::log("assetgen: cannot write %s", file.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen::menu
