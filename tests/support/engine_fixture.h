#pragma once

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_renderer.h"
#include "engine/core/director.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// A director drawing into a headless renderer, a temporary writable folder and the built assets on
// the search path; everything the engine made is torn down after each test.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `n` frames of one tick each.
    void step(int n = 1);
    engine::Director* director() const { return engine::Director::getInstance(); }

    TempDir m_dir;
    engine::HeadlessRenderer m_renderer;
};

// Removes every engine singleton (director, files, settings, notifications, audio) so that the next
// test starts from nothing. Releases the pool first.
void resetEngine();

// The folder of the generated assets.
const char* assetDir();

}  // namespace testing_support
