#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/nodes/scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace uikit_test {

// An engine on the headless renderer with a running scene to put widgets in, pictures made on the
// spot (sheet frames and small PNG files in a temporary asset folder) and touches injected by id.
class UiKitFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A sheet frame `name` of w x h points in the sprite-frame cache.
    void addFrame(const std::string& name, int w, int h);
    // A PNG file of w x h pixels found by the asset search under `name`.
    void addImage(const std::string& name, int w, int h);

    void touchBegin(int id, const engine::Vec2& p);
    void touchMove(int id, const engine::Vec2& p);
    void touchEnd(int id, const engine::Vec2& p);
    void touchCancel(int id, const engine::Vec2& p);
    // A whole tap: begin and end at one point.
    void tap(const engine::Vec2& p, int id = 1);

    engine::Scene* scene() const { return m_scene; }

    testing_support::LogCapture m_log;
    testing_support::TempDir m_assets;
    engine::Scene* m_scene = nullptr;
};

}  // namespace uikit_test
