/*
 * Owns the one platform bridge and turns platform results into notifications. The bridge is chosen
 * once, when getInstance first builds the center, so a factory has to be installed before that or
 * after releaseInstance. The result handlers are static and need no instance.
 */
#include "SDK/Cores/AxGameCenter.h"

#include "SDK/Cores/AxFakePlatform.h"
#include "Scenes/AxLaunchOptions.h"
#include "engine/base/log.h"
#include "engine/core/notification_center.h"

AxGameCenter* AxGameCenter::m_pInstance = nullptr;

namespace {

AxGameCenter::BridgeFactory& installedFactory() {
    // Built on first use, so a factory can be installed even during static initialisation.
    static AxGameCenter::BridgeFactory factory;
    return factory;
}

std::unique_ptr<AxPlatformBridge> makeBridge() {
    if (installedFactory()) {
        // A factory may return null to decline; the choice then falls to the launch option and
        // last to the plain bridge.
        if (auto bridge = installedFactory()()) return bridge;
    }
    if (AxLaunchOptions::current().fakePlatform) return std::make_unique<AxFakePlatform>();
    return std::make_unique<AxPlatformBridge>();
}

}  // namespace

AxGameCenter* AxGameCenter::getInstance() {
    if (!m_pInstance) m_pInstance = new AxGameCenter(makeBridge());
    return m_pInstance;
}

void AxGameCenter::releaseInstance() {
    if (!m_pInstance) return;
    AxGameCenter* center = m_pInstance;
    // Cleared before the release, so code running during destruction cannot get the dying center
    // from getInstance.
    m_pInstance = nullptr;
    center->release();
}

void AxGameCenter::setBridgeFactory(BridgeFactory factory) {
    installedFactory() = std::move(factory);
}

AxGameCenter::AxGameCenter(std::unique_ptr<AxPlatformBridge> bridge) : m_bridge(std::move(bridge)) {
    engine::log("platform bridge: %s", m_bridge->name());
}

AxGameCenter::~AxGameCenter() = default;

void AxGameCenter::onGameSignInSuccessed(bool success) {
    // A failed sign-in posts nothing, so listeners hear only of success.
    if (success) engine::NotificationCenter::getInstance()->postNotification(kSignInSuccess);
}

void AxGameCenter::onGameVideoWatched() {
    engine::NotificationCenter::getInstance()->postNotification(kVideoWatched);
}
