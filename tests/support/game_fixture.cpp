#include "tests/support/game_fixture.h"

#include "app/globals.h"
#include "host/host_calls.h"

namespace qbtest {

void GameFixture::SetUp() {
    EngineFixture::SetUp();
    game::Reset_Globals();
    game::Set_Host(&host);
    eng::setStore(&settings);
}

void GameFixture::TearDown() {
    EngineFixture::TearDown();  // the runtime's end puts the engine's own store back
    game::Set_Host(nullptr);
}

}  // namespace qbtest
