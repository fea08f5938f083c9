// Placeholder entry point; the full program (options, script, trace) replaces it.
#include "app/showcase.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/director/runtime.h"

int main() {
    eng::HeadlessBackend backend;
    eng::Runtime runtime(backend);
    runtime.director().runScene(game::makeShowcaseScene());
    for (int i = 0; i < 120; ++i) runtime.director().loopStep();
    return 0;
}
