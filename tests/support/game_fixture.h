// The fixture of the game's behaviour tests: the engine fixture plus a fresh game state (the
// shared globals back at their load-time values), the test host installed and an in-memory
// settings store that a test can preset.
#pragma once

#include "engine/media/store.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_host.h"

namespace qbtest {

class GameFixture : public EngineFixture {
protected:
    Test_Host host;
    eng::Store settings;  // in memory

    void SetUp() override;
    void TearDown() override;
};

}  // namespace qbtest
